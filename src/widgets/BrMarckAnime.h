#pragma once
// A marker's bob: 30 frames down by 0.1 a frame, 30 frames back up, one frame of rest.
#include <cstdint>

#include "platform/engine/Component.h"

class RectTransform;

class BrMarckAnime : public Component {
    SHINDO7_COMPONENT(BrMarckAnime)
  public:
    static constexpr float MOVE_NUM = 0.1f;
    RectTransform* trm = nullptr;
    int32_t counter = 0;

  protected:
    void Start() override;
    void Update() override;
};
