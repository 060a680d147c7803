#pragma once
// The display brightness window: a slider of fifteen steps and three dark grey sample patches.
// The player raises the brightness until the darkest patches can just be told apart; the cabin's
// lights follow the chosen step (CameraSetting).
#include <array>
#include <cstdint>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonWindowScaleDisp;
class Image;
class Slider;
class Text;

class DisplayBrightnessSettingProc : public Component {
    SHINDO7_COMPONENT(DisplayBrightnessSettingProc)
  public:
    enum class STEP : int32_t { DISP_START = 0, IDLE = 1, DISP_END = 2, DONE = 3 };
    static constexpr const char* RESOURCE = "prefab/setting/DisplayBrightnessSettingCanvas";
    static constexpr const char* OBJECT_NAME = "DisplayBrightnessSettingCanvas";
    static constexpr int32_t SLIDER_MAX_VALUE = 15;
    static constexpr int32_t SLIDER_MIN_VALUE = 1;
    static constexpr float IMAGE00_BRIGHT_NUM = 0.0f;
    static constexpr float IMAGE01_BRIGHT_NUM = 0.0471f;
    static constexpr float IMAGE02_BRIGHT_NUM = 0.4622f;
    static constexpr float ADD_BRIGHT_NUM = 0.0065f;
    static constexpr int32_t IMAGE_NUM = 3;

    CommonWindowScaleDisp* m_backGround = nullptr;
    Slider* m_slider = nullptr;
    std::array<Image*, IMAGE_NUM> m_Images{};
    Text* m_CloseBtnText = nullptr;
    STEP m_step = STEP::DISP_START;

    // The grey level of a sample patch at a slider value. It may fall below 0 at the lowest
    // steps; the patch then shows black.
    static float GetPatchGrey(int32_t patch, float sliderValue);

    void OnChangeSlider();
    void OnTouchCloseBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();
    void CloseBtnTextChange(const std::string& text);

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ColorPatches();
};

SHINDO7_ENUM_NAMES(DisplayBrightnessSettingProc::STEP, "DISP_START", "IDLE", "DISP_END", "DONE");
