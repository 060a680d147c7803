#pragma once
// The shaft floods: three scenes, with the view turning down to the water rising at the
// player's feet and back up between them.
#include "elevator/ElEventParent.h"

class ElFloodStartDisp : public ElEventParent {
    SHINDO7_COMPONENT(ElFloodStartDisp)
  protected:
    void Start() override;
    void Update() override;
};
