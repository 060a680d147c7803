#pragma once
// The phone dies: the blinking empty battery with its scene, the light going out, the cabin
// back to plain darkness, and the scene that follows.
#include "elevator/ElEventParent.h"
#include "platform/engine/Ref.h"

class ElBatteryZeroDisp;

class ElBatteryZeroSyokaiDisp : public ElEventParent {
    SHINDO7_COMPONENT(ElBatteryZeroSyokaiDisp)
  public:
    Ref<Object> m_disp;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    ElBatteryZeroDisp* Disp() const;
};
