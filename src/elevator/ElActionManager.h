#pragma once
// The elevator's action dispatcher. For now this holds only the vocabulary that the turn rules
// and the outcome rules share with it: the action kinds, the result of a call or talk check and
// the consumable chosen for an item use. The dispatcher's step machine joins these later.
#include <cstdint>
#include <string>

#include "util/EnumNames.h"

class ElActionManager {
public:
    // Everything that can sit in the dispatcher's one pending slot.
    enum class ACTION_KIND : int32_t {
        NONE = 0,
        QWAKE_SYOKAI02 = 1,
        SAKEBU_BTN = 2,
        ELEVATOR_PANEL = 3,
        ELEVATOR_DOOR = 4,
        REST = 5,
        ITEM_USE = 6,
        SAKEBU_TUTORIAL = 7,
        SUMAHO_OPEN_TUTORIAL = 8,
        SUMAHO_GAMEN_TUTORIAL = 9,
        DENWA_CALL = 10,
        DENWA_119_SYOKAI_AFTER = 11,
        EISEI_DENWA_ADAPTER = 12,
        DENPA_IN_119_CALL_AFTER = 13,
        CALL_119_SUCCESE_AFTER = 14,
        ENABLE_SISTER_AND_AMANO_TUTORIAL = 15,
        HAND_RAIL = 16,
        GET_TESURI_AFTER_NOVEL = 17,
        DOOR_KOJIAKE_SHIKANO_SYOKAI = 18,
        SELECT_SHIKANO = 19,
        SELECT_KAKOGAWA = 20,
        TENJOU_PANEL = 21,
        TENJOU_FINISH_SHIKANO_TE_TUNATGU = 22,
        KEHAI_DISP = 23,
        KAKOGAWA_SYOKAI_KAIWA = 24,
        TAIHUU_00_NOVEL = 25,
        TAIHUU_BANDOU_CALL = 26,
        TAIHUU_COME_NOVEL = 27,
        TAIHUU_FLOOD_START = 28,
        TAIHUU_END = 29,
        KAJI_START = 30,
        MOTHER_DEATH_CALL = 31,
        KAKOGAWA_ZATUDAN_START = 32,
        AMANO_ZATUDAN_CALL = 33,
        QWAKE = 34,
        QWAKE_RESULT = 35,
        KAKOGAWA_RIDATU_KAIWA = 36,
        SHIKANO_DEATH_KAIWA = 37,
        BATTERY_ZERO = 38,
        ACTION_NONE_END = 39,
        KYUUJO_COME = 40,
        YUME_NO_NAKA_NOVEL = 41,
        ROOM_COLD_TUTORIAL = 42,
        GAME_OVER = 43,
        SUMAHO_SHORTCUT_TUTORIAL = 44,
        BATTERY_DOWN_EVENT = 45,
        QWAKE_AFTER_SHIKANO_KAIWA = 46,
    };

    // The label that means "play no scene": the call ends with its tone alone.
    static constexpr const char* NOVEL_NONE_LAVEL = "ノベルは無し";

    // Whether a call or talk got through, and the scene it plays.
    struct DENWA_RESULT_DATA {
        bool isSuccese = false;
        std::string novelLavel = NOVEL_NONE_LAVEL;
        bool operator==(const DENWA_RESULT_DATA&) const = default;
    };

    // The consumable chosen on the item screen: its unique number (-1: none) and whether it
    // is used sparingly (one unit) or lavishly (several at once).
    struct ITEM_USE_DATA {
        int32_t m_uniqueId = -1;
        bool m_isSetuyaku = false;
        bool operator==(const ITEM_USE_DATA&) const = default;
    };
};

SHINDO7_ENUM_NAMES(ElActionManager::ACTION_KIND, "NONE", "QWAKE_SYOKAI02", "SAKEBU_BTN", "ELEVATOR_PANEL",
                   "ELEVATOR_DOOR", "REST", "ITEM_USE", "SAKEBU_TUTORIAL", "SUMAHO_OPEN_TUTORIAL",
                   "SUMAHO_GAMEN_TUTORIAL", "DENWA_CALL", "DENWA_119_SYOKAI_AFTER", "EISEI_DENWA_ADAPTER",
                   "DENPA_IN_119_CALL_AFTER", "CALL_119_SUCCESE_AFTER", "ENABLE_SISTER_AND_AMANO_TUTORIAL",
                   "HAND_RAIL", "GET_TESURI_AFTER_NOVEL", "DOOR_KOJIAKE_SHIKANO_SYOKAI", "SELECT_SHIKANO",
                   "SELECT_KAKOGAWA", "TENJOU_PANEL", "TENJOU_FINISH_SHIKANO_TE_TUNATGU", "KEHAI_DISP",
                   "KAKOGAWA_SYOKAI_KAIWA", "TAIHUU_00_NOVEL", "TAIHUU_BANDOU_CALL", "TAIHUU_COME_NOVEL",
                   "TAIHUU_FLOOD_START", "TAIHUU_END", "KAJI_START", "MOTHER_DEATH_CALL",
                   "KAKOGAWA_ZATUDAN_START", "AMANO_ZATUDAN_CALL", "QWAKE", "QWAKE_RESULT",
                   "KAKOGAWA_RIDATU_KAIWA", "SHIKANO_DEATH_KAIWA", "BATTERY_ZERO", "ACTION_NONE_END",
                   "KYUUJO_COME", "YUME_NO_NAKA_NOVEL", "ROOM_COLD_TUTORIAL", "GAME_OVER",
                   "SUMAHO_SHORTCUT_TUTORIAL", "BATTERY_DOWN_EVENT", "QWAKE_AFTER_SHIKANO_KAIWA");
