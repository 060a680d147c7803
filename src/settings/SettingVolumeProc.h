#pragma once
// The sound volume window: three sliders of eleven steps (music, effects, voice). A change is
// heard at once; closing the window stores the volumes.
#include <array>
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CommonWindowScaleDisp;
class Slider;
class SoundManager;
class Text;

class SettingVolumeProc : public Component {
    SHINDO7_COMPONENT(SettingVolumeProc)
  public:
    enum class STEP : int32_t { NONE = 0, DISP_WAIT = 1, IDLE = 2, HIDE_WAIT = 3, FINISH = 4 };
    static constexpr const char* RESOURCE = "prefab/setting/VolumeSettingCanvas";
    static constexpr const char* OBJECT_NAME = "VolumeSettingCanvas";
    static constexpr int32_t SLIDER_NUM = 3;  // 0 music, 1 effects, 2 voice
    static constexpr int32_t SLIDER_MAX_VALUE = 10;
    // The volume of each slider step; the steps are heard as even, which a straight tenth is not
    // quite at the quiet end.
    static constexpr std::array<float, 10> VOLUME_TABLE{0.0f,  0.11f, 0.21f, 0.31f, 0.41f,
                                                        0.51f, 0.61f, 0.71f, 0.81f, 0.91f};
    static constexpr std::array<int32_t, SLIDER_NUM> RESET_SLIDER_VALUE{7, 10, 10};

    CommonWindowScaleDisp* m_scale = nullptr;
    std::array<Slider*, SLIDER_NUM> m_slider{};
    std::array<Text*, SLIDER_NUM> m_NumText{};
    Ref<SoundManager> m_soundManager;
    STEP m_step = STEP::NONE;

    // The volume a slider value stands for: the table entry of its step, full above step 9,
    // silence below step 0 (and for a value that is not a number).
    static float GetVolumeNum(float sliderValue);
    // The slider step that shows a stored volume.
    static int32_t GetSliderNum(float volume);

    void OnTouchSlider();
    void OnTouchReset();
    void OnTouchClose();
    bool IsDone() const { return m_step == STEP::FINISH; }
    void DestryObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    SoundManager* Sound();
    void RefreshTexts();
    void ApplyVolumes();
};

SHINDO7_ENUM_NAMES(SettingVolumeProc::STEP, "NONE", "DISP_WAIT", "IDLE", "HIDE_WAIT", "FINISH");
