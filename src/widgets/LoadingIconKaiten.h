#pragma once
// Marks the loading icon; its turning is an animation of the resource itself.
#include "platform/engine/Component.h"

class LoadingIconKaiten : public Component {
    SHINDO7_COMPONENT(LoadingIconKaiten)
};
