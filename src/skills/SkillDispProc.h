#pragma once
// The skill screen: one plate per skill, points held, the selected skill's costs, a filter
// window, favourite stars and the learn button. The title menu's variant asks only whether the
// skills carried over from a cleared game are used; the menu keeps that screen and hides it.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Canvas;
class Object;
class ScrollView;
class SkillGameData;
class SkillGetWindowDisp;
class SkillPlateDisp;
class SkillSortProc;
class Text;
class TutorialDispProc;
class WhiteFlashDisp;

class SkillDispProc : public Component {
    SHINDO7_COMPONENT(SkillDispProc)
  public:
    enum class STEP : int32_t {
        DISP_START = 0,
        IDLE = 1,
        SORT_WAIT = 2,
        SKILL_GET = 3,
        DISP_END = 4,
        TUTORIAL = 5
    };
    enum class SUPER_SKILL_RESULT : int32_t { NONE = 0, YES = 1, NO = 2 };
    static constexpr const char* RESOURCE = "prefab/skills/SkillCanvas";
    static constexpr const char* TITLE_RESOURCE = "prefab/skills/SkillCanvasTitle";
    static constexpr const char* OBJECT_NAME = "SkillCanvas";
    static constexpr const char* PLATE_RESOURCE = "prefab/skills/SkillPlate";
    static constexpr const char* SORT_RESOURCE = "prefab/skills/SortWindowObj";
    static constexpr float PLATE_HEIGHT = 150.0f;
    static constexpr int32_t TYPE_NUM = 5;

    SkillGameData* m_skillGameData = nullptr;
    int32_t m_selectNo = 0;
    std::vector<Ref<SkillPlateDisp>> m_SkillPlateDisps;  // in displayed order
    int32_t m_alphaCounter = 0;
    bool m_isTutorial = false;
    bool m_isSkillGetSelect = false;
    bool m_isTitle = false;
    SUPER_SKILL_RESULT m_superSkillResult = SUPER_SKILL_RESULT::NONE;
    std::array<Text*, TYPE_NUM> m_RemainSkillPointObj{};
    std::array<Text*, TYPE_NUM> m_NeedSkillPointObj{};
    Object* m_Content = nullptr;
    ScrollView* m_scroll = nullptr;
    Object* m_NothingMask = nullptr;
    SkillGetWindowDisp* m_GetWindow = nullptr;
    Ref<SkillSortProc> m_SortWindowObj;
    Ref<WhiteFlashDisp> m_WhiteFlashObj;
    Ref<TutorialDispProc> m_tutorial;
    Canvas* m_canvasGroup = nullptr;
    STEP m_step = STEP::DISP_START;

    void LoadLayout(LayoutReader& reader) override;
    void SetUp();
    void OnTouchSkillGetBtn();
    void OnTouchSort();
    void OnTouchCloseBtn();
    SUPER_SKILL_RESULT GetSuperSkillResult() const { return m_superSkillResult; }
    // The title menu shows the kept screen again for the next question.
    void ShowAgain();
    SkillPlateDisp* FindPlate(int32_t skillNo) const;
    // The plates shown now, top to bottom.
    std::vector<SkillPlateDisp*> GetShownPlates() const;
    void UpdateDisp(bool isSelect);

    template <class V>
    void VisitFields(V& v) {
        v("m_selectNo", m_selectNo);
        v("m_alphaCounter", m_alphaCounter);
        v("m_isTutorial", m_isTutorial);
        v("m_isTitle", m_isTitle);
        v("m_superSkillResult", m_superSkillResult);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void CreateSkillPlate();
    void UpdateSortDisp();
    void UpdateSkillPlate();
    void UpdateSelectedPlate(bool isSelect);
    void UpdateRemainSkillPoint();
    void UpdateNeedSkillPoint();
    void LayOutPlates();
    void SetAllInteractable(bool on);
    void UpdateIdle();
};

SHINDO7_ENUM_NAMES(SkillDispProc::STEP, "DISP_START", "IDLE", "SORT_WAIT", "SKILL_GET", "DISP_END",
                   "TUTORIAL");
SHINDO7_ENUM_NAMES(SkillDispProc::SUPER_SKILL_RESULT, "NONE", "YES", "NO");
