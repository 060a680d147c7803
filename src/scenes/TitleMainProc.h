#pragma once
// The driver of the scene "title", on its top object. It loads the saved data, shows the
// maker's logo and the caution screen at the first title of an application run, fetches the
// address of the store review page (falling back to the store search of the maker's games),
// fades in with the title music, shows the title logo until the screen is touched and then
// hands over to the menu.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonBlackMask;
class CommonWindowScaleDisp;
class TitleLogoDisp;
class TitleMainMenu;
class TouchStateManager;

class TitleMainProc : public Component {
    SHINDO7_COMPONENT(TitleMainProc)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        INIT = 1,
        KERBO_LOGO_SHOW = 2,
        KERBO_LOGO_END = 3,
        TYUUI_SHOW = 4,
        TYUUI_END = 5,
        REVIEW_URL_SET = 7,
        REVIEW_URL_WAIT = 8,
        BLACK_MASK_HIDE_WAIT = 11,
        TITLE_LOGO_DISP_WAIT = 12,
        WAIT = 13,
        TITLE_LOGO_IDLE = 14,
        TITLE_LOGO_DONE_WAIT = 15,
        MAIN_MENU_WAIT = 16,
        MAIN_MENU_IDLE = 17,
    };
    static constexpr int32_t KERBO_LOGO_SHOW_FRAME = 60;
    static constexpr int32_t KERBO_LOGO_END_FRAME = 10;
    static constexpr int32_t TYUUI_SHOW_FRAME = 120;
    static constexpr int32_t TYUUI_END_FRAME = 10;
    static constexpr int32_t TITLE_LOGO_WAIT_FRAME = 60;

    Ref<CommonBlackMask> m_blackMask;
    TitleLogoDisp* m_titleLogoDisp = nullptr;
    TouchStateManager* m_touchstate = nullptr;
    TitleMainMenu* m_mainMenu = nullptr;
    Ref<CommonWindowScaleDisp> m_kerboLogo;
    Ref<CommonWindowScaleDisp> m_tyuuiCanvas;
    STEP m_step = STEP::NONE;
    int32_t m_counter = 0;
    // The review-address request in flight (0: none).
    int32_t m_reviewRequest = 0;

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_counter", m_counter);
        v("m_reviewRequest", m_reviewRequest);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    // Adds a frame; true on the frame on which the count exceeds n.
    bool Count(int32_t n) { return ++m_counter > n; }
    void StartReviewUrlFetch();
    void PollReviewUrlFetch();
    void StartBlackMaskHide();
};

SHINDO7_ENUM_NAMES(TitleMainProc::STEP, "NONE", "INIT", "KERBO_LOGO_SHOW", "KERBO_LOGO_END",
                   "TYUUI_SHOW", "TYUUI_END", "UNUSED_6", "REVIEW_URL_SET", "REVIEW_URL_WAIT",
                   "UNUSED_9", "UNUSED_10", "BLACK_MASK_HIDE_WAIT", "TITLE_LOGO_DISP_WAIT", "WAIT",
                   "TITLE_LOGO_IDLE", "TITLE_LOGO_DONE_WAIT", "MAIN_MENU_WAIT", "MAIN_MENU_IDLE");
