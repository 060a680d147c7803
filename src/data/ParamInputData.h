#pragma once
// The questions of the player's room: habits of the player, each answer raising one starting
// maximum and lowering another.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "definitions/ParamDef.h"
#include "platform/engine/Component.h"

struct ParamInputEntry {
    using PLAYER_PARAM = ParamDef::PLAYER_PARAM;
    int32_t id = -1;
    std::string ShitumonText;
    std::string KaitouText00;
    PLAYER_PARAM Plus00Kind = PLAYER_PARAM::LIFE;
    int32_t Plus00Num = -1;  // a negative number changes nothing
    PLAYER_PARAM Down00Kind = PLAYER_PARAM::LIFE;
    int32_t Down00Num = -1;
    std::string KaitouText01;
    PLAYER_PARAM Plus01Kind = PLAYER_PARAM::LIFE;
    int32_t Plus01Num = -1;
    PLAYER_PARAM Down01Kind = PLAYER_PARAM::LIFE;
    int32_t Down01Num = -1;
    bool operator==(const ParamInputEntry&) const = default;
};

struct ParamInputMasterData {
    std::vector<ParamInputEntry> m_ParamInputMasterData;

    // The largest change one answer may make to a maximum.
    static constexpr int32_t CHANGE_NUM_MAX = 30;

    // Reads and checks the quiz; throws StoryTableError naming the file and record at fault.
    static ParamInputMasterData LoadFromFile(const std::string& file);

    static void Install(std::shared_ptr<const ParamInputMasterData> data);
    static const std::shared_ptr<const ParamInputMasterData>& Installed();
};

class ParamInputData : public Component {
    SHINDO7_COMPONENT(ParamInputData)
  public:
    // The questions; when unset, the installed table.
    std::shared_ptr<const ParamInputMasterData> m_data;

    int32_t GetDataNum() const;
    // The first row with that id; the first row when none has it, and an empty row (id -1,
    // changing nothing) when the table itself is empty.
    const ParamInputEntry& GetParamInputMasterData(int32_t id) const;

  private:
    const ParamInputMasterData& Master() const;
};
