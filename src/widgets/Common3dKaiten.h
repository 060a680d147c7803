#pragma once
// A slow turn about the vertical axis: 1.5 degrees every 3 frames.
#include <cstdint>

#include "platform/engine/Component.h"

class Common3dKaiten : public Component {
    SHINDO7_COMPONENT(Common3dKaiten)
  public:
    static constexpr float ADD_ROTATE = 1.5f;
    static constexpr int32_t ROTATE_FRAME = 3;
    int32_t m_counter = 0;

  protected:
    void Update() override;
};
