#pragma once
// Darkens the phone's status-bar strip at the top of the screen, fading over m_time frames.
// Driven by the story's StatusBarMask command. A time of 0 is a cut.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class Image;

class BlackStatusBarMask : public Component {
    SHINDO7_COMPONENT(BlackStatusBarMask)
  public:
    enum class STEP : int32_t { NONE = 0, DISP = 1, HIDE = 2 };

    Image* m_mask = nullptr;
    int32_t m_time = 0;
    int32_t m_count = 0;
    float m_addAlpha = 0;
    STEP m_step = STEP::NONE;

    void Init();
    void On(int32_t time);
    void Off(int32_t time);
    float GetAlpha() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    void SetAlpha(float a);
    void StartFade(int32_t time, STEP step);
};

SHINDO7_ENUM_NAMES(BlackStatusBarMask::STEP, "NONE", "DISP", "HIDE");
