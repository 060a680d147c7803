#pragma once
// The light that slides across the selected skill plate. It starts at the left edge, steps 5
// units right every second frame, fades in over its first steps, fades out near the right edge
// and starts over from beyond the left edge. The alpha is kept as a count of tenths, so it ends
// exactly at 0 and at its ceiling instead of drifting by float steps.
#include <cstdint>

#include "platform/engine/Component.h"

class Graphic;

class SkillSelectedIconAnime : public Component {
    SHINDO7_COMPONENT(SkillSelectedIconAnime)
  public:
    static constexpr float START_X = -270.0f;
    static constexpr float RESTART_X = -300.0f;
    static constexpr float END_X = 260.0f;       // at or past this it jumps back to RESTART_X
    static constexpr float FADE_OUT_X = 220.0f;  // beyond this each step fades out
    static constexpr float FADE_IN_X = -260.0f;  // from here up to FADE_OUT_X each step fades in
    static constexpr float ADD_X = 5.0f;
    static constexpr int32_t MOVE_FRAME = 2;       // one step every second frame
    static constexpr int32_t ALPHA_MAX_COUNT = 8;  // 0.8

    int32_t m_nFrameCounter = 0;
    int32_t m_nAlphaCount = 0;  // tenths of alpha
    Graphic* m_graphic = nullptr;

    float GetX() const;
    float GetAlpha() const { return static_cast<float>(m_nAlphaCount) / 10.0f; }

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    void SetX(float x);
    void ApplyAlpha();
};
