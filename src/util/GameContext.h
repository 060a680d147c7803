#pragma once
// The game's own context in the world: everything that lasts exactly one application run of
// the game. A new World starts with a new one, so nothing of a previous game (or a previous
// test) is left in it.
#include "platform/engine/World.h"

class GameContext : public WorldContext {
  public:
    // State of the application run that belongs to no scene.
    struct AppRun {
        // The maker's logo and the caution screen have been shown at a title of this run.
        bool isTitleRestart = false;
        // The review request has been shown at a title of this run.
        bool isReviewYudo = false;
    };
    AppRun appRun;
};
