#pragma once
// What belongs to the player of this installation rather than to one run: display, camera and
// novel-reading preferences, the notebook words collected over all runs, the skills that may be
// carried into a new run, whether the game has been cleared, the review request and the
// first-time settings walk-through. Saved with the common data, never reset by a new game.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class SettingData : public Component {
    SHINDO7_COMPONENT(SettingData)
  public:
    // Skip speed of the novel player, kept here so it survives between runs. The novel player
    // uses these values as its own.
    enum class SKIP_STATUS : int32_t { NONE = 0, LEVEL1 = 1, LEVEL2 = 2, LEVEL3 = 3 };

    // Enables the frame counter and the debug canvas.
    static constexpr bool BUILD_DEBUG = false;

    static constexpr int32_t DEFALUT_BRIGHTNESS_NUM = 3;
    static constexpr float BRIGHTNESS_RATIO = 0.4f;
    // The steps the brightness slider offers; a stored step outside them is not one the player
    // chose and is brought back inside.
    static constexpr int32_t BRIGHTNESS_MIN_NUM = 1;
    static constexpr int32_t BRIGHTNESS_MAX_NUM = 15;
    // The player agreed to review: the request is not shown again.
    static constexpr int32_t REVIEW_COUNT_AGREED = 999;

    int32_t m_BrightressNum = DEFALUT_BRIGHTNESS_NUM;
    bool m_bNovelSkip = false;
    SKIP_STATUS m_skipStatus = SKIP_STATUS::LEVEL1;
    bool m_bLastMessageSkipCancel = true;
    bool m_bNovelAllSkip = false;
    bool m_isClear = false;
    bool m_isSyokaiSettingEnd = false;
    std::vector<int32_t> m_wordGetData;      // notebook word ids collected, over all runs
    std::vector<int32_t> m_newWordGetIndex;  // collected word ids not yet looked at
    std::vector<int32_t> m_GettingSkill;     // skill ids that may be carried into a new run
    bool m_isSetumeiSuperSkill = false;
    int32_t m_nReviewCount = 0;
    bool m_isCameraXreverse = false;
    bool m_isCameraYreverse = false;
    std::string m_ReviewURL;  // fetched by the title; neither saved nor reset by Init

    SettingData() { Init(); }
    void Init();

    void SetDispBrightness(int32_t n) { m_BrightressNum = n; }
    int32_t GetDispBrightness() const { return m_BrightressNum; }
    // 1.0 at the default step, otherwise 0.4 more or less per step.
    float GetDispBrightnessRatio() const;
    void SetNovelSkipFlag(bool b) { m_bNovelSkip = b; }
    bool IsNovelSkip() const { return m_bNovelSkip; }
    void SetNovelSkipStatus(SKIP_STATUS s) { m_skipStatus = s; }
    SKIP_STATUS GetNovelSkipStatus() const { return m_skipStatus; }
    void SetNovelLastMessageSkipCancel(bool b) { m_bLastMessageSkipCancel = b; }
    bool IsNovelLastMessageSkipCancel() const { return m_bLastMessageSkipCancel; }
    void SetNovelAllSkip(bool b) { m_bNovelAllSkip = b; }
    bool IsNovelAllSkip() const { return m_bNovelAllSkip; }
    void SetClearFlag(bool b) { m_isClear = b; }
    bool IsCleared() const { return m_isClear; }
    void SetSyokaiSettingEndFlag(bool b) { m_isSyokaiSettingEnd = b; }
    bool IsSyokaiSettingEnd() const { return m_isSyokaiSettingEnd; }
    void SetReviewCount(int32_t n) { m_nReviewCount = n; }
    int32_t GetReviewCount() const { return m_nReviewCount; }
    void SetCameraXreverse(bool b) { m_isCameraXreverse = b; }
    bool IsCameraXreverse() const { return m_isCameraXreverse; }
    void SetCameraYreverse(bool b) { m_isCameraYreverse = b; }
    bool IsCameraYreverse() const { return m_isCameraYreverse; }
    void SetReviewUrl(const std::string& s) { m_ReviewURL = s; }
    const std::string& GetReviewUrl() const { return m_ReviewURL; }
    bool IsSetumeiSuperSkill() const { return m_isSetumeiSuperSkill; }
    void SetSuperSkillSetumeiFlag(bool b) { m_isSetumeiSuperSkill = b; }
    const std::vector<int32_t>& GetSuperSkill() const { return m_GettingSkill; }

    // Notebook words: a word collected once stays collected and is new until looked at.
    void AddGetWord(int32_t id);
    bool IsExistWord(int32_t id) const;
    void RemoveGetWord(int32_t id);
    // Clears the collected words only; their new marks stay.
    void RemoveAllGetWord() { m_wordGetData.clear(); }
    bool IsNewGetWord(int32_t id) const;
    void RemoveNewGetWordId(int32_t id);
    bool IsExistNewWord() const { return !m_newWordGetIndex.empty(); }

    // Carried-over skills, each id once.
    void AddSuperSkill(int32_t id);
    bool IsExistSuperSkill() const { return !m_GettingSkill.empty(); }

    // The keys have no slot suffix: the default file, "savedata8.es3" and "savedata10.es3".
    void Save();
    bool IsExistSaveData();
    // Nothing is read unless "m_BrightressNum" exists; every key keeps the field's value when it
    // is missing or damaged.
    void Load();

    template <class V>
    void VisitFields(V& v) {
        v("m_BrightressNum", m_BrightressNum);
        v("m_bNovelSkip", m_bNovelSkip);
        v("m_skipStatus", m_skipStatus);
        v("m_bLastMessageSkipCancel", m_bLastMessageSkipCancel);
        v("m_bNovelAllSkip", m_bNovelAllSkip);
        v("m_isClear", m_isClear);
        v("m_isSyokaiSettingEnd", m_isSyokaiSettingEnd);
        v("m_wordGetData", m_wordGetData);
        v("m_newWordGetIndex", m_newWordGetIndex);
        v("m_GettingSkill", m_GettingSkill);
        v("m_isSetumeiSuperSkill", m_isSetumeiSuperSkill);
        v("m_nReviewCount", m_nReviewCount);
        v("m_isCameraXreverse", m_isCameraXreverse);
        v("m_isCameraYreverse", m_isCameraYreverse);
        v("m_ReviewURL", m_ReviewURL);
    }
};

SHINDO7_ENUM_NAMES(SettingData::SKIP_STATUS, "NONE", "LEVEL1", "LEVEL2", "LEVEL3");
