#pragma once
// A trigger zone around something the player can act on. While the player's arrow-detection
// collider is inside, the zone's arrow is shown; four frames after the player has left it
// shrinks away.
#include <cstdint>

#include "platform/engine/Component.h"

class Arrow3dProc;
class BoxCollider;

class ColliderStatusCheck : public Component {
    SHINDO7_COMPONENT(ColliderStatusCheck)
  public:
    static constexpr const char* PLAYER_TAG = "PlayerYajirusiCollider";
    static constexpr int32_t HIT_OUT_FRAME = 4;

    Arrow3dProc* m_arrow = nullptr;
    bool m_isActive = false;
    int32_t m_hitCounter = 0;

    void Init();
    // Whether the player's detection collider overlapped this zone at the last trigger check.
    bool IsPlayerInside() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_isActive", m_isActive);
        v("m_hitCounter", m_hitCounter);
    }

  protected:
    void Awake() override;
    void OnEnable() override { Init(); }
    void OnDisable() override { Init(); }
    void Update() override;

  private:
    BoxCollider* m_collider = nullptr;
};
