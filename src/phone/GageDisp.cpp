#include "phone/GageDisp.h"

#include <algorithm>
#include <cmath>

#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void GageDisp::Awake() {
    Object& o = GetObject();
    m_slider = o.RequireChildComponent<Slider>("Slider");
    m_perText = o.RequireChildComponent<Text>("PerText");
    m_text = o.FindChild("Text") ? o.RequireChildComponent<Text>("Text") : nullptr;
    // A gauge only shows progress; a finger must not move it.
    m_slider->m_interactable = false;
    UpdatePerText();
}

std::string GageDisp::GetPerText(float per) {
    // A NaN from a caller's division must not reach the label as garbage.
    const float v = std::isfinite(per) ? std::clamp(per, 0.0f, 100.0f) : 0.0f;
    return std::to_string(static_cast<int>(v)) + "%";
}

void GageDisp::SetValue(float per) {
    m_slider->SetValue(std::isfinite(per) ? per : 0.0f);
    UpdatePerText();
}

void GageDisp::UpdatePerText() {
    if (m_slider == nullptr) return;
    PhoneUiUtil::SetText(m_perText, GetPerText(m_slider->GetValue()));
}
