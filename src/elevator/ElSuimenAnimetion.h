#pragma once
// The flood's water surface: two planes drift slowly along their depth and leapfrog each other,
// so the water seems to flow without end.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Object;

class ElSuimenAnimetion : public Component {
    SHINDO7_COMPONENT(ElSuimenAnimetion)
  public:
    static constexpr float MOVE_NUM = 0.002f;

    std::vector<Object*> m_planes;  // the children, owned by this object's tree
    std::vector<Vec3> m_startPositions;
    int32_t m_nFrontIndex = 0;
    bool m_isSkipFrame = true;
    int32_t m_nFrameCounter = 0;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};
