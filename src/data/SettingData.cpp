/*
 * Holds the player's lasting settings and collected ids and moves them to and from three save
 * files. SavedFields is the single walk over what is stored: Save writes each field as it comes,
 * while Load picks a check by the field's type and its key. Collected words and their new marks
 * are two lists that AddGetWord fills together but that are emptied separately.
 */
#include "data/SettingData.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "data/TetyouData.h"
#include "platform/save/SaveStore.h"

namespace {
constexpr const char* kFile8 = "savedata8.es3";
constexpr const char* kFile10 = "savedata10.es3";

bool Contains(const std::vector<int32_t>& v, int32_t id) {
    return std::find(v.begin(), v.end(), id) != v.end();
}

void RemoveAll(std::vector<int32_t>& v, int32_t id) {
    v.erase(std::remove(v.begin(), v.end(), id), v.end());
}

// The range of each stored number (of a list's cells for the lists): notebook words are the
// story's words, carried skills are skill ids.
bool InStoredRange(std::string_view key, int32_t v) {
    if (key == "m_BrightressNum")
        return v >= SettingData::BRIGHTNESS_MIN_NUM && v <= SettingData::BRIGHTNESS_MAX_NUM;
    if (key == "m_wordGetData" || key == "m_newWordGetIndex")
        return (v >= 0 && v <= WordMasterData::WORD_ID_LAST) || v == WordMasterData::WORD_ID_TITLE;
    // Skill ids and the review count have no upper limit here; the count must be able to hold
    // REVIEW_COUNT_AGREED, 999.
    return v >= 0;
}

// One list of the saved keys, in the order they are written, for both directions.
template <class F>
void SavedFields(SettingData& s, F&& f) {
    // A field's file is part of its address: moving an entry to another file or renaming its key
    // leaves the stored value unread.
    const char* const kDefault = SaveStore::kDefaultFile;
    f(kDefault, "m_BrightressNum", s.m_BrightressNum);
    f(kDefault, "m_bNovelSkip", s.m_bNovelSkip);
    f(kDefault, "m_skipStatus", s.m_skipStatus);
    f(kDefault, "m_bLastMessageSkipCancel", s.m_bLastMessageSkipCancel);
    f(kDefault, "m_isClear", s.m_isClear);
    f(kDefault, "m_wordGetData", s.m_wordGetData);
    f(kDefault, "m_newWordGetIndex", s.m_newWordGetIndex);
    f(kDefault, "m_bNovelAllSkip", s.m_bNovelAllSkip);
    f(kDefault, "m_isSyokaiSettingEnd", s.m_isSyokaiSettingEnd);
    f(kFile8, "m_GettingSkill", s.m_GettingSkill);
    f(kFile8, "m_isSetumeiSuperSkill", s.m_isSetumeiSuperSkill);
    f(kFile8, "m_nReviewCount", s.m_nReviewCount);
    f(kFile10, "m_isCameraXreverse", s.m_isCameraXreverse);
    f(kFile10, "m_isCameraYreverse", s.m_isCameraYreverse);
}
}  // namespace

void SettingData::Init() {
    m_BrightressNum = DEFALUT_BRIGHTNESS_NUM;
    m_bNovelSkip = false;
    m_skipStatus = SKIP_STATUS::LEVEL1;
    m_bLastMessageSkipCancel = true;
    m_bNovelAllSkip = false;
    m_isClear = false;
    m_isSyokaiSettingEnd = false;
    m_wordGetData.clear();
    m_newWordGetIndex.clear();
    m_GettingSkill.clear();
    m_isSetumeiSuperSkill = false;
    m_nReviewCount = 0;
    m_isCameraXreverse = false;
    m_isCameraYreverse = false;
}

float SettingData::GetDispBrightnessRatio() const {
    if (m_BrightressNum == DEFALUT_BRIGHTNESS_NUM) return 1.0f;
    // Step 5 gives 2 * 0.4 + 1 = 1.8 and the lowest step, 1, gives 0.2. A step of 0 would fall
    // below zero, so the ratio relies on BRIGHTNESS_MIN_NUM.
    return static_cast<float>(m_BrightressNum - DEFALUT_BRIGHTNESS_NUM) * BRIGHTNESS_RATIO + 1.0f;
}

void SettingData::AddGetWord(int32_t id) {
    // Only the collected list is asked, so a word already looked at is not marked new again.
    if (IsExistWord(id)) return;
    m_wordGetData.push_back(id);
    m_newWordGetIndex.push_back(id);
}

bool SettingData::IsExistWord(int32_t id) const {
    return Contains(m_wordGetData, id);
}

void SettingData::RemoveGetWord(int32_t id) {
    // The new mark stays. Collecting the word again then adds a second mark, which
    // RemoveNewGetWordId clears along with the first.
    RemoveAll(m_wordGetData, id);
}

bool SettingData::IsNewGetWord(int32_t id) const {
    return Contains(m_newWordGetIndex, id);
}

void SettingData::RemoveNewGetWordId(int32_t id) {
    RemoveAll(m_newWordGetIndex, id);
}

void SettingData::AddSuperSkill(int32_t id) {
    if (!Contains(m_GettingSkill, id)) m_GettingSkill.push_back(id);
}

void SettingData::Save() {
    SaveStore& store = SaveStore::Get();
    SavedFields(*this, [&](const char* file, const char* key, auto& field) {
        SaveValue::Save(store, key, field, file);
    });
}

bool SettingData::IsExistSaveData() {
    // The brightness key stands for all three files: without it Load skips the other two as well.
    return SaveStore::Get().KeyExists(SaveStore::kDefaultFile, "m_BrightressNum");
}

void SettingData::Load() {
    if (!IsExistSaveData()) return;
    SaveStore& store = SaveStore::Get();
    SavedFields(*this, [&](const char* file, const char* key, auto& field) {
        using F = std::decay_t<decltype(field)>;
        // Bools and SKIP_STATUS match neither type test and are read without a range check.
        if constexpr (std::is_same_v<F, int32_t>) {
            SaveValue::LoadInto(store, key, field, file,
                                [key](int32_t v) { return InStoredRange(key, v); });
        } else if constexpr (std::is_same_v<F, std::vector<int32_t>>) {
            // The range applies to each cell, and the key tells word lists from the skill list.
            SaveValue::LoadInto(store, key, field, file, SaveValue::Each([key](int32_t v) {
                                    return InStoredRange(key, v);
                                }));
        } else {
            SaveValue::LoadInto(store, key, field, file);
        }
    });
}
