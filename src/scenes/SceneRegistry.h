#pragma once
// Every engine scene of the game, each assembled by one builder in one place: the layout it is
// drawn from, the drivers on its top object and the links between them. Start-up registers
// them all; nothing else in the game registers scenes.
#include <string>

class World;

class SceneRegistry {
  public:
    // Where the game starts when no scene is asked for.
    static constexpr const char* DEFAULT_SCENE = "title";

    // Registers the component classes of the scenes' layouts (safe to call more than once).
    static void RegisterComponents();
    // Registers the builder of every scene of this build with the world.
    static void RegisterAll(World& world);

    // Loads a scene by name, or explains why it cannot: an unknown name is an error that lists
    // the scenes that exist. False (with `message`) when nothing was loaded.
    static bool Load(World& world, const std::string& name, std::string& message);
};
