#pragma once
// The numbers of the story scenes the elevator plays, as the scenario sheets label them
// ("opening_NN", "etc_NN", ...), named after what happens in them.
#include <cstdint>

namespace StoryScene {
// The opening series (NOVEL_TYPE::OPENING): the elevator's main line.
namespace Opening {
inline constexpr int32_t FIRST_MINUTES = 8;         // awake in the dark cabin
inline constexpr int32_t FIRST_MINUTES_LIGHT = 9;   // the phone's light, the body free
inline constexpr int32_t EISEI_DENWA_ADAPTER = 11;  // the satellite adapter is found
inline constexpr int32_t DENPA_IN_119_CALL_AFTER = 13;
inline constexpr int32_t HAND_RAIL_FIRST = 16;   // the hand rail looked at first
inline constexpr int32_t GET_TESURI_AFTER = 17;  // the rail in hand
inline constexpr int32_t DOOR_WORK_FIRST = 18;   // the door work begins
inline constexpr int32_t SHIKANO_SYOKAI = 19;    // Shikano behind the door
inline constexpr int32_t SHIKANO_SYOKAI_AFTER = 20;
inline constexpr int32_t DENWA_171 = 14;                 // the disaster message dial
inline constexpr int32_t SHIKANO_KAIWA_2 = 21;           // the second talk with Shikano
inline constexpr int32_t NO_ANSWER = 22;                 // nobody answers
inline constexpr int32_t TENJOU_WORK_FIRST = 23;         // the ceiling work begins
inline constexpr int32_t TENJOU_FINISH_SHIKANO_TE = 24;  // hands joined through the ceiling
inline constexpr int32_t KAKOGAWA_SYOKAI_KAIWA = 25;     // Kakogawa on the intercom
inline constexpr int32_t KAKOGAWA_SYOKAI_PANEL = 26;     // his first call answered at the panel
inline constexpr int32_t BANDOU_KAKOGAWA_AFTER = 27;     // Bandou, after Kakogawa was met
inline constexpr int32_t BANDOU_SHIKANO_AFTER = 28;      // Bandou, after Shikano was met
inline constexpr int32_t SHIKANO_KAIWA_3 = 29;  // Shikano, after the aftershock and the sister
inline constexpr int32_t SISTER_SHIKANO_3_AFTER = 30;  // the sister, after Shikano's third talk
inline constexpr int32_t SHIKANO_SISTER_AFTER = 31;    // Shikano, after the sister's call
inline constexpr int32_t BANDOU_SHIKANO_3_AFTER = 32;  // Bandou, after Shikano's third talk
inline constexpr int32_t TYAKUSIN_ANSWERED = 33;       // a call answered
inline constexpr int32_t TAIHUU_00 = 34;               // the typhoon's news
inline constexpr int32_t TAIHUU_COME = 35;             // the typhoon arrives
inline constexpr int32_t FLOOD_START = 36;             // the water comes in
inline constexpr int32_t FLOOD_START_2 = 37;
inline constexpr int32_t FLOOD_START_3 = 38;
inline constexpr int32_t TAIHUU_FLOOD_SHIKANO = 39;  // Shikano in the flood
inline constexpr int32_t TAIHUU_END = 40;
inline constexpr int32_t TAIHUU_END_SHIKANO = 41;
inline constexpr int32_t KAJI_START = 42;  // the fire
inline constexpr int32_t KAJI_START_SHIKANO = 43;
inline constexpr int32_t MOTHER_DEATH_CALL = 44;        // the sister's call about the mother
inline constexpr int32_t MOTHER_DEATH_AFTER_CALL = 45;  // after the line goes dead
inline constexpr int32_t MOTHER_DEATH_SHIKANO = 46;
inline constexpr int32_t AMANO_ZATUDAN_CALL = 47;     // Amano's call for a chat
inline constexpr int32_t KAKOGAWA_RIDATU_KAIWA = 48;  // Kakogawa means to leave
inline constexpr int32_t KAKOGAWA_RIDATU = 49;        // Kakogawa leaves
inline constexpr int32_t SHIKANO_DEATH_KAIWA = 50;
inline constexpr int32_t SHIKANO_DEATH = 51;  // Shikano's last words
inline constexpr int32_t BATTERY_ZERO = 52;   // the phone dies
inline constexpr int32_t BATTERY_ZERO_AFTER = 53;
inline constexpr int32_t KYUUJO_COME = 54;   // the rescue comes
inline constexpr int32_t YUME_NO_NAKA = 61;  // the dream
inline constexpr int32_t YUME_NO_NAKA_SHIKANO = 62;
inline constexpr int32_t GAME_OVER = 66;
inline constexpr int32_t BATTERY_DOWN = 68;
inline constexpr int32_t QWAKE_AFTER_SHIKANO_KAIWA = 69;  // after the great aftershock
inline constexpr int32_t QWAKE_AFTER_SHIKANO = 70;
}  // namespace Opening
// The other series.
namespace Etc {
inline constexpr int32_t SAKEBU = 0;                  // a shout
inline constexpr int32_t DENWA_119_SYOKAI_AFTER = 1;  // after the first 119 call
inline constexpr int32_t SISTER_SYOKAI = 2;           // the sister's first call
inline constexpr int32_t AMANO_SYOKAI = 3;            // Amano's first call
inline constexpr int32_t MOTHER_DEATH_AFTER_SISTER = 4;
inline constexpr int32_t KAKOGAWA_ZATUDAN_START = 5;
inline constexpr int32_t KAKOGAWA_ZATUDAN = 6;
}  // namespace Etc
namespace Tutorial {
inline constexpr int32_t SISTER_AND_AMANO = 14;
inline constexpr int32_t QWAKE = 18;
inline constexpr int32_t ROOM_COLD = 19;
inline constexpr int32_t ACTION_LIST = 20;
// The movement tutorial before the quake: the scenes that end asking the player to look round,
// to walk with the cross keys, and to crouch.
inline constexpr int32_t MOVE_LOOK = 21;
inline constexpr int32_t MOVE_WALK = 22;
inline constexpr int32_t MOVE_CROUCH = 23;
}  // namespace Tutorial
// NOVEL_TYPE::DENWA_119
inline constexpr int32_t DENWA_119_SYOKAI = 0;   // the first 119 call
inline constexpr int32_t DENWA_119_SUCCESE = 1;  // the call gets through
inline constexpr int32_t DENWA_119_SUCCESE_AFTER = 2;
inline constexpr int32_t KAJI_SPRINKLER = 3;  // NOVEL_TYPE::KAJI, Shikano's or Kakogawa's
}  // namespace StoryScene
