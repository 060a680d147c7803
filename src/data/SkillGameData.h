#pragma once
// Skill points and learnt skills of the run. This holds what the run record's rules ask of it
// (which skills are learnt, the points); the master table, favourites and filters join it.
#include <cstdint>
#include <vector>

#include "definitions/SkillDefine.h"
#include "platform/engine/Component.h"

class SkillGameData : public Component {
    SHINDO7_COMPONENT(SkillGameData)
public:
    std::vector<int32_t> m_NowParamSkill;  // learnt skill ids, in the order learnt
    std::vector<int32_t> m_existPoint;     // points held per SKILL_TYPE; never below 0

    SkillGameData() { Init(); }
    void Init();
    bool IsExistSkill(int32_t id) const;
    void SetGetBySkill(int32_t id) { m_NowParamSkill.push_back(id); }
    void RemoveBySkill(int32_t id);
    void BySkillZero() { m_NowParamSkill.clear(); }
    const std::vector<int32_t>& GetMySkillData() const { return m_NowParamSkill; }
    int32_t GetExistSkillPoint(SkillDefine::SKILL_TYPE type) const;
    void SetExistSkillPoint(SkillDefine::SKILL_TYPE type, int32_t point);
    void AddExistSkillPoint(SkillDefine::SKILL_TYPE type, int32_t point);

    template <class V>
    void VisitFields(V& v) {
        v("m_NowParamSkill", m_NowParamSkill);
        v("m_existPoint", m_existPoint);
    }
};
