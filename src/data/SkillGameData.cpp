/*
 * Keeps the learnt skills, the points left for each skill type, the Okiniiri list and the filter
 * of the skill list. Costs and types come from the master table by id. Learning takes two steps:
 * IsPossibleGetSkill answers whether the points suffice, and SetBySkillAndRemovePoint pays without
 * asking again. Point changes go through SetExistSkillPoint, which keeps them from falling below
 * zero, and Load ends with a repair of what it read.
 */
#include "data/SkillGameData.h"

#include <algorithm>
#include <set>

#include "platform/save/SaveStore.h"

namespace {
using T = SkillDefine::SKILL_TYPE;
constexpr size_t kTypes = SkillGameData::SKILL_TYPE_NUM;

// Call only after IsType: a negative type would become a huge index.
size_t TypeIndex(T type) {
    return static_cast<size_t>(static_cast<int32_t>(type));
}
bool IsType(T type) {
    const auto i = static_cast<int32_t>(type);
    return i >= 0 && static_cast<size_t>(i) < kTypes;
}
// The filter is saved as one record: {"joukyou": n, "isSkillType": [five flags]}.
nlohmann::json EncodeSortData(const SkillGameData::SORT_DATA& v) {
    nlohmann::json types = nlohmann::json::array();
    // Flags are stored by position alone, so the order of the SKILL_TYPE values is part of the
    // save format.
    for (bool b : v.isSkillType) types.push_back(b);
    return nlohmann::json{{"joukyou", static_cast<int32_t>(v.joukyou)}, {"isSkillType", types}};
}

bool DecodeSortData(const nlohmann::json& j, SkillGameData::SORT_DATA& out) {
    if (!j.is_object()) return false;
    const auto joukyou = j.find("joukyou");
    const auto types = j.find("isSkillType");
    if (joukyou == j.end() || types == j.end()) return false;
    // Filled apart and copied to out only at the end, so a record that fails halfway leaves the
    // current filter whole.
    SkillGameData::SORT_DATA v;
    if (!SaveValue::Codec<SkillGameData::SORT_JOUKYOU>::Decode(*joukyou, v.joukyou)) return false;
    std::vector<bool> flags;
    if (!SaveValue::Codec<std::vector<bool>>::Decode(*types, flags)) return false;
    // A list of another length keeps what fits; types it lacks stay shown.
    for (size_t i = 0; i < kTypes && i < flags.size(); ++i) v.isSkillType[i] = flags[i];
    out = v;
    return true;
}
}  // namespace

const SkillData SkillGameData::NO_SKILL{};

SkillGameData::SkillGameData() : m_SkillMasterData(SkillMasterData::GetInstalled()) {
    Init();
}

void SkillGameData::Init() {
    m_NowParamSkill.clear();
    m_existPoint.assign(kTypes, 0);
    m_OkiniiriNo.clear();
    m_SortData = SORT_DATA{};
}

// An unknown id gives the first row, and only an empty table gives NO_SKILL. A caller that needs
// the exact skill has to compare the returned id, as IsSortDispSkill does.
const SkillData& SkillGameData::GetSkillMasterData(int32_t id) const {
    const auto& list = m_SkillMasterData.mSKillData;
    if (list.empty()) return NO_SKILL;
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& s) { return s.id == id; });
    return it == list.end() ? list.front() : *it;
}

bool SkillGameData::IsExistSkill(int32_t id) const {
    return std::find(m_NowParamSkill.begin(), m_NowParamSkill.end(), id) != m_NowParamSkill.end();
}

void SkillGameData::SetBySkillAndRemovePoint(int32_t id) {
    // Copy the costs: paying must not depend on the table staying where it is.
    const SkillData s = GetSkillMasterData(id);
    // Affordability is not tested here: paying 5 out of 3 points simply leaves 0, so ask
    // IsPossibleGetSkill first.
    for (size_t i = 0; i < kTypes; ++i) {
        const T type = static_cast<T>(i);
        AddExistSkillPoint(type, -s.GetPoint(type));
    }
    SetGetBySkill(id);
}

// Takes out one entry and gives no points back; an id that is not learnt changes nothing.
void SkillGameData::RemoveBySkill(int32_t id) {
    auto it = std::find(m_NowParamSkill.begin(), m_NowParamSkill.end(), id);
    if (it != m_NowParamSkill.end()) m_NowParamSkill.erase(it);
}

int32_t SkillGameData::GetExistSkillPoint(SKILL_TYPE type) const {
    if (!IsType(type)) return 0;
    const size_t i = TypeIndex(type);
    return i < m_existPoint.size() ? m_existPoint[i] : 0;
}

void SkillGameData::SetExistSkillPoint(SKILL_TYPE type, int32_t point) {
    if (!IsType(type)) return;
    const size_t i = TypeIndex(type);
    if (i >= m_existPoint.size()) m_existPoint.resize(kTypes, 0);
    // The floor at zero applies to direct sets and to AddExistSkillPoint alike.
    m_existPoint[i] = std::max(0, point);
}

void SkillGameData::AddExistSkillPoint(SKILL_TYPE type, int32_t point) {
    // Summed wide: a huge gain saturates instead of wrapping to a loss.
    const int64_t sum = static_cast<int64_t>(GetExistSkillPoint(type)) + point;
    SetExistSkillPoint(type, static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX)));
}

bool SkillGameData::IsPossibleGetSkill(int32_t id) const {
    const SkillData& s = GetSkillMasterData(id);
    if (s.id < 0) return false;
    // The types are named one by one while payment runs up to kTypes, so a new type must be added
    // here too or its cost goes unchecked. Whether the skill is already learnt is left to the
    // caller.
    for (T type : {T::TYPE_MEDICAL, T::TYPE_FIRST_AID, T::TYPE_LUCKY, T::TYPE_TECHNOLOGY,
                   T::TYPE_WILLPOWER}) {
        if (GetExistSkillPoint(type) < s.GetPoint(type)) return false;
    }
    return true;
}

