#pragma once
// Skill points and learnt skills of the run, the favourite marks and the skill screen's
// filter, with the skill master table. Every rule asks IsExistSkill(id); the ids are fixed in
// meaning by the master table.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "data/SkillMasterData.h"
#include "definitions/SkillDefine.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class SkillGameData : public Component {
    SHINDO7_COMPONENT(SkillGameData)
  public:
    using SKILL_TYPE = SkillDefine::SKILL_TYPE;

    // The skill screen's status filter.
    enum class SORT_JOUKYOU : int32_t {
        ALL = 0,    // every skill
        ZUMI = 1,   // learnt
        MADA = 2,   // not learnt
        KANOU = 3,  // learnable now
        HUKA = 4,   // not learnable: too few points
    };
    static constexpr size_t SKILL_TYPE_NUM = static_cast<size_t>(SKILL_TYPE::NUM);

    struct SORT_DATA {
        SORT_JOUKYOU joukyou = SORT_JOUKYOU::ALL;
        std::array<bool, SKILL_TYPE_NUM> isSkillType{true, true, true, true, true};
        bool operator==(const SORT_DATA&) const = default;
    };

    static constexpr const char* SAVE_FILE = "savedata6.es3";

    SkillMasterData m_SkillMasterData;     // the master table
    std::vector<int32_t> m_NowParamSkill;  // learnt skill ids, in the order learnt
    std::vector<int32_t> m_existPoint;     // points held per SKILL_TYPE; never below 0
    std::vector<int32_t> m_OkiniiriNo;     // favourite skill ids, in the order marked, no repeats
    SORT_DATA m_SortData;

    // Starts with the table read at start-up, no skills, no points, the filter open.
    SkillGameData();
    void Init();
    // Replaces the master table (start-up, tests).
    void SetMasterData(const SkillMasterData& data) { m_SkillMasterData = data; }

    const SkillMasterData& GetSkillMasterData() const { return m_SkillMasterData; }
    // The record with that id; the first record when none has it; NO_SKILL (id -1, no costs)
    // when the table is empty.
    const SkillData& GetSkillMasterData(int32_t id) const;
    static const SkillData NO_SKILL;

    bool IsExistSkill(int32_t id) const;
    // Learns without paying (carried-over skills); no check for repeats.
    void SetGetBySkill(int32_t id) { m_NowParamSkill.push_back(id); }
    // Pays the five costs (a type never goes below 0), then learns.
    void SetBySkillAndRemovePoint(int32_t id);
    void RemoveBySkill(int32_t id);
    void BySkillZero() { m_NowParamSkill.clear(); }
    const std::vector<int32_t>& GetMySkillData() const { return m_NowParamSkill; }

    int32_t GetExistSkillPoint(SKILL_TYPE type) const;
    void SetExistSkillPoint(SKILL_TYPE type, int32_t point);
    void AddExistSkillPoint(SKILL_TYPE type, int32_t point);
    // Whether the points held cover every cost of the skill. A skill the table lacks (with an
    // empty table) is never learnable.
    bool IsPossibleGetSkill(int32_t id) const;

    void SetSortJoukyou(SORT_JOUKYOU joukyou) { m_SortData.joukyou = joukyou; }
    SORT_JOUKYOU GetSortJoukyou() const { return m_SortData.joukyou; }
    void SetSortDataSkillType(SKILL_TYPE type, bool enable);
    bool GetSortDataSkillType(SKILL_TYPE type) const;
    // Whether the skill screen's filter lets this skill's plate show.
    bool IsSortDispSkill(int32_t id) const;

    void AddOkiniiri(int32_t no);
    bool IsOkiniiri(int32_t no) const;
    int32_t GetOkiniiriCount() const { return static_cast<int32_t>(m_OkiniiriNo.size()); }
    // The favourite at that position, or -1 outside the list.
    int32_t GetOkiniiriNo(int32_t index) const;
    void DeleteOkiniiri(int32_t no);

    // Carrying skills over between runs. A cleared run adds its learnt skills to the carried
    // list, skipping ids already there; a new run that takes them over learns each without
    // paying (and gets no points).
    void AddMySkillToCarryList(std::vector<int32_t>& carryList) const;
    void SetGetBySkillFromCarryList(const std::vector<int32_t>& carryList);

    // Every key is the field name followed by the slot name, all in "savedata6.es3".
    void Save(const std::string& slot_name) const;
    void Load(const std::string& slot_name);
    bool IsExistSaveData(const std::string& slot_name) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_NowParamSkill", m_NowParamSkill);
        v("m_existPoint", m_existPoint);
        v("m_OkiniiriNo", m_OkiniiriNo);
        v("m_SortData_joukyou", m_SortData.joukyou);
        v("m_SortData_isSkillType", m_SortData.isSkillType);
    }

  private:
    // What the load's range checks leave to mend: fewer than five point counts (an older save)
    // and a favourite marked twice.
    void RepairLoadedData();
};

SHINDO7_ENUM_NAMES(SkillGameData::SORT_JOUKYOU, "ALL", "ZUMI", "MADA", "KANOU", "HUKA");
