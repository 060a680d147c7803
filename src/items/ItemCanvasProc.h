#pragma once
#include <cstdint>

#include "util/EnumNames.h"

class ItemCanvasProc {
public:
    enum class DISP_TYPE : int32_t { TYPE_CONSU = 0, TYPE_FIXED = 1, TYPE_BUY_LIST = 2 };
};

SHINDO7_ENUM_NAMES(ItemCanvasProc::DISP_TYPE, "TYPE_CONSU", "TYPE_FIXED", "TYPE_BUY_LIST");
