#pragma once
#include <cstdint>

#include "util/EnumNames.h"

class ActionListProc {
public:
    // Which tab the action list shows: the list of actions or the dialer.
    enum class ACTION_DISP_TYPE : int32_t { ACTION_LIST = 0, ACTION_DENWA = 1 };
    enum class RESULT : int32_t {
        NONE = 0,
        DAYAL = 1,
        KAIWA = 2,
        SAGYOU_TOTTE = 3,
        SAGYOU_DOOR = 4,
        SAGYOU_GAREKI = 5,
    };
};

SHINDO7_ENUM_NAMES(ActionListProc::ACTION_DISP_TYPE, "ACTION_LIST", "ACTION_DENWA");
SHINDO7_ENUM_NAMES(ActionListProc::RESULT, "NONE", "DAYAL", "KAIWA", "SAGYOU_TOTTE", "SAGYOU_DOOR",
                   "SAGYOU_GAREKI");
