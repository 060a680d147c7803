#pragma once
// The dream's first trigger zone, just outside the doors: once the player steps into it the
// cabin opens onto the corridor, and the zone switches itself off.
#include "platform/engine/Component.h"

class BoxCollider;

class ElYumeNoNakaCollider : public Component {
    SHINDO7_COMPONENT(ElYumeNoNakaCollider)
  public:
    // Whether the player's arrow-detection collider overlapped the zone at the last check.
    static bool IsPlayerIn(const Component& zone);

  protected:
    void Update() override;
};
