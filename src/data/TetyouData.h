#pragma once
// The notebook of a run: the persons met or heard of, each with a safety status, and which of
// them the player has not looked at yet. The words live in the settings record, because they stay
// collected from run to run; their master list is kept here with the persons'.
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "definitions/ScreenDef.h"
#include "platform/engine/Component.h"
#include "platform/save/SaveStore.h"

struct WordEntry {
    int32_t id = -1;
    std::string title;
    std::string setumei;
    bool operator==(const WordEntry&) const = default;
};

struct JinbutuEntry {
    int32_t id = -1;
    int32_t iconNo = 0;
    std::string name;
    std::string setumei;
    bool operator==(const JinbutuEntry&) const = default;
};

// The master lists of the notebook, in display order.
struct WordMasterData {
    std::vector<WordEntry> word;
    std::vector<JinbutuEntry> jinbutu;

    // Word ids the story hands out (0 to 14, and 99, the word named after the game's title).
    static constexpr int32_t WORD_ID_LAST = 14;
    static constexpr int32_t WORD_ID_TITLE = 99;
    // Persons 0 to 7 are the story's; from 8 on, one per co-worker (8 + the co-worker's id).
    static constexpr int32_t JINBUTU_STORY_NUM = 8;
    static constexpr int32_t JINBUTU_SYAIN_ID_START = 8;

    // Reads and checks both files; throws StoryTableError naming the file and record at fault.
    static WordMasterData LoadFromFiles(const std::string& wordFile,
                                        const std::string& jinbutuFile);

    // The tables the game runs with, installed once at start-up.
    static void Install(std::shared_ptr<const WordMasterData> data);
    static const std::shared_ptr<const WordMasterData>& Installed();
};

class TetyouData : public Component {
    SHINDO7_COMPONENT(TetyouData)
  public:
    using ANPI_KIND = ScreenDef::ANPI_KIND;

    struct JINBUTU_ANPI_DATA {
        int32_t id = 0;
        ANPI_KIND kind = ANPI_KIND::HUMEI;
        bool operator==(const JINBUTU_ANPI_DATA&) const = default;
        template <class V>
        void VisitFields(V& v) {
            v("id", id);
            v("kind", kind);
        }
    };

    static constexpr const char* SAVE_FILE = "savedata4.es3";

    // The master lists; when unset, the installed tables.
    std::shared_ptr<const WordMasterData> m_tetyouMasterData;
    std::vector<int32_t> m_jinbutuGetData;      // unlocked, in order of unlocking
    std::vector<int32_t> m_newJinbutuGetIndex;  // not looked at since unlocked or changed
    std::vector<JINBUTU_ANPI_DATA> m_jinbutuAnpiData;

    TetyouData() { Init(); }
    void Init();

    void AddGetJinbutu(int32_t id);
    void SetJinbutuAnpiKind(int32_t id, ANPI_KIND kind);
    ANPI_KIND GetJinbutuAnpiKind(int32_t id) const;
    bool IsExistJinbutu(int32_t id) const;
    bool IsNewGetJinbutu(int32_t id) const;
    bool IsExistNewJinbutsu() const;
    void RemoveNewGetJinbutuId(int32_t id);
    void RemoveGetJinbutu(int32_t id);
    void RemoveAllGetJinbutu();

    const std::vector<WordEntry>& GetWordMasterData() const;
    const std::vector<JinbutuEntry>& GetJinbutuMasterData() const;
    // The entry with that id; the first entry when none has it, and an empty entry (id -1)
    // when the list itself is empty.
    const WordEntry& GetWordMasterData(int32_t id) const;
    const JinbutuEntry& GetJinbutuMasterData(int32_t id) const;

    void Save(const std::string& slot);
    void Load(const std::string& slot);
    bool IsExistSaveData(const std::string& slot);

    template <class V>
    void VisitFields(V& v) {
        v("m_jinbutuGetData", m_jinbutuGetData);
        v("m_newJinbutuGetIndex", m_newJinbutuGetIndex);
        v("m_jinbutuAnpiData", m_jinbutuAnpiData);
    }

  private:
    const WordMasterData& Master() const;
};

// A status record is stored as {"id": int, "kind": ANPI_KIND}; anything else is not ours.
namespace SaveValue {
template <>
struct Codec<TetyouData::JINBUTU_ANPI_DATA> {
    static nlohmann::json Encode(const TetyouData::JINBUTU_ANPI_DATA& v) {
        return nlohmann::json{{"id", Codec<int32_t>::Encode(v.id)},
                              {"kind", Codec<TetyouData::ANPI_KIND>::Encode(v.kind)}};
    }
    static bool Decode(const nlohmann::json& j, TetyouData::JINBUTU_ANPI_DATA& out) {
        if (!j.is_object() || j.size() != 2 || !j.contains("id") || !j.contains("kind"))
            return false;
        TetyouData::JINBUTU_ANPI_DATA v;
        if (!Codec<int32_t>::Decode(j.at("id"), v.id) ||
            !Codec<TetyouData::ANPI_KIND>::Decode(j.at("kind"), v.kind)) {
            return false;
        }
        out = v;
        return true;
    }
};
}  // namespace SaveValue
