#pragma once
// The skill master table: name, description, type and the five costs of every skill. The
// rules look skills up by id, so ids 0..29 are fixed in meaning. Read once at start-up from
// assets/data/skills.json.
#include <cstdint>
#include <string>
#include <vector>

#include "definitions/SkillDefine.h"

struct SkillData {
    int32_t id = -1;
    std::string nameText;
    std::string infoText;
    SkillDefine::SKILL_TYPE type = SkillDefine::SKILL_TYPE::TYPE_MEDICAL;
    int32_t point_MEDICAL = 0;
    int32_t point_FIRST_AID = 0;
    int32_t point_LUCKY = 0;
    int32_t point_WILLPOWER = 0;
    int32_t point_TECHNOLOGY = 0;
    int32_t need_id = -1;  // a prerequisite skill, -1 for none; carried along, no rule reads it

    bool operator==(const SkillData&) const = default;

    // The cost of one type; 0 for anything that is not a type.
    int32_t GetPoint(SkillDefine::SKILL_TYPE t) const;

    template <class V>
    void VisitFields(V& v) {
        v("id", id);
        v("nameText", nameText);
        v("infoText", infoText);
        v("type", type);
        v("point_MEDICAL", point_MEDICAL);
        v("point_FIRST_AID", point_FIRST_AID);
        v("point_LUCKY", point_LUCKY);
        v("point_WILLPOWER", point_WILLPOWER);
        v("point_TECHNOLOGY", point_TECHNOLOGY);
        v("need_id", need_id);
    }
};

class SkillMasterData {
  public:
    std::vector<SkillData> mSKillData;  // in display order, which is id order: record i has id i

    // The rules give ids 0..29 their effects.
    static constexpr int32_t SKILL_MIN_NUM = 30;
    // Far above any cost a run can earn, far below an overflow.
    static constexpr int32_t SKILL_POINT_LIMIT = 99999;

    static bool ParseSkillTable(const std::string& file, const std::string& text,
                                std::vector<SkillData>& out, std::vector<std::string>& errors);
    // Reads "<dataDir>/skills.json".
    static bool LoadFromDir(const std::string& dataDir, SkillMasterData& out,
                            std::vector<std::string>& errors);

    // The table read at start-up; every SkillGameData created afterwards starts with it.
    static const SkillMasterData& GetInstalled();
    static void Install(SkillMasterData data);
};