void SkillGameData::SetSortDataSkillType(SKILL_TYPE type, bool enable) {
    if (IsType(type)) m_SortData.isSkillType[TypeIndex(type)] = enable;
}

bool SkillGameData::GetSortDataSkillType(SKILL_TYPE type) const {
    return IsType(type) && m_SortData.isSkillType[TypeIndex(type)];
}

bool SkillGameData::IsSortDispSkill(int32_t id) const {
    const SkillData& s = GetSkillMasterData(id);
    // The id comparison drops unknown ids, for which the lookup would answer with the first row.
    if (s.id != id || !GetSortDataSkillType(s.type)) return false;
    const bool learnt = IsExistSkill(id);
    switch (m_SortData.joukyou) {
        case SORT_JOUKYOU::ALL:
            return true;
        case SORT_JOUKYOU::ZUMI:
            return learnt;
        case SORT_JOUKYOU::MADA:
            return !learnt;
        case SORT_JOUKYOU::KANOU:
            // KANOU and HUKA split the skills that MADA shows, by whether the points suffice now,
            // so a skill can change sides whenever points change.
            return !learnt && IsPossibleGetSkill(id);
        case SORT_JOUKYOU::HUKA:
            return !learnt && !IsPossibleGetSkill(id);
    }
    return false;
}

void SkillGameData::AddOkiniiri(int32_t no) {
    // Numbers stay in the order they were added, which is the order GetOkiniiriNo counts in.
    if (!IsOkiniiri(no)) m_OkiniiriNo.push_back(no);
}

bool SkillGameData::IsOkiniiri(int32_t no) const {
    return std::find(m_OkiniiriNo.begin(), m_OkiniiriNo.end(), no) != m_OkiniiriNo.end();
}

int32_t SkillGameData::GetOkiniiriNo(int32_t index) const {
    // -1 marks an index outside the list, so a caller can count up from 0 until it appears.
    if (index < 0 || static_cast<size_t>(index) >= m_OkiniiriNo.size()) return -1;
    return m_OkiniiriNo[static_cast<size_t>(index)];
}

void SkillGameData::DeleteOkiniiri(int32_t no) {
    // Later entries move down, so an index taken before the call may now mean another number.
    std::erase(m_OkiniiriNo, no);
}

void SkillGameData::AddMySkillToCarryList(std::vector<int32_t>& carryList) const {
    for (int32_t id : m_NowParamSkill) {
        // Skips ids already carried, so repeated calls add no duplicates and the earlier order
        // stays.
        if (std::find(carryList.begin(), carryList.end(), id) == carryList.end())
            carryList.push_back(id);
    }
}

void SkillGameData::SetGetBySkillFromCarryList(const std::vector<int32_t>& carryList) {
    // Goes straight to SetGetBySkill, past the payment in SetBySkillAndRemovePoint, so no cost is
    // taken here.
    for (int32_t id : carryList) SetGetBySkill(id);
}

// ---- persistence

void SkillGameData::Save(const std::string& slot_name) const {
    SaveStore& store = SaveStore::Get();
    SaveValue::Save(store, "m_NowParamSkill" + slot_name, m_NowParamSkill, SAVE_FILE);
    SaveValue::Save(store, "m_existPoint" + slot_name, m_existPoint, SAVE_FILE);
    SaveValue::Save(store, "m_OkiniiriNo" + slot_name, m_OkiniiriNo, SAVE_FILE);
    store.Write(SAVE_FILE, "m_SortData" + slot_name, EncodeSortData(m_SortData));
}

bool SkillGameData::IsExistSaveData(const std::string& slot_name) const {
    // The learnt-skill key stands for the whole slot; Save writes it even when no skill is learnt.
    return SaveStore::Get().KeyExists(SAVE_FILE, "m_NowParamSkill" + slot_name);
}

void SkillGameData::Load(const std::string& slot_name) {
    if (!IsExistSaveData(slot_name)) return;
    SaveStore& store = SaveStore::Get();
    // One check built from the master table serves both id lists, so the table has to be in place
    // before loading.
    const auto skill = SaveValue::Each(SaveValue::IdOf(m_SkillMasterData.mSKillData));
    SaveValue::LoadInto(store, "m_NowParamSkill" + slot_name, m_NowParamSkill, SAVE_FILE, skill);
    SaveValue::LoadInto(store, "m_existPoint" + slot_name, m_existPoint, SAVE_FILE,
                        SaveValue::Each(SaveValue::InRange<int32_t>(0, INT32_MAX)));
    SaveValue::LoadInto(store, "m_OkiniiriNo" + slot_name, m_OkiniiriNo, SAVE_FILE, skill);
    const std::string sortKey = "m_SortData" + slot_name;
    // An absent record keeps the current filter silently; only one that cannot be decoded is
    // reported.
    if (const nlohmann::json* j = store.Read(SAVE_FILE, sortKey);
        j != nullptr && !DecodeSortData(*j, m_SortData)) {
        store.ReportBadValue(SAVE_FILE, sortKey,
                             "not a skill filter record; keeping the current one");
    }
    RepairLoadedData();
}

void SkillGameData::RepairLoadedData() {
    // Types missing from a shorter stored list start with 0 points.
    if (m_existPoint.size() < kTypes) m_existPoint.resize(kTypes, 0);
    std::set<int32_t> marked;
    // insert reports false for a number seen before, so the first of each stays in place: 4, 7, 4
    // becomes 4, 7.
    std::erase_if(m_OkiniiriNo, [&](int32_t no) { return !marked.insert(no).second; });
}
