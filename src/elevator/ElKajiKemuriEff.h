#pragma once
// The fire's smoke over the whole screen: it fades in, then breathes (grows and shrinks a
// little with pauses at each end), and fades out before it removes itself. Alpha and scale are
// kept as whole-number counters so they land exactly on their ends.
#include <cstdint>

#include "platform/engine/Component.h"

class Image;

class ElKajiKemuriEff : public Component {
    SHINDO7_COMPONENT(ElKajiKemuriEff)
  public:
    static constexpr const char* RESOURCE = "prefab/elevator/KajiCanvas";
    static constexpr float SCALE_MIN = 4.0f;
    static constexpr float SCALE_STEP = 0.005f;
    static constexpr int32_t SCALE_STEP_NUM = 80;  // 4.0 to 4.4
    static constexpr int32_t PAUSE_TICKS = 10;

    Image* m_image = nullptr;
    int32_t m_step = 0;  // 0 idle, 1 fading in, 2 breathing, 3 fading out
    int32_t m_alphaCounter = 0;
    int32_t m_alpha = 0;  // 0..255
    int32_t m_scaleCounter = 0;
    int32_t m_pauseCounter = 0;
    int32_t m_frameCounter = 0;
    bool m_isGrow = true;

    void Init();
    void DispStart(bool isSoon);
    void HideStart(bool isSoon);
    bool IsBusy() const { return m_step == 1 || m_step == 3; }
    float GetScale() const { return SCALE_MIN + static_cast<float>(m_scaleCounter) * SCALE_STEP; }

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_alpha", m_alpha);
        v("m_scaleCounter", m_scaleCounter);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    void Apply();
};
