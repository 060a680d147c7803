#include "settings/SettingVolumeProc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "sound/SoundManager.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using ST = SoundManager::SOUCE_TYPE;
// Slider i sets the volume of this channel (the second music layer follows the music).
constexpr ST kSliderChannel[SettingVolumeProc::SLIDER_NUM] = {ST::BGM, ST::SE, ST::VOICE};
constexpr const char* kSliderPath[SettingVolumeProc::SLIDER_NUM] = {
    "Window/BgmSlider", "Window/SeSlider", "Window/VoiceSlider"};
constexpr const char* kNumTextPath[SettingVolumeProc::SLIDER_NUM] = {
    "Window/BgmNum", "Window/SeNum", "Window/VoiceNum"};
}  // namespace

float SettingVolumeProc::GetVolumeNum(float sliderValue) {
    if (!std::isfinite(sliderValue)) return 0.0f;
    // The slider reports whole steps as floats; the tenth added keeps a step that arrives a hair
    // below its number on that step.
    const float lifted = sliderValue + 0.1f;
    if (lifted < 0.0f) return VOLUME_TABLE[0];
    if (lifted >= static_cast<float>(VOLUME_TABLE.size())) return 1.0f;
    return VOLUME_TABLE[static_cast<size_t>(lifted)];
}

int32_t SettingVolumeProc::GetSliderNum(float volume) {
    if (!std::isfinite(volume)) return 0;
    return std::clamp(static_cast<int32_t>(volume * 10.0f), 0, SLIDER_MAX_VALUE);
}

SoundManager* SettingVolumeProc::Sound() {
    if (SoundManager* s = m_soundManager.Get()) return s;
    SoundManager* s = SoundManager::Get();
    if (s != nullptr) m_soundManager = s->GetRefAs<SoundManager>();
    return s;
}

void SettingVolumeProc::Awake() {
    Object& o = GetObject();
    m_scale = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    for (int32_t i = 0; i < SLIDER_NUM; ++i) {
        m_slider[i] = o.RequireChildComponent<Slider>(kSliderPath[i]);
        m_NumText[i] = o.RequireChildComponent<Text>(kNumTextPath[i]);
        m_slider[i]->m_min = 0;
        m_slider[i]->m_max = static_cast<float>(SLIDER_MAX_VALUE);
        m_slider[i]->m_wholeNumbers = true;
    }
    using P = SettingVolumeProc;
    PhoneUiUtil::Bind<P>(o, "Window/ResetBtn", this, [](P& p) { p.OnTouchReset(); });
    PhoneUiUtil::Bind<P>(o, "Window/CloseBtn", this, [](P& p) { p.OnTouchClose(); });
    const SoundManager* s = Sound();
    for (int32_t i = 0; i < SLIDER_NUM; ++i) {
        m_slider[i]->SetValue(
            static_cast<float>(s != nullptr ? GetSliderNum(s->GetVolume(kSliderChannel[i])) : 0));
    }
    // Bound after the sliders were set, so setting them up is not taken for the player's change.
    const Ref<P> me = GetRefAs<P>();
    for (Slider* sl : m_slider) {
        sl->AddOnValueChanged([me](float) {
            if (P* p = me.Get()) p->OnTouchSlider();
        });
    }
    RefreshTexts();
    m_step = STEP::DISP_WAIT;
}

void SettingVolumeProc::Start() {
    // Opened once the window's animator has bound its canvas (its Awake runs after this one).
    m_scale->SetDispStart(true);
}

void SettingVolumeProc::RefreshTexts() {
    for (int32_t i = 0; i < SLIDER_NUM; ++i) {
        PhoneUiUtil::SetText(m_NumText[i],
                             std::to_string(static_cast<int32_t>(m_slider[i]->GetValue())));
    }
}

void SettingVolumeProc::ApplyVolumes() {
    SoundManager* s = Sound();
    if (s == nullptr) return;
    for (int32_t i = 0; i < SLIDER_NUM; ++i) {
        const float v = GetVolumeNum(m_slider[i]->GetValue());
        s->SetVolume(kSliderChannel[i], v);
        if (kSliderChannel[i] == ST::BGM) s->SetVolume(ST::BGM_2, v);
    }
    s->SettingVolumeToBgmUpdate();
}

void SettingVolumeProc::OnTouchSlider() {
    if (m_step != STEP::IDLE) return;
    RefreshTexts();
    ApplyVolumes();
}

void SettingVolumeProc::OnTouchReset() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    for (int32_t i = 0; i < SLIDER_NUM; ++i)
        m_slider[i]->SetValue(static_cast<float>(RESET_SLIDER_VALUE[i]));
    // A slider already at its reset step reports no change, yet the volume it stands for may
    // differ from the one stored: the reset volumes are applied in any case.
    RefreshTexts();
    ApplyVolumes();
}

void SettingVolumeProc::OnTouchClose() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    ApplyVolumes();
    if (const SoundManager* s = Sound()) s->SaveVolume();
    m_scale->SetDispEnd();
    m_step = STEP::HIDE_WAIT;
}

void SettingVolumeProc::DestryObj() {
    GetObject().Destroy();
}

void SettingVolumeProc::Update() {
    switch (m_step) {
        case STEP::DISP_WAIT:
            if (m_scale->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::HIDE_WAIT:
            if (m_scale->IsFinish()) m_step = STEP::FINISH;
            break;
        default:
            break;
    }
}
