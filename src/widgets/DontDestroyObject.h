#pragma once
// Keeps a single object alive across scene loads: the first object with its tag stays, a copy
// that a later scene brings along is destroyed at once.
#include "platform/engine/Component.h"

class DontDestroyObject : public Component {
    SHINDO7_COMPONENT(DontDestroyObject)
  protected:
    void Awake() override;
};
