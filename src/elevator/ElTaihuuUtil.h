#pragma once
// The typhoon episode's counters: when it arrives and when the flood in the shaft is over.
// The turn check applies these rules; the counters live in the run record.
#include <cstdint>

#include "platform/debug/EnumNames.h"

class ElTaihuuUtil {
  public:
    // Stage of the typhoon, kept in the run record for the save; no rule reads it back.
    enum class TAIHUU_STATUS : int32_t {
        NONE = 0,
        SMALL = 1,
        SMALL_BANDOU_CALL = 2,
        BIG = 3,
        BIG_FLOOD = 4,
        BIG_SHIKANO_KAIWA = 5,
        CLEAR = 6,
    };

    static constexpr int32_t TAIHUU_COME_NUM = 3;
    static constexpr int32_t TAIHUU_END_NUM = 9;

    // Once a turn: both counters below.
    static void AddTaihuuParamNum();
    // After Bandou's warning call, until the typhoon arrives: 0 or 1 a turn.
    static void AddTaihuuComeCount();
    // From the flood on: 1 a turn.
    static void AddTaihuuEndCount();
    static bool IsTaihuuCome();
    // The flood ends after more than 7, 8 or 9 counted turns, decided afresh at each check.
    static bool IsTaihuuEnd();
    static void SetTaihuuStatus(TAIHUU_STATUS status);
    static TAIHUU_STATUS GetTaihuuStatus();
};

SHINDO7_ENUM_NAMES(ElTaihuuUtil::TAIHUU_STATUS, "NONE", "SMALL", "SMALL_BANDOU_CALL", "BIG",
                   "BIG_FLOOD", "BIG_SHIKANO_KAIWA", "CLEAR");
