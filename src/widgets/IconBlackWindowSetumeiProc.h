#pragma once
#include <cstdint>

#include "util/EnumNames.h"

class IconBlackWindowSetumeiProc {
public:
    // The status icons that explain themselves in a balloon, laid out three by three.
    enum class ICON_TYPE : int32_t {
        LIFE = 0,
        HUNGER = 1,
        WATER = 2,
        ENERGY = 3,
        SPIRIT = 4,
        CLEAN = 5,
        DAY_TIME = 6,
        ROOM = 7,
        PLAYER = 8,
    };
};

SHINDO7_ENUM_NAMES(IconBlackWindowSetumeiProc::ICON_TYPE, "LIFE", "HUNGER", "WATER", "ENERGY",
                   "SPIRIT", "CLEAN", "DAY_TIME", "ROOM", "PLAYER");
