/*
 * Tracks whether a component is active and calls OnEnable and OnDisable only when that state
 * really changes. The hooks wait until RunAwake has run, and the last state reported is remembered
 * so that they alternate.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

World& Component::GetWorld() const {
    return owner_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored first because the refresh reads it.
    enabled_ = enabled;
    RefreshEnabledState();
}

bool Component::IsAlive() const {
    return !removed_ && owner_ != nullptr && owner_->IsAlive();
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && IsAlive() && owner_->IsActiveInHierarchy();
}

void Component::LoadLayout(LayoutReader& reader) {
    reader.Finish();
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    Awake();
}

void Component::RefreshEnabledState() {
    if (!awoken_) return;
    const bool want = IsActiveAndEnabled();
    if (want && !enabledNotified_) {
        // Set before the hook, so a refresh from inside OnEnable does not call it again.
        enabledNotified_ = true;
        OnEnable();
    } else if (!want && enabledNotified_) {
        enabledNotified_ = false;
        OnDisable();
    }
}
