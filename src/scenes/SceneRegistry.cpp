#include "scenes/SceneRegistry.h"

#include "elevator/ElMainProc.h"
#include "platform/engine/World.h"
#include "scenes/OfficeMainProc.h"
#include "scenes/EndingScenes.h"

namespace {

// The elevator: the cabin's layout, and on its top object the turn loop (driver, dispatcher,
// schedule, phone). Without the layout (a trimmed assets folder) the turn loop runs alone.
void BuildElevatorScene(World& world) {
    if (!world.GetResources().Exists("scenes/ZN_Novel.json")) {
        BuildElevatorSceneTop(world);
        return;
    }
    if (!world.BuildLayoutScene("ZN_Novel")) return;
    EquipElevatorLayoutTop(world);
}

// The ending's stories, the credits and the result: each its layout and, on its top object, its
// driver.
void BuildEndingNovelScene(World& world) {
    if (world.BuildLayoutScene("ending_novel")) EquipEndingNovelTop(world);
}
void BuildEndRollScene(World& world) {
    if (world.BuildLayoutScene("end_roll")) EquipEndRollTop(world);
}
void BuildResultScene(World& world) {
    if (world.BuildLayoutScene("Result")) EquipResultTop(world);
}

}  // namespace

const std::vector<std::string>& SceneRegistry::GetGameSceneNames() {
    static const std::vector<std::string> names = {"title",    "gamestart", "player_input",
                                                   "office",   "ZN_Novel",  "ending_novel",
                                                   "end_roll", "Result"};
    return names;
}

void SceneRegistry::RegisterAll(World& world) {
    world.RegisterScene("ZN_Novel", BuildElevatorScene);
    RegisterOfficeComponents();
    world.RegisterScene(OfficeMainProc::SCENE_NAME, [](World& w) { BuildOfficeScene(w); });
    RegisterEndingSceneParts();
    world.RegisterScene("ending_novel", BuildEndingNovelScene);
    world.RegisterScene("end_roll", BuildEndRollScene);
    world.RegisterScene("Result", BuildResultScene);
}

bool SceneRegistry::Load(World& world, const std::string& name, std::string& message) {
    if (world.LoadScene(name)) return true;
    message = "no scene " + name + " (scenes of this build:";
    for (const std::string& known : world.GetSceneNames()) message += " " + known;
    message += ")";
    return false;
}
