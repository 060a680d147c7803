/*
 * Shows the brightness step as a slider and recolours three grey patches while it moves. Moving
 * the slider changes only the patches; the step is stored, saved and applied to the cameras'
 * lights when the close button is touched. Update unlocks the slider after the opening animation
 * and sets DONE after the closing one, which the owner polls through IsDone before calling
 * DestroyObj.
 */
#include "settings/DisplayBrightnessSettingProc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "settings/CameraSetting.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
constexpr float kPatchBase[DisplayBrightnessSettingProc::IMAGE_NUM] = {
    DisplayBrightnessSettingProc::IMAGE00_BRIGHT_NUM,
    DisplayBrightnessSettingProc::IMAGE01_BRIGHT_NUM,
    DisplayBrightnessSettingProc::IMAGE02_BRIGHT_NUM};
}  // namespace

// The base level belongs to the default step, and each step away from it adds or takes 0.0065.
// Patch 1 two steps above the default gives 2 * 0.0065 + 0.0471 = 0.0601; patch 0 one step below
// gives -0.0065, which ColorPatches clamps to 0. An unknown patch or a non-finite value gives 0.
float DisplayBrightnessSettingProc::GetPatchGrey(int32_t patch, float sliderValue) {
    if (patch < 0 || patch >= IMAGE_NUM || !std::isfinite(sliderValue)) return 0.0f;
    const int32_t step = static_cast<int32_t>(sliderValue);
    return static_cast<float>(step - SettingData::DEFALUT_BRIGHTNESS_NUM) * ADD_BRIGHT_NUM +
           kPatchBase[patch];
}

void DisplayBrightnessSettingProc::Awake() {
    Object& o = GetObject();
    m_backGround = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_slider = o.RequireChildComponent<Slider>("Window/Slider");
    for (int32_t i = 0; i < IMAGE_NUM; ++i) {
        m_Images[i] = o.RequireChildComponent<Image>("Window/Patches/Patch" + std::to_string(i));
    }
    m_CloseBtnText = o.RequireChildComponent<Text>("Window/CloseBtn/Text");
    using P = DisplayBrightnessSettingProc;
    PhoneUiUtil::Bind<P>(o, "Window/CloseBtn", this, [](P& p) { p.OnTouchCloseBtn(); });

    m_slider->m_min = static_cast<float>(SLIDER_MIN_VALUE);
    m_slider->m_max = static_cast<float>(SLIDER_MAX_VALUE);
    m_slider->m_wholeNumbers = true;
    // Locked until Update sees the opening finished, so the value cannot be dragged while the
    // window is still appearing.
    m_slider->m_interactable = false;
    const SettingData* s = Util::GetSettingData();
    m_slider->SetValue(static_cast<float>(s != nullptr ? s->GetDispBrightness()
                                                       : SettingData::DEFALUT_BRIGHTNESS_NUM));
    // The callback holds a Ref and not a raw this, so a call that comes after the component is
    // gone does nothing. It is added after the first SetValue, which is why the patches are
    // coloured directly below.
    const Ref<P> me = GetRefAs<P>();
    m_slider->AddOnValueChanged([me](float) {
        if (P* p = me.Get()) p->OnChangeSlider();
    });
    ColorPatches();
    m_step = STEP::DISP_START;
}

void DisplayBrightnessSettingProc::Start() {
    // Opened once the window's animator has bound its canvas (its Awake runs after this one).
    m_backGround->SetDispStart(true);
}

void DisplayBrightnessSettingProc::ColorPatches() {
    for (int32_t i = 0; i < IMAGE_NUM; ++i) {
        // A level below black is drawn black.
        const float g = std::clamp(GetPatchGrey(i, m_slider->GetValue()), 0.0f, 1.0f);
        m_Images[i]->m_color = Color{g, g, g, 1.0f};
    }
}

void DisplayBrightnessSettingProc::OnChangeSlider() {
    ColorPatches();
}

void DisplayBrightnessSettingProc::OnTouchCloseBtn() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    m_slider->m_interactable = false;
    if (SettingData* s = Util::GetSettingData()) {
        // The step has to be stored before SetUpBrightnessAll, which reads the ratio back from the
        // settings record and not from the slider.
        s->SetDispBrightness(static_cast<int32_t>(m_slider->GetValue()));
        // Stored now: a step chosen here is not lost when the game is closed before its next
        // save point.
        SaveManager::SaveSettingData();
    }
    // The lights on screen take the new step at once, not only when their camera is next
    // switched on.
    CameraSetting::SetUpBrightnessAll(GetWorld());
    // Hides the patches before the window closes. ColorPatches would set their alpha back to 1,
    // and the slider that triggers it was locked above.
    for (Image* i : m_Images) i->m_color.a = 0.0f;
    m_backGround->SetDispEnd();
    m_step = STEP::DISP_END;
}

void DisplayBrightnessSettingProc::CloseBtnTextChange(const std::string& text) {
    m_CloseBtnText->SetText(text);
}

void DisplayBrightnessSettingProc::DestroyObj() {
    GetObject().Destroy();
}

void DisplayBrightnessSettingProc::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_backGround->IsFinish()) {
                m_slider->m_interactable = true;
                m_step = STEP::IDLE;
            }
            break;
        case STEP::DISP_END:
            if (m_backGround->IsFinish()) m_step = STEP::DONE;
            break;
        default:
            break;
    }
}
