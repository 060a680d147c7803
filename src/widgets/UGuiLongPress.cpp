/*
 * Turns a button's press and release into repeated callbacks: the press sets the first deadline,
 * Update fires when it is reached and sets the next, and release or disabling stops it.
 */
#include "widgets/UGuiLongPress.h"

#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"

void UGuiLongPress::LoadLayout(LayoutReader& r) {
    r.Read("interval", intervalAction);
    r.Read("callEventFirstPress", callEventFirstPress);
    // A repeat of 0 seconds would fire every frame without end.
    if (!(intervalAction > 0)) r.Fail("field \"interval\" must be above 0 seconds");
    r.Finish();
}

void UGuiLongPress::Awake() {
    Button* b = GetObject().GetComponent<Button>();
    if (b == nullptr) return;
    // The button may outlive this component, so its handlers hold a handle and check it on each
    // use.
    const Ref<UGuiLongPress> self = GetRefAs<UGuiLongPress>();
    b->AddOnDown([self] {
        if (auto* p = self.Get()) p->OnPointerDown({});
    });
    b->AddOnUp([self] {
        if (auto* p = self.Get()) p->OnPointerUp({});
    });
}

double UGuiLongPress::Now() {
    World* w = Util::GetWorld();
    return w ? w->GetTime().GetTime() : 0.0;
}

void UGuiLongPress::Fire() {
    // Runs over a copy, since a callback may add another and reallocate the vector.
    const auto callbacks = onLongPress_;
    for (const auto& cb : callbacks) cb();
}

void UGuiLongPress::OnPointerDown(const PointerEvent&) {
    pressed_ = true;
    if (callEventFirstPress) Fire();
    nextTime = Now() + intervalAction;
}

void UGuiLongPress::OnPointerUp(const PointerEvent&) {
    pressed_ = false;
}

void UGuiLongPress::Update() {
    if (!pressed_) return;
    if (Now() >= nextTime) {
        Fire();
        // Counted from now, so a late frame gives one call and no burst: interval 0.2, due at 1.0,
        // fired at 1.5, next at 1.7.
        nextTime = Now() + intervalAction;
    }
}
