/*
 * Shows an explanatory balloon while an icon is held down. Awake binds the listed buttons,
 * PointerDown works out a place near the touch and creates the balloon, and PointerUp asks it to
 * fade out. m_window holds a weak reference to the latest balloon, which destroys itself, so it
 * may turn null at any time.
 */
#include "widgets/IconBlackWindowSetumeiProc.h"

#include <algorithm>

#include "definitions/WordStrings.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonBlackTextWindow.h"
#include "widgets/TouchStateManager.h"

void IconBlackWindowSetumeiProc::LoadLayout(LayoutReader& r) {
    // Optional: the icons' buttons, in ICON_TYPE order, bound to press and release here.
    if (const auto* list = r.ReadRaw("icons")) {
        if (!list->is_array() || list->size() > 9)
            r.Fail("field \"icons\" must list up to 9 child paths");
        for (const auto& p : *list) {
            if (!p.is_string()) r.Fail("field \"icons\" must list child paths");
            iconPaths_.push_back(p.get<std::string>());
        }
    }
    r.Finish();
}

void IconBlackWindowSetumeiProc::Awake() {
    const Ref<IconBlackWindowSetumeiProc> self = GetRefAs<IconBlackWindowSetumeiProc>();
    for (size_t i = 0; i < iconPaths_.size(); ++i) {
        // An empty path binds nothing but keeps its slot, so later icons still match their
        // ICON_TYPE number.
        if (iconPaths_[i].empty()) continue;
        Button* b = GetObject().RequireChildComponent<Button>(iconPaths_[i]);
        const auto num = static_cast<int32_t>(i);
        b->AddOnDown([self, num] {
            if (auto* p = self.Get()) p->PointerDown(num);
        });
        b->AddOnUp([self, num] {
            if (auto* p = self.Get()) p->PointerUp(num);
        });
    }
}

// Puts the balloon below the touch for the first six icons and above it for the last three, as y
// grows downwards. Icons in the first and last case of each group are also kept from going too far
// left or right. If the limit were 100 and the offset 50, a LIFE touch at (-150, 20) would give
// (-100, 70). An unknown number gives (0, 0).
Vec2 IconBlackWindowSetumeiProc::GetBalloonPosition(int32_t num, Vec2 local) {
    const float x = local.x, y = local.y;
    switch (static_cast<ICON_TYPE>(num)) {
        case ICON_TYPE::LIFE:
        case ICON_TYPE::ENERGY:
            return {std::max(x, -BALLOON_LIMIT_X), y + BALLOON_OFFSET_Y};
        case ICON_TYPE::HUNGER:
        case ICON_TYPE::SPIRIT:
            return {x, y + BALLOON_OFFSET_Y};
        case ICON_TYPE::WATER:
        case ICON_TYPE::CLEAN:
            return {std::min(x, BALLOON_LIMIT_X), y + BALLOON_OFFSET_Y};
        case ICON_TYPE::DAY_TIME:
            return {std::max(x, -BALLOON_LIMIT_X), y - BALLOON_OFFSET_Y};
        case ICON_TYPE::ROOM:
            return {x, y - BALLOON_OFFSET_Y};
        case ICON_TYPE::PLAYER:
            return {std::min(x, BALLOON_LIMIT_X), y - BALLOON_OFFSET_Y};
    }
    return {0, 0};
}

void IconBlackWindowSetumeiProc::PointerDown(int32_t num) {
    if (!m_enable) return;
    // A new press replaces the balloon at once, without a fade.
    if (CommonBlackTextWindow* old = m_window.Get()) old->ObjectDestroy();
    m_window.Reset();

    Vec2 local;
    if (TouchStateManager* touch = Util::GetTouchStateManager()) {
        touch->RefreshTouchState();
        const Vec2 layout =
            GetWorld().GetScreen().ScreenToLayout(touch->getTouch()._touch_position);
        const Rect rect = GetWorld().GetUi().GetWorldRect(GetObject());
        // Turns the touch into an offset from this object's centre: a touch at (300, 200) with the
        // centre at (320, 480) gives (-20, -280).
        local = layout - rect.Center();
    }
    const Vec2 pos = GetBalloonPosition(num, local);
    std::string text;
    // The range is tested before the cast; a number outside it still opens a balloon, with an
    // empty text.
    if (num >= 0 && num <= static_cast<int32_t>(ICON_TYPE::PLAYER)) {
        text = WordStrings::GetIconBlackWindowText(static_cast<ICON_TYPE>(num));
    }
    // True makes the balloon delete itself after its fade, so nothing here has to poll it.
    CommonBlackTextWindow* w = Util::CreateBlackTextWindow(text, pos.x, pos.y, true);
    if (w == nullptr) return;
    if (m_isLastLender) w->SetSortOrder(LAST_RENDER_SORT_ORDER);
    m_window = w->GetRefAs<CommonBlackTextWindow>();
}

void IconBlackWindowSetumeiProc::PointerUp(int32_t /*num*/) {
    // Any release closes the current balloon, whichever icon it came from, and m_enable is not
    // consulted, so disabling during a press does not leave the balloon open. A release during the
    // opening takes effect once that has finished.
    if (CommonBlackTextWindow* w = m_window.Get()) w->DispEnd();
}
