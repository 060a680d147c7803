/*
 * Turns a brightness ratio into the intensity of the light on the object's first child, both when
 * the component is enabled and when a whole world is relit. Both paths pass USE_SETTING_NUM, which
 * makes SetUpBrightness read the stored ratio, so a new step must be in the settings record before
 * SetUpBrightnessAll runs.
 */
#include "settings/CameraSetting.h"

#include <algorithm>
#include <cmath>

#include "data/SettingData.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"
#include "util/Util.h"

namespace {
// An inactive object ends the walk for its whole branch; a camera below it reads the stored step
// in OnEnable instead.
void Relight(Object& o) {
    if (!o.IsActiveInHierarchy()) return;
    for (const auto& c : o.GetComponents()) {
        if (auto* s = dynamic_cast<CameraSetting*>(c.get());
            s != nullptr && s->IsActiveAndEnabled()) {
            s->SetUpBrightness(CameraSetting::USE_SETTING_NUM);
        }
    }
    for (size_t i = 0; i < o.GetChildCount(); ++i) Relight(*o.GetChild(i));
}
}  // namespace

void CameraSetting::LoadLayout(LayoutReader& reader) {
    reader.Read("isFixedCamera", isFixedCamera);
    reader.Finish();
}

void CameraSetting::OnEnable() {
    SetUpBrightness(USE_SETTING_NUM);
}

Light* CameraSetting::GetLight() const {
    const Object& o = GetObject();
    if (o.GetChildCount() == 0) return nullptr;
    return o.GetChild(0)->GetComponent<Light>();
}

// At ratio 0.5 a fixed camera gets 0.5 * 0.1 + 0.9 = 0.95, any other 0.5 * 0.65 = 0.325.
float CameraSetting::GetIntensity(float ratio, bool fixed) {
    return fixed ? ratio * FIXED_CAMERA_RATE + FIXED_CAMERA_BASE : ratio * DEFAULT_BRIGHTNESS;
}

void CameraSetting::SetUpBrightness(float num) {
    Light* light = GetLight();
    if (light == nullptr) return;
    if (!std::isfinite(num)) return;
    if (num >= SETTING_BRIGHTNESS_NUM) {
        const SettingData* s = Util::GetSettingData();
        // Without the settings record the cabin is lit as at the default step.
        num = s != nullptr ? s->GetDispBrightnessRatio() : 1.0f;
    }
    // A light never goes below dark, whatever number it is given.
    light->m_intensity = std::max(0.0f, GetIntensity(num, isFixedCamera));
}

void CameraSetting::SetUpBrightnessAll(World& world) {
    for (size_t i = 0; i < world.GetRootCount(); ++i) Relight(*world.GetRoot(i));
}
