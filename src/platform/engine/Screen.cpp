/*
 * Fits the fixed layout space into the screen with one scale for both axes.
 */
#include "platform/engine/Screen.h"

#include <algorithm>

// Resets the safe area to the whole screen, so SetSafeArea has to come afterwards. The minimum of
// 1 keeps the scale above zero.
void Screen::SetSize(float widthPx, float heightPx) {
    width_ = std::max(1.0f, widthPx);
    height_ = std::max(1.0f, heightPx);
    safeArea_ = {0, 0, width_, height_};
}

float Screen::GetLayoutScale() const {
    return std::min(width_ / kLayoutWidth, height_ / kLayoutHeight);
}

Vec2 Screen::ScreenToLayout(Vec2 px) const {
    const float s = GetLayoutScale();
    const float ox = (width_ - kLayoutWidth * s) / 2;
    const float oy = (height_ - kLayoutHeight * s) / 2;
    return {(px.x - ox) / s, (px.y - oy) / s};
}

Vec2 Screen::LayoutToScreen(Vec2 layout) const {
    const float s = GetLayoutScale();
    const float ox = (width_ - kLayoutWidth * s) / 2;
    const float oy = (height_ - kLayoutHeight * s) / 2;
    return {layout.x * s + ox, layout.y * s + oy};
}
