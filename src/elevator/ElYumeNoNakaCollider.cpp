/*
 * Tests each frame whether the player is in the zone and, on the first hit, switches on the
 * corridor display and turns the zone off.
 */
#include "elevator/ElYumeNoNakaCollider.h"

#include "elevator/ColliderStatusCheck.h"
#include "elevator/ElevatorManager.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"

// Takes the zone as an argument so that other trigger components can use the same test. A zone
// without a BoxCollider never counts as entered.
bool ElYumeNoNakaCollider::IsPlayerIn(const Component& zone) {
    const BoxCollider* c = zone.GetObject().GetComponent<BoxCollider>();
    if (c == nullptr) return false;
    for (const auto& [trigger, body] : zone.GetWorld().GetTriggerOverlaps()) {
        const Component* b = body.Get();
        if (trigger.Get() == c && b != nullptr &&
            b->GetObject().GetTag() == ColliderStatusCheck::PLAYER_TAG)
            return true;
    }
    return false;
}

void ElYumeNoNakaCollider::Update() {
    if (!IsPlayerIn(*this)) return;
    if (ElevatorManager* e = ElevatorManager::Get()) e->SetYumeNoNakaRoukaDisp();
    GetObject().SetActive(false);
}
