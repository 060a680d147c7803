#include "data/SkillGameData.h"

#include <algorithm>

void SkillGameData::Init() {
    m_NowParamSkill.clear();
    m_existPoint.assign(static_cast<size_t>(SkillDefine::SKILL_TYPE::NUM), 0);
}

bool SkillGameData::IsExistSkill(int32_t id) const {
    return std::find(m_NowParamSkill.begin(), m_NowParamSkill.end(), id) != m_NowParamSkill.end();
}

void SkillGameData::RemoveBySkill(int32_t id) {
    auto it = std::find(m_NowParamSkill.begin(), m_NowParamSkill.end(), id);
    if (it != m_NowParamSkill.end()) m_NowParamSkill.erase(it);
}

int32_t SkillGameData::GetExistSkillPoint(SkillDefine::SKILL_TYPE type) const {
    const auto i = static_cast<size_t>(type);
    return i < m_existPoint.size() ? m_existPoint[i] : 0;
}

void SkillGameData::SetExistSkillPoint(SkillDefine::SKILL_TYPE type, int32_t point) {
    const auto i = static_cast<size_t>(type);
    if (i >= m_existPoint.size()) return;
    m_existPoint[i] = std::max(0, point);
}

void SkillGameData::AddExistSkillPoint(SkillDefine::SKILL_TYPE type, int32_t point) {
    SetExistSkillPoint(type, GetExistSkillPoint(type) + point);
}
