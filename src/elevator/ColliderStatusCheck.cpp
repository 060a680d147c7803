/*
 * Polls the world's trigger overlaps on each Update and shows or hides the zone's child arrow.
 * m_isActive remembers what was last asked for, so Update calls Enable only on a change, and
 * m_hitCounter counts the updates in a row without the player.
 */
#include "elevator/ColliderStatusCheck.h"

#include "elevator/Arrow3dProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"

void ColliderStatusCheck::Awake() {
    m_arrow = GetObject().RequireChildComponent<Arrow3dProc>("Arrow");
    m_collider = GetObject().GetComponent<BoxCollider>();
    if (m_collider == nullptr || !m_collider->m_isTrigger) {
        throw LayoutError(GetObject().GetSourceFile(), GetObject().GetPath(),
                          "a ColliderStatusCheck needs a trigger BoxCollider");
    }
    Init();
}

void ColliderStatusCheck::Init() {
    m_isActive = false;
    m_hitCounter = 0;
    // The pointer is null until Awake has found the arrow, and Init may also be reached from the
    // enable and disable hooks.
    if (m_arrow != nullptr) m_arrow->Enable(false);
}

bool ColliderStatusCheck::IsPlayerInside() const {
    for (const auto& [trigger, body] : GetWorld().GetTriggerOverlaps()) {
        if (trigger.Get() != m_collider) continue;
        const Component* b = body.Get();
        if (b != nullptr && b->GetObject().GetTag() == PLAYER_TAG) return true;
    }
    return false;
}

void ColliderStatusCheck::Update() {
    if (IsPlayerInside()) {
        m_hitCounter = 0;
        if (!m_isActive) {
            m_isActive = true;
            m_arrow->Enable(true);
        }
        return;
    }
    if (!m_isActive) return;
    ++m_hitCounter;
    // Four missed updates are tolerated and the fifth hides the arrow; a return before that resets
    // the count.
    if (m_hitCounter > HIT_OUT_FRAME) {
        m_isActive = false;
        m_hitCounter = 0;
        m_arrow->Enable(false);
    }
}
