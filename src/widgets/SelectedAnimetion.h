#pragma once
// The selection mark's slow spin: one degree clockwise in the screen plane every 4 frames.
#include <cstdint>

#include "platform/engine/Component.h"

struct Transform;

class SelectedAnimetion : public Component {
    SHINDO7_COMPONENT(SelectedAnimetion)
  public:
    int32_t counter = 0;
    Transform* m_transform = nullptr;

  protected:
    void Awake() override;
    void OnEnable() override { counter = 0; }
    void Update() override;
};
