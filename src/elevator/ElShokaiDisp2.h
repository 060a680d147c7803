#pragma once
// The first minutes after the quake: a scene in the dark, then the phone lights up in the
// player's hand and the second scene plays with the cabin to look around in.
#include "elevator/ElEventParent.h"

class ElShokaiDisp2 : public ElEventParent {
    SHINDO7_COMPONENT(ElShokaiDisp2)
  protected:
    void Start() override;
    void Update() override;
};
