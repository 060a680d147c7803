#pragma once
// Sits on a camera of a scene whose first child carries the camera's light, and sets that
// light's intensity from the player's brightness step each time the camera is switched on.
// A camera that follows the player is lit in proportion to the step; a fixed camera (a close
// view of the hand rail, the door...) changes only a little with it, so a bright step does not
// wash its prepared view out.
#include <string_view>

#include "platform/engine/Component.h"

class Light;
class World;

class CameraSetting : public Component {
    SHINDO7_COMPONENT(CameraSetting)
  public:
    static constexpr float DEFAULT_BRIGHTNESS = 0.65f;
    // A number at or above this asks for the player's stored brightness.
    static constexpr float SETTING_BRIGHTNESS_NUM = 99.0f;
    static constexpr float USE_SETTING_NUM = 100.0f;
    static constexpr float FIXED_CAMERA_RATE = 0.1f;
    static constexpr float FIXED_CAMERA_BASE = 0.9f;

    bool isFixedCamera = false;

    void LoadLayout(LayoutReader& reader) override;
    void SetUpBrightness(float num);
    // The light's intensity for a brightness ratio.
    static float GetIntensity(float ratio, bool isFixedCamera);
    // Relights every camera of the world that is on now, after the player changed the step.
    static void SetUpBrightnessAll(World& world);

  protected:
    void OnEnable() override;

  private:
    Light* GetLight() const;
};
