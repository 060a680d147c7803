/*
 * Works out an orthographic camera size from the screen's shape and a design area read from the
 * layout. The calculation runs on Awake and, with alwaysUpdate set, is offered again in each
 * Update but skipped while the aspect is unchanged.
 */
#include "widgets/CameraStableRatio.h"

#include <cmath>

#include "platform/engine/Layout.h"
#include "platform/engine/World.h"

void CameraStableAspect::LoadLayout(LayoutReader& r) {
    int type = static_cast<int>(_baseType);
    // The order of the names must match the numbers of BaseType, since the choice is read as an
    // int.
    r.ReadChoice("baseType", {"Both", "Width", "Height"}, type);
    _baseType = static_cast<BaseType>(type);
    r.Read("baseWidth", _baseWidth);
    r.Read("baseHeight", _baseHeight);
    r.Read("pixelPerUnit", _pixelPerUnit);
    r.Read("alwaysUpdate", _isAlwaysUpdate);
    if (_baseWidth <= 0 || _baseHeight <= 0 || _pixelPerUnit <= 0) {
        r.Fail("baseWidth, baseHeight and pixelPerUnit must be above 0");
    }
    r.Finish();
}

float CameraStableAspect::CalcOrthographicSize(float aspect, BaseType baseType, float baseWidth,
                                               float baseHeight, float pixelPerUnit) {
    if (baseWidth <= 0) baseWidth = 1280;
    if (baseHeight <= 0) baseHeight = 1920;
    if (pixelPerUnit <= 0) pixelPerUnit = 100;
    float size = baseHeight / pixelPerUnit * 0.5f;
    // With the defaults, size is 9.6 and base 1.5. An aspect of 2 gives 9.6 * 2 / 1.5 = 12.8,
    // which keeps the width at 12.8 units. At 1.2, Both stays at 9.6 while Width shrinks to 7.68.
    if (baseType != BaseType::Height) {
        const float base = baseHeight / baseWidth;
        if (baseType == BaseType::Width || aspect >= base) size = size * aspect / base;
    }
    return size;
}

void CameraStableAspect::UpdateOrthographicSize() {
    const Screen& s = GetWorld().GetScreen();
    const float aspect = s.GetHeight() / s.GetWidth();
    if (std::fabs(aspect - _currentAspect) < 1e-5f) return;
    _currentAspect = aspect;
    _orthographicSize =
        CalcOrthographicSize(aspect, _baseType, _baseWidth, _baseHeight, _pixelPerUnit);
}
