#pragma once
// The dying phone: its empty-battery icon blinks once a second with a short buzz, until the
// last beat of the heart monitor sound leaves it on for good.
#include <cstdint>

#include "platform/engine/Component.h"

class Object;

class ElBatteryZeroDisp : public Component {
    SHINDO7_COMPONENT(ElBatteryZeroDisp)
  public:
    static constexpr const char* RESOURCE = "prefab/elevator/BatteryZeroDispCanvas";
    static constexpr int32_t BLINK_FRAME = 60;

    Object* m_icon = nullptr;  // a child, lives with this object
    int32_t m_counter = 0;
    bool m_isFinish = false;

    void SetFinish();
    bool IsIconShown() const;

  protected:
    void Awake() override;
    void Update() override;
};
