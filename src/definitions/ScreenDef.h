#pragma once
// Enumerations that the records and the message catalogue share with the screens and scenes:
// they live here, below both, and each screen class names its own with an alias.
#include <cstdint>

#include "platform/debug/EnumNames.h"

class ScreenDef {
  public:
    // The phone's action list (ScreenDef::ACTION_LIST_KIND).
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
    // The action list's page (ScreenDef::ACTION_DISP_TYPE).
    enum class ACTION_DISP_TYPE : int32_t { ACTION_LIST = 0, ACTION_DENWA = 1 };
    // The item screen's page (ScreenDef::ITEM_DISP_TYPE).
    enum class ITEM_DISP_TYPE : int32_t { TYPE_CONSU = 0, TYPE_FIXED = 1, TYPE_BUY_LIST = 2 };
    // The notebook's page (ScreenDef::TETYOU_DISP_TYPE).
    enum class TETYOU_DISP_TYPE : int32_t { WORD = 0, JINBUTU = 1 };
    // A person's fate in the notebook (ScreenDef::ANPI_KIND).
    enum class ANPI_KIND : int32_t { HUMEI = 0, SEIZON = 1, SIBOU = 2 };
    // The explained icons (ScreenDef::ICON_TYPE).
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
    // The game's scenes in the order a run meets them (ScreenDef::SCENE).
    enum class SCENE : int32_t {
        TITLE = 0,
        GAME_START = 1,
        MY_ROOM = 2,
        OFFICE = 3,
        ELEVATOR = 4,
        ENDING = 5,
        END_ROLL = 6,
        END_RESULT = 7,
    };
};

SHINDO7_ENUM_NAMES(ScreenDef::ACTION_LIST_KIND, "NONE", "DENWA_IMOUTO", "DENWA_BANDOU",
                   "DENWA_AMANO", "KAIWA_SHIKANO", "KAIWA_KAKOGAWA", "ACTION_TOTTE", "ACTION_DOOR",
                   "ACTION_GAREKI", "NUM");
SHINDO7_ENUM_NAMES(ScreenDef::ACTION_DISP_TYPE, "ACTION_LIST", "ACTION_DENWA");
SHINDO7_ENUM_NAMES(ScreenDef::ITEM_DISP_TYPE, "TYPE_CONSU", "TYPE_FIXED", "TYPE_BUY_LIST");
SHINDO7_ENUM_NAMES(ScreenDef::TETYOU_DISP_TYPE, "WORD", "JINBUTU");
SHINDO7_ENUM_NAMES(ScreenDef::ANPI_KIND, "HUMEI", "SEIZON", "SIBOU");
SHINDO7_ENUM_NAMES(ScreenDef::ICON_TYPE, "LIFE", "HUNGER", "WATER", "ENERGY", "SPIRIT", "CLEAN",
                   "DAY_TIME", "ROOM", "PLAYER");
SHINDO7_ENUM_NAMES(ScreenDef::SCENE, "TITLE", "GAME_START", "MY_ROOM", "OFFICE", "ELEVATOR",
                   "ENDING", "END_ROLL", "END_RESULT");
