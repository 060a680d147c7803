/*
 * Turns the screen's safe rectangle into top and bottom strips in layout units and leaves them in
 * TmpData, where the bars read them at Start.
 */
#include "widgets/SafeAreaCanvas.h"

#include <algorithm>

#include "data/TmpData.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "util/Util.h"

SafeAreaCanvas::Insets SafeAreaCanvas::CalcInsets(const Screen& screen) {
    const Rect& safe = screen.GetSafeArea();
    // Safe-area rectangles are in pixels with y down, like the rest of the engine.
    const float topEdge = screen.ScreenToLayout({safe.x, safe.y}).y;
    const float bottomEdge = screen.ScreenToLayout({safe.x, safe.y + safe.h}).y;
    Insets in;
    // An edge inside the letterbox converts to a negative y: -20, for example, clamps to a strip
    // of 0.
    in.top = std::clamp(topEdge, 0.0f, Screen::kLayoutHeight);
    in.bottom = std::clamp(Screen::kLayoutHeight - bottomEdge, 0.0f, Screen::kLayoutHeight);
    return in;
}

void SafeAreaCanvas::Awake() {
    TmpData* tmp = Util::GetTmpData();
    if (tmp == nullptr) return;
    const Insets in = CalcInsets(GetWorld().GetScreen());
    tmp->SetTopSafeArea(in.top);
    tmp->SetBottomSafeArea(in.bottom);
}
