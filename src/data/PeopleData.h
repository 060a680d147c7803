#pragma once
// The co-workers of the office morning: their master rows, the shopping list drawn for each in
// this run, whose requests the player accepted, and the player's own picks at the store. The
// accepted lists and the own picks become the elevator's starting inventory.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "definitions/ParamDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

// One co-worker. Three alternative shopping lists of five slots each; a negative slot is empty.
struct PeopleDataEntry {
    int32_t id = -1;
    std::string name;  // family and given name separated by U+3000
    std::string setumei;
    std::string comment;
    std::string yesComment;
    std::string noComment;
    int32_t itemA00 = -1, itemA01 = -1, itemA02 = -1, itemA03 = -1, itemA04 = -1;
    int32_t itemB00 = -1, itemB01 = -1, itemB02 = -1, itemB03 = -1, itemB04 = -1;
    int32_t itemC00 = -1, itemC01 = -1, itemC02 = -1, itemC03 = -1, itemC04 = -1;
    int32_t gender = 0;  // 1 selects the female set of the dream lines
    bool operator==(const PeopleDataEntry&) const = default;
};

struct PeopleMasterData {
    std::vector<PeopleDataEntry> peopleMasterData;

    // Reads and checks the co-worker table; throws StoryTableError naming the file and record at
    // fault. With itemIds, every slot must name one of them; every item of notForSale (the
    // store's exceptions) must be asked for by some co-worker.
    static PeopleMasterData LoadFromFile(const std::string& file,
                                         const std::set<int32_t>* itemIds = nullptr,
                                         const std::set<int32_t>* notForSale = nullptr);

    static void Install(std::shared_ptr<const PeopleMasterData> data);
    static const std::shared_ptr<const PeopleMasterData>& Installed();
};

class PeopleData : public Component {
    SHINDO7_COMPONENT(PeopleData)
  public:
    enum class ITEM_GROUP_KIND : int32_t { KIND_A = 0, KIND_B = 1, KIND_C = 2 };

    static constexpr int32_t ITEM_LIST_MAX = 4;
    // Co-workers the office needs: four requests to take on, and five different people to
    // speak in the dream chapter before its elevator starts.
    static constexpr int32_t OFFICE_PEOPLE_MIN = 5;
    static constexpr int32_t ITEM_SLOT_NUM = 5;
    // Own picks at the store; set by the difficulty level when a run starts or continues. It
    // belongs to the game running now: a new game's record (a new world) starts it afresh.
    static constexpr int32_t MY_ITEM_MAX_DEFAULT = 5;
    int32_t MY_ITEM_MAX = MY_ITEM_MAX_DEFAULT;
    static int32_t GetMyItemMaxByLevel(ParamDef::GAME_LEVEL level);

    // The master rows; when unset, the installed table.
    std::shared_ptr<const PeopleMasterData> m_peopleMasterData;
    std::vector<ITEM_GROUP_KIND> m_peopleItemGourpKind;  // by co-worker id
    std::vector<int32_t> m_selectPeopleId;               // accepted, in acceptance order
    std::vector<int32_t> m_MyBuyItemIdList;              // own picks, in order
    bool m_isFinishSelectShain = false;

    PeopleData() { Init(); }
    void Init();

    void SetUpPeopleItemGourpKind();
    // The first row with that id; the first row when none has it, and an empty row (id -1)
    // when the table itself is empty.
    const PeopleDataEntry& GetPeopleMasterData(int32_t id) const;
    const std::vector<PeopleDataEntry>& GetPeopleMasterDataList() const;
    ITEM_GROUP_KIND GetPeopleItemGroupKind(int32_t id) const;
    std::vector<int32_t> GetPeopleItemList(int32_t id) const;
    // The five slots of one group of a row, empty slots included.
    static std::array<int32_t, ITEM_SLOT_NUM> GetGroupSlots(const PeopleDataEntry& row,
                                                            ITEM_GROUP_KIND kind);

    void AddSelectPeopleId(int32_t id) { m_selectPeopleId.push_back(id); }
    const std::vector<int32_t>& GetSelectPeopleId() const { return m_selectPeopleId; }
    void InitSelectPeopleId() { m_selectPeopleId.clear(); }
    void RemoveSelectPeopleIdtoIndex(int32_t index);
    std::vector<int32_t> GetSelectPeopleAllItemId() const;

    void AddMyBuyItemList(int32_t id) { m_MyBuyItemIdList.push_back(id); }
    const std::vector<int32_t>& GetMyBuyItemList() const { return m_MyBuyItemIdList; }
    void RemoveMyBuyItemList(int32_t id);
    void RemoveMyBuyItemListToIndex(int32_t index);

    void SetFinishSelectShainFlag(bool b) { m_isFinishSelectShain = b; }
    bool IsFinishSelectShain() const { return m_isFinishSelectShain; }

    // Written to the save library's default file; every key is the field name + slot name.
    void Save(const std::string& slot);
    void Load(const std::string& slot);
    bool IsExistSaveData(const std::string& slot);

    template <class V>
    void VisitFields(V& v) {
        v("m_peopleItemGourpKind", m_peopleItemGourpKind);
        v("m_selectPeopleId", m_selectPeopleId);
        v("m_MyBuyItemIdList", m_MyBuyItemIdList);
        v("m_isFinishSelectShain", m_isFinishSelectShain);
        v("MY_ITEM_MAX", MY_ITEM_MAX);
    }

  private:
    const PeopleMasterData& Master() const;
};

SHINDO7_ENUM_NAMES(PeopleData::ITEM_GROUP_KIND, "KIND_A", "KIND_B", "KIND_C");
