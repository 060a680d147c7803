#pragma once
#include "platform/engine/Math.h"

// The screen in pixels and its safe area, and the mapping between pixels and the 720 x 1280
// portrait layout space (scaled to fit, letterboxed, centred).
class Screen {
  public:
    static constexpr float kLayoutWidth = 720.0f;
    static constexpr float kLayoutHeight = 1280.0f;

    void SetSize(float widthPx, float heightPx);
    void SetSafeArea(const Rect& safeAreaPx) { safeArea_ = safeAreaPx; }
    float GetWidth() const { return width_; }
    float GetHeight() const { return height_; }
    const Rect& GetSafeArea() const { return safeArea_; }

    float GetLayoutScale() const;
    Vec2 ScreenToLayout(Vec2 px) const;
    Vec2 LayoutToScreen(Vec2 layout) const;

  private:
    float width_ = kLayoutWidth, height_ = kLayoutHeight;
    Rect safeArea_{0, 0, kLayoutWidth, kLayoutHeight};
};
