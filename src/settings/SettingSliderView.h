#pragma once
// The look of a settings slider: its "Fill" bar fills up to the value and its "Handle" sits at
// the value, both following the Slider on the same object every frame.
#include "platform/engine/Component.h"

class Image;
class RectTransform;
class Slider;

class SettingSliderView : public Component {
    SHINDO7_COMPONENT(SettingSliderView)
  public:
    // How far along the slider its value lies, 0 at the minimum and 1 at the maximum.
    float GetFraction() const;

  protected:
    void Awake() override;
    void Update() override;

  private:
    Slider* slider_ = nullptr;
    Image* fill_ = nullptr;
    RectTransform* handle_ = nullptr;
    void Refresh();
};
