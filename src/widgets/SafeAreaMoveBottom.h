#pragma once
// A bar at the bottom of the screen that moves up out of the unsafe strip when it starts.
#include "platform/engine/Component.h"

class SafeAreaMoveBottom : public Component {
    SHINDO7_COMPONENT(SafeAreaMoveBottom)
  protected:
    void Start() override;
};
