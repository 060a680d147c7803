#pragma once
// The title logo: fades in over 60 frames, waits 30, then shows the prompt that asks for a
// touch; on HideStart it hides the prompt and fades out over 60 frames. The logo is drawn white
// at the alpha of the moment.
#include <cstdint>

#include "platform/engine/Component.h"
#include "util/EnumNames.h"

class Image;
class Object;

class TitleLogoDisp : public Component {
    SHINDO7_COMPONENT(TitleLogoDisp)
  public:
    enum class STEP : int32_t {
        NONE = 0,
        LOGO_DISP_START = 1,
        WAIT = 2,
        TOUCH_THE_SCREEN_DISP = 3,
        IDLE = 4,
        LOGO_HIDE_START = 5,
        DONE = 6,
    };
    static constexpr int32_t FADE_FRAME = 60;
    static constexpr float ADD_ALPHA = 0.016f;
    static constexpr int32_t PROMPT_WAIT_FRAME = 30;

    Image* m_titleLogo = nullptr;
    Object* m_touchTheScrrenObj = nullptr;
    int32_t m_counter = 0;
    STEP m_step = STEP::NONE;

    void DispStart();
    void HideStart();
    bool IsDispEnd() const { return m_step == STEP::IDLE; }
    bool IsDone() const { return m_step == STEP::DONE; }
    float GetLogoAlpha() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_counter", m_counter);
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetLogoAlpha(float alpha);
};

SHINDO7_ENUM_NAMES(TitleLogoDisp::STEP, "NONE", "LOGO_DISP_START", "WAIT", "TOUCH_THE_SCREEN_DISP",
                   "IDLE", "LOGO_HIDE_START", "DONE");
