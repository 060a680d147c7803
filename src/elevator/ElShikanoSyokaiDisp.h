#pragma once
// The door is pried open a hand's width: the camera looks through the gap, the player steps up
// to it and finds Shikano under the rubble outside, then crouches to talk with her.
#include "elevator/ElEventParent.h"

class ElShikanoSyokaiDisp : public ElEventParent {
    SHINDO7_COMPONENT(ElShikanoSyokaiDisp)
  public:
    static constexpr int32_t NOVEL_SORT_ORDER = 20;

  protected:
    void Update() override;

  private:
    // Turns the camera by (0, y) each frame; true on the last of `frames` frames.
    bool TurnFor(float y, int32_t frames);
};
