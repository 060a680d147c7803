#pragma once
// The game's own context in the world: everything that lasts exactly one application run of
// the game. A new World starts with a new one, so nothing of a previous game (or a previous
// test) is left in it.
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/World.h"
#include "platform/vn/VnLibrary.h"
#include "util/WebLinks.h"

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

    // The scenario sheets the novel players of this game play (parsed at start-up).
    std::shared_ptr<const VnLibrary> scenarios;
    // The web addresses of this build (read at start-up; empty: every link stays closed).
    WebLinks::Settings webLinks;
    // Faults of the master tables found at start-up, each naming its file and record.
    std::vector<std::string> masterTableErrors;

    // State that a part of the game above this layer keeps for the run (the debug calls' open
    // widgets, for instance), by its type: made empty on first use, gone with the world.
    template <class T>
    T& Slot() {
        std::shared_ptr<void>& p = slots_[std::type_index(typeid(T))];
        if (p == nullptr) p = std::make_shared<T>();
        return *static_cast<T*>(p.get());
    }

  private:
    std::unordered_map<std::type_index, std::shared_ptr<void>> slots_;
};
