#pragma once
// The component CameraStableAspect (named for the screen ratio it keeps).
// Sizes an orthographic camera so that its design area (1280 x 1920 units by default) stays
// visible on any screen shape: taller screens keep the full width, wider ones the full height.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CameraStableAspect : public Component {
    SHINDO7_COMPONENT(CameraStableAspect)
  public:
    enum class BaseType : int32_t { Both = 0, Width = 1, Height = 2 };

    BaseType _baseType = BaseType::Both;
    float _baseWidth = 1280;
    float _baseHeight = 1920;
    float _pixelPerUnit = 100;
    bool _isAlwaysUpdate = false;
    float _currentAspect = 0;
    // What the camera is given: half the visible height in world units.
    float _orthographicSize = 0;

    void LoadLayout(LayoutReader& reader) override;
    void UpdateOrthographicSize();
    // aspect = screen height / width. A base size of 0 or less falls back to the defaults.
    static float CalcOrthographicSize(float aspect, BaseType baseType, float baseWidth,
                                      float baseHeight, float pixelPerUnit);

  protected:
    void Awake() override { UpdateOrthographicSize(); }
    void Update() override {
        if (_isAlwaysUpdate) UpdateOrthographicSize();
    }
};

SHINDO7_ENUM_NAMES(CameraStableAspect::BaseType, "Both", "Width", "Height");
