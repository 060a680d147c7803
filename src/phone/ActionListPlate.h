#pragma once
#include <cstdint>

#include "definitions/CharaDef.h"
#include "util/EnumNames.h"

// One plate of the action list. The kinds are also the indices of the action arrays of the run
// record, so they are declared here for everything that reads those arrays.
class ActionListPlate {
public:
    enum class ACTION_LIST_KIND : int32_t {
        NONE = 0,
        DENWA_IMOUTO = 1,
        DENWA_BANDOU = 2,
        DENWA_AMANO = 3,
        KAIWA_SHIKANO = 4,
        KAIWA_KAKOGAWA = 5,
        ACTION_TOTTE = 6,
        ACTION_DOOR = 7,
        ACTION_GAREKI = 8,
        NUM = 9,
    };

    // The person an action reaches; NONE for the work actions.
    static CharaDefine::CHARA_KIND ConvActionToCharaKind(ACTION_LIST_KIND kind);
};

SHINDO7_ENUM_NAMES(ActionListPlate::ACTION_LIST_KIND, "NONE", "DENWA_IMOUTO", "DENWA_BANDOU",
                   "DENWA_AMANO", "KAIWA_SHIKANO", "KAIWA_KAKOGAWA", "ACTION_TOTTE", "ACTION_DOOR",
                   "ACTION_GAREKI");
