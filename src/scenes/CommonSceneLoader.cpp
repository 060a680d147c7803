#include "scenes/CommonSceneLoader.h"

std::string CommonSceneLoader::GetSceneName(SCENE scene) {
    switch (scene) {
        case SCENE::GAME_START: return "gamestart";
        case SCENE::MY_ROOM: return "player_input";
        case SCENE::OFFICE: return "office";
        case SCENE::ELEVATOR: return "ZN_Novel";
        case SCENE::ENDING: return "ending_novel";
        case SCENE::END_ROLL: return "end_roll";
        case SCENE::END_RESULT: return "Result";
        default: return "title";
    }
}
