#pragma once
// Endless breathing of an object's scale around the scale it had when it started: 0.002 a
// frame, up to 0.1 either side.
#include "platform/engine/Component.h"

class CommonFuwafuwa : public Component {
    SHINDO7_COMPONENT(CommonFuwafuwa)
  public:
    static constexpr float MOVE_NUM_MAX = 0.1f;
    static constexpr float ADD_NUM = 0.002f;

    float m_nPos = 0;  // base scale
    bool m_bUp = true;
    bool m_bEnable = true;
    bool m_isInputYpos = false;

    // Disabling puts the object back at its base scale; enabling again starts going down.
    void SetEnable(bool enable);

  protected:
    void Update() override;

  private:
    void CaptureBase();
};
