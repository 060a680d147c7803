#pragma once
// The fire episode's counter: after Kakogawa's small talk the fire draws nearer turn by turn.
#include <cstdint>

class ElKajiUtil {
  public:
    static constexpr int32_t KAJI_COME_NUM = 10;

    // Once a turn, after Kakogawa's small talk and until the fire starts: +1 on a check at 70.
    static void AddKajiComeNum();
    static bool IsKajiStart();
};
