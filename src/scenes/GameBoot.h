#pragma once
// Start-up of the game, shared by every program (desktop, browser, headless): registers the
// component classes for layouts and creates the persistent object that carries the run's data.
#include <string>
#include <vector>

class GameContext;
class World;
class Object;

struct GameBootOptions {
    std::string dataDir;  // where saves live; empty keeps them in memory
};

class GameBoot {
  public:
    // Registers every component class layouts may name. Safe to call more than once.
    static void RegisterComponents();
    // Gives the world the game's context unless it has one already.
    static GameContext& EnsureContext(World& world);
    // Creates the object tagged "GameData" with its data components and keeps it across scenes
    // (and the game's context, if the world has none yet).
    static Object* CreateGameDataObject(World& world);
    // Everything above, in order.
    static void Boot(World& world, const GameBootOptions& options);
    // The faults of the running game's master tables (items, skills, notebook, co-workers, quiz),
    // each naming its file and record. The game does not start on broken tables.
    static const std::vector<std::string>& GetMasterTableErrors();
};
