#pragma once
#include <cstdint>

#include "util/EnumNames.h"

class TetyouCanvasProc {
public:
    enum class DISP_TYPE : int32_t { WORD = 0, JINBUTU = 1 };
};

SHINDO7_ENUM_NAMES(TetyouCanvasProc::DISP_TYPE, "WORD", "JINBUTU");
