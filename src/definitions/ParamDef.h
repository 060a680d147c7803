/*
 * Fixes the numbers behind the game's parameters, conditions, times, hints and difficulty levels,
 * and bundles a character, a scene category and a scene number into one comparable key. The
 * enumerators count up from 0 without gaps, so text tables such as those in WordStrings.cpp can be
 * indexed by value; reordering an enum therefore means reordering its tables and its name list as
 * well.
 */
#pragma once
// The vocabulary of the run's rules: parameters, conditions, cabin states, time slots,
// hint kinds, difficulty levels and the scene key of a story scene.
#include <array>
#include <cstdint>

#include "platform/debug/EnumNames.h"

namespace CharaDefine {
// Declared without enumerators; the fixed int32_t type is enough for NOVEL_READ_DATA to hold a
// member of it, and the full definition must use the same type.
enum class CHARA_KIND : int32_t;
}
namespace NovelDefine {
// NovelDef.h completes this enum and itself includes this header, so including it here would make
// a circle.
enum class NOVEL_TYPE : int32_t;
}

namespace ParamDefine {

class ParamDef {
  public:
    enum class PLAYER_PARAM : int32_t {
        COGNITION = 0,
        LIFE = 1,
        HUNGER = 2,
        WATER = 3,
        ENERGY = 4,
        SPIRIT = 5,
        CLEAN = 6,
        BATTERY = 7,
        NUM = 8,
    };

    // Entries stand in PLAYER_PARAM order: LIFE (1) is 80, ENERGY (4) is 15. The size is a literal
    // 8, so a new parameter means changing it along with NUM.
    static constexpr std::array<int32_t, 8> PLAYER_PARAM_MAX_NUM{100, 80, 50, 50, 15, 15, 15, 100};

    // Signed amounts: positive for easy, negative for hard and survival, with no pair for normal.
    // Against the 80 of LIFE they come to 120, 70 and 50.
    static constexpr int32_t EASY_LIFE_ADD_NUM = 40;
    static constexpr int32_t EASY_HUNGER_ADD_NUM = 30;
    static constexpr int32_t HARD_LIFE_ADD_NUM = -10;
    static constexpr int32_t HARD_HUNGER_ADD_NUM = -10;
    static constexpr int32_t SURVIVAL_LIFE_ADD_NUM = -30;
    static constexpr int32_t SURVIVAL_HUNGER_ADD_NUM = -20;

    static constexpr int32_t TURN_MAX_NUM = 10;
    static constexpr int32_t BATTERY_REMAIN_START = 70;
    static constexpr int32_t BATTERY_DOWN_COUNT_MAX = 4;
    static constexpr float ITEM_ZEITAKU_RATIO = 0.7f;
    static constexpr float ITEM_ZEITAKU_RATIO_2 = 0.7f;
    static constexpr int32_t ITEM_ZEITAKU_SPILIT_RECOVER_NUM = 1;

    enum class PLAYER_CONDITION : int32_t {
        NONE = 0,
        COLD = 1,
        INJURY = 2,
        DEPRESSION = 3,
        NUM = 4
    };

    // NUM counts NONE too, so tables indexed by this enum need five entries, the first for a
    // normal room.
    enum class ROOM_CONDITION : int32_t {
        NONE = 0,
        COLD = 1,
        DUST = 2,
        FIRE = 3,
        FLOOD = 4,
        NUM = 5
    };

    enum class TIME_KIND : int32_t { MORNING = 0, NOON = 1, NIGHT = 2 };

    // GetHintText holds one text per value, 0 to 22, in this order; a kind inserted in the middle
    // shifts the texts after it.
    enum class HINT_TEXT_KIND : int32_t {
        NONE = 0,
        QWAKE_START = 1,
        DENWA_119_CALL = 2,
        DENWA_119_CALL_KONKI = 3,
        HINT_171 = 4,
        ELEVATOR_SERCH = 5,
        HAND_RAIL_WAIT = 6,
        HAND_RAIL_GET = 7,
        DOOR_WAIT = 8,
        DOOR_OPEN = 9,
        GAREKI_FIND = 10,
        GAREKI_TEKKYO_WAIT = 11,
        RESQUE_WAIT = 12,
        FLOOD = 13,
        KAJI = 14,
        NO_PEOPLE = 15,
        DENPA_WAIT = 16,
        ZETUBOU = 17,
        LAST_WAIT = 18,
        SHIKANO_3_ITAI = 19,
        SISTER_3_ITAI_AFTER = 20,
        MOTHER_DEATH_SISTER_MORE = 21,
        SISTER_AMANO_SYOKAI_CALL = 22,
    };

    enum class GAME_LEVEL : int32_t { EASY = 0, NORMAL = 1, HARD = 2, SURVIVAL = 3, NUM = 4 };

    // The key of one story scene. NovelDef turns it into the scene's label.
    struct NOVEL_READ_DATA {
        // Empty braces give zero, as the enumerators are not visible here. For the category, zero
        // is NOVEL_TYPE::NONE.
        CharaDefine::CHARA_KIND kind{};
        NovelDefine::NOVEL_TYPE type{};
        int32_t number = 0;
        bool operator==(const NOVEL_READ_DATA&) const = default;
    };
};

}  // namespace ParamDefine

using ParamDef = ParamDefine::ParamDef;

// The strings follow the enumerators in value order, NUM included.
SHINDO7_ENUM_NAMES(ParamDef::PLAYER_PARAM, "COGNITION", "LIFE", "HUNGER", "WATER", "ENERGY",
                   "SPIRIT", "CLEAN", "BATTERY", "NUM");
SHINDO7_ENUM_NAMES(ParamDef::PLAYER_CONDITION, "NONE", "COLD", "INJURY", "DEPRESSION", "NUM");
SHINDO7_ENUM_NAMES(ParamDef::ROOM_CONDITION, "NONE", "COLD", "DUST", "FIRE", "FLOOD", "NUM");
SHINDO7_ENUM_NAMES(ParamDef::TIME_KIND, "MORNING", "NOON", "NIGHT");
SHINDO7_ENUM_NAMES(ParamDef::HINT_TEXT_KIND, "NONE", "QWAKE_START", "DENWA_119_CALL",
                   "DENWA_119_CALL_KONKI", "HINT_171", "ELEVATOR_SERCH", "HAND_RAIL_WAIT",
                   "HAND_RAIL_GET", "DOOR_WAIT", "DOOR_OPEN", "GAREKI_FIND", "GAREKI_TEKKYO_WAIT",
                   "RESQUE_WAIT", "FLOOD", "KAJI", "NO_PEOPLE", "DENPA_WAIT", "ZETUBOU",
                   "LAST_WAIT", "SHIKANO_3_ITAI", "SISTER_3_ITAI_AFTER", "MOTHER_DEATH_SISTER_MORE",
                   "SISTER_AMANO_SYOKAI_CALL");
SHINDO7_ENUM_NAMES(ParamDef::GAME_LEVEL, "EASY", "NORMAL", "HARD", "SURVIVAL", "NUM");
