#pragma once
// A small percentage gauge (the skill plates' progress): a slider and its "n%" label.
#include <string>

#include "platform/engine/Component.h"

class Slider;
class Text;

class GageDisp : public Component {
    SHINDO7_COMPONENT(GageDisp)
  public:
    Text* m_perText = nullptr;
    Slider* m_slider = nullptr;
    Text* m_text = nullptr;

    void SetValue(float per);
    void UpdatePerText();
    // The label for a slider value: the whole percent, never below 0 or above 100.
    static std::string GetPerText(float per);

  protected:
    void Awake() override;
    void OnEnable() override { UpdatePerText(); }
};
