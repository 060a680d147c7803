#pragma once
#include <cstdint>
#include <string>

#include "util/EnumNames.h"

class CommonSceneLoader {
public:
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

    // The engine scene loaded for a stage; anything outside 1..7 is the title.
    static std::string GetSceneName(SCENE scene);
};

SHINDO7_ENUM_NAMES(CommonSceneLoader::SCENE, "TITLE", "GAME_START", "MY_ROOM", "OFFICE", "ELEVATOR",
                   "ENDING", "END_ROLL", "END_RESULT");
