#pragma once
// A bar at the top of the screen that moves down out of the unsafe strip when it starts.
#include "platform/engine/Component.h"

class SafeAreaMoveTop : public Component {
    SHINDO7_COMPONENT(SafeAreaMoveTop)
  protected:
    void Start() override;
};
