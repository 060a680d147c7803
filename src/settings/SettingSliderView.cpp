/*
 * Copies the slider's position to the bar and handle by polling, in Awake and then on every
 * Update, so it needs no change callback.
 */
#include "settings/SettingSliderView.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void SettingSliderView::Awake() {
    Object& o = GetObject();
    slider_ = o.GetComponent<Slider>();
    if (slider_ == nullptr) {
        throw LayoutError(o.GetSourceFile(), o.GetPath(),
                          "a SettingSliderView needs a Slider on its object");
    }
    fill_ = o.RequireChildComponent<Image>("Fill");
    handle_ = o.RequireChildComponent<RectTransform>("Handle");
    Refresh();
}

// A slider from 1 to 15 at 8 gives (8 - 1) / 14 = 0.5. An empty range gives 0 and avoids dividing
// by zero.
float SettingSliderView::GetFraction() const {
    const float span = slider_->m_max - slider_->m_min;
    if (span == 0.0f) return 0.0f;
    return std::clamp((slider_->GetValue() - slider_->m_min) / span, 0.0f, 1.0f);
}

void SettingSliderView::Update() {
    Refresh();
}

void SettingSliderView::Refresh() {
    const float t = GetFraction();
    fill_->m_fillAmount = t;
    handle_->m_anchorMin.x = t;
    handle_->m_anchorMax.x = t;
}
