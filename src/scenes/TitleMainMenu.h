#pragma once
// The title's menu: new game (with its confirmation and the offer of carried-over skills),
// continue (through the continue window), settings, the notebook, sharing, the store review and
// the outside links. Before it settles it may explain, once, that skills can be carried over,
// and ask for a review in two application runs after the first clear. New game and continue
// close the buttons and leave the scene through the scene loader.
//
// Every button acts only while the menu is idle, and every window it opens is answered once:
// a tap during an opening, a closing or a fade does nothing.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class Button;
class CommonImgAlphaDisp;
class CommonPopUpWindow;
class CommonWindowScaleDisp;
class ConfirmContenueCanvas;
class Object;
class SettingCanvasProc;
class SkillDispProc;
class TetyouCanvasProc;
class Text;

class TitleMainMenu : public Component {
    SHINDO7_COMPONENT(TitleMainMenu)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        DISP_BG_START = 1,
        DISP_BTN_START = 2,
        SONOTA_DISP = 3,
        IDLE = 4,
        CONTENUE_WAIT = 5,
        SYOKAI_POPUP_WAIT = 6,
        SYOKAI_SUPER_SKILL_WAIT = 7,
        SETTING_WAIT = 8,
        TETYOU_WAIT = 9,
        SUPER_SKILL_SETUMEI_WAIT = 10,
        REVIEW_SETUP = 11,
        REVIEW_WAIT = 12,
        HIDE_BTN_START = 14,
    };
    enum class HIDE_NEXT_STATUS : int32_t { NONE = 0, NEW_GAME = 1, CONTINUE_GAME = 2 };
    // The review request is asked at the first title of this many application runs.
    static constexpr int32_t REVIEW_ASK_NUM = 2;

    CommonImgAlphaDisp* m_BlackBgAlphaDisp = nullptr;
    CommonWindowScaleDisp* m_btnsScaleDisp = nullptr;
    Button* m_ContenueBtn = nullptr;
    Text* m_ContenueBtnText = nullptr;
    Object* m_TopBlackBg = nullptr;
    Object* m_ReviewBtn = nullptr;
    Ref<ConfirmContenueCanvas> m_contenueCanvas;
    Ref<CommonPopUpWindow> m_popup;
    Ref<SettingCanvasProc> m_settinProc;
    Ref<TetyouCanvasProc> m_tetyouCanvasProc;
    Ref<SkillDispProc> m_SuperSkillCanvas;
    bool m_isSuperSkillUse = false;
    STEP m_step = STEP::NONE;
    // A second tap on the same link soon after the first opens no second page (a double tap, or
    // a tap repeated while the browser is still coming up).
    static constexpr int64_t LINK_REPEAT_FRAMES = 60;
    std::string m_lastLinkUrl;
    int64_t m_lastLinkFrame = 0;
    HIDE_NEXT_STATUS m_hideNextStatus = HIDE_NEXT_STATUS::NONE;

    void DispStart();
    bool IsBusy() const { return m_step != STEP::IDLE; }

    void OnTouchNewGameBtn();
    void OnTouchContinueGameBtn();
    void OnTouchSetting();
    void OnTouchTetyou();
    void OnTouchShare();
    void OnTouchReviewBtn();
    void OnTouchHuguaiBtn();
    void OnTouchPrivacyBtn();
    void OnTouchSonotaGame();
    void OnTouchTwitterBtn();

    // New game without asking (no save to lose).
    void SyokaiPlayStart();
    void HideMainMenuBtn();
    void HideMainMenuNextStep();

    template <class V>
    void VisitFields(V& v) {
        v("m_isSuperSkillUse", m_isSuperSkillUse);
        v("m_step", m_step);
        v("m_hideNextStatus", m_hideNextStatus);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    // A link button: the sound, then the address; only while idle.
    void OpenLink(const std::string& url);
    void UpdateSonotaDisp();
    void OpenPopUp(const std::string& title, const std::string& text, int32_t btnType, STEP next);
    void ShowSuperSkillCanvas();
    bool IsReviewYudo() const;
    void SetReviewYudo();
};

SHINDO7_ENUM_NAMES(TitleMainMenu::STEP, "NONE", "DISP_BG_START", "DISP_BTN_START", "SONOTA_DISP",
                   "IDLE", "CONTENUE_WAIT", "SYOKAI_POPUP_WAIT", "SYOKAI_SUPER_SKILL_WAIT",
                   "SETTING_WAIT", "TETYOU_WAIT", "SUPER_SKILL_SETUMEI_WAIT", "REVIEW_SETUP",
                   "REVIEW_WAIT", "UNUSED_13", "HIDE_BTN_START");
SHINDO7_ENUM_NAMES(TitleMainMenu::HIDE_NEXT_STATUS, "NONE", "NEW_GAME", "CONTINUE_GAME");
