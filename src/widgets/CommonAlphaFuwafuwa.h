#pragma once
// Endless breathing of a graphic's alpha: up 0.016 a frame to full, a 30-frame rest, down to
// nothing, and up again. The graphic shows white at that alpha.
#include <cstdint>

#include "platform/engine/Component.h"

class Image;
class Text;

class CommonAlphaFuwafuwa : public Component {
    SHINDO7_COMPONENT(CommonAlphaFuwafuwa)
  public:
    static constexpr float ADD_ALPHA_NUM = 0.016f;
    static constexpr int32_t TOP_WAIT_FRAME = 30;

    Text* m_text = nullptr;
    Image* m_image = nullptr;
    float m_alpha = 0;
    bool m_isUp = true;
    int32_t m_WaitCounter = 0;

    void SetAlpha(float alpha);

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
