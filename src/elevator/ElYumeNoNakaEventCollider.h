#pragma once
// A trigger zone of the dream corridor carrying an event number (1 quake, 2 voices, 3 finish):
// the player stepping in hands the number to the dream driver, once.
#include <cstdint>

#include "platform/engine/Component.h"

class ElYumeNoNakaEventCollider : public Component {
    SHINDO7_COMPONENT(ElYumeNoNakaEventCollider)
  public:
    int32_t m_event = 0;
    void LoadLayout(LayoutReader& reader) override;

  protected:
    void Update() override;
};
