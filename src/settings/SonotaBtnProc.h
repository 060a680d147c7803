#pragma once
// The others menu: notebook, settings, suspend (back to the title) and help. It lives inside
// the phone and is also created on its own (Util::CreateSystemMenu) by the dead-phone menu and
// the office. It fades in and out; its buttons act only while it stands still with nothing of
// its own open, so a double tap or a tap during a fade never stacks a second screen.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class Canvas;
class CommonPopUpWindow;
class Object;
class SettingCanvasProc;
class TetyouAttIconView;
class TetyouCanvasProc;

class SonotaBtnProc : public Component {
    SHINDO7_COMPONENT(SonotaBtnProc)
  public:
    enum class STATUS : int32_t {
        NONE = 0,
        DISP_DO = 1,
        HIDE_DO = 2,
        TETYOU_WAIT = 3,
        POPUP_WAIT = 4,
        SETTING_WAIT = 5,
        GAME_END_WAIT = 6,
        FINISH = 7,
    };
    static constexpr const char* RESOURCE = "prefab/common/SonotaButtonCanvas";
    static constexpr const char* OBJECT_NAME = "SonotaButtonCanvas";
    static constexpr float ADD_ALPHA_NUM = 0.1f;
    // Frames of the fade in or out: the alpha is taken from the frame count, so its ends are
    // exactly 0 and 1 however the tenths add up.
    static constexpr int32_t DISP_FRAME = 10;
    // The question before leaving the run. The pop-up's title and its Yes/No labels come from
    // the message catalogue.
    static constexpr const char* TYUUDAN_SETUMEI_TEXT =
        "ゲームを中断してスタート画面に戻りますか？";

    Object* m_GroupObj = nullptr;
    Canvas* m_canvasGroup = nullptr;
    Ref<SettingCanvasProc> m_settinProc;
    Ref<CommonPopUpWindow> m_popupWindow;
    Ref<TetyouCanvasProc> m_tetyouCanvasProc;
    Object* m_TetyouBtn = nullptr;
    TetyouAttIconView* m_tetyouAttIcon = nullptr;
    STATUS m_status = STATUS::NONE;
    int32_t m_counter = 0;

    void ActiveSet();
    void SelectClose();
    // True once the menu has faded out; it then hides its panel.
    bool IsFinish();
    void SetTetyouBtnActive(bool flag);
    bool IsIdle() const { return m_status == STATUS::NONE; }

    void OnTouchTetyouBtn();
    void OnTouchSettingBtn();
    void OnTouchTyuudan();
    void OnTouchHelpBtn();

    template <class V>
    void VisitFields(V& v) {
        v("m_status", m_status);
        v("m_counter", m_counter);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetAlpha(float a);
    void RefreshAttIcon();
    // A screen opened from the menu is drawn above it, wherever the menu itself is drawn.
    void RaiseAbove(Object& screen) const;
    void StepPopupWait();
};

SHINDO7_ENUM_NAMES(SonotaBtnProc::STATUS, "NONE", "DISP_DO", "HIDE_DO", "TETYOU_WAIT", "POPUP_WAIT",
                   "SETTING_WAIT", "GAME_END_WAIT", "FINISH");
