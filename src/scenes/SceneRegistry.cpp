#include "scenes/SceneRegistry.h"

#include "elevator/ElMainProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "util/Util.h"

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

}  // namespace

const std::vector<std::string>& SceneRegistry::GetGameSceneNames() {
    static const std::vector<std::string> names = {"title",    "gamestart", "player_input",
                                                   "office",   "ZN_Novel",  "ending_novel",
                                                   "end_roll", "Result"};
    return names;
}

void SceneRegistry::RegisterAll(World& world) {
    world.RegisterScene("ZN_Novel", BuildElevatorScene);
    // A scene or a screen that failed to build is not played without its broken part: the
    // player goes back to the title, and "continue" resumes from the last save. The title
    // itself, or the loader that would go there, has nowhere safer to go.
    world.SetOnBuildFailed([&world](const std::string& resource) {
        if (resource == "scenes/title" || resource == CommonSceneLoader::RESOURCE) return;
        if (Object* o = world.FindWithTag(CommonSceneLoader::TAG);
            o != nullptr && o->GetComponent<CommonSceneLoader>() != nullptr) {
            return;  // already on the way somewhere
        }
        world.ReportError(resource + ": could not be built; going back to the title");
        Util::CreateSceneLoader(CommonSceneLoader::SCENE::TITLE, false);
    });
}

bool SceneRegistry::Load(World& world, const std::string& name, std::string& message) {
    if (world.LoadScene(name)) return true;
    message = "no scene " + name + " (scenes of this build:";
    for (const std::string& known : world.GetSceneNames()) message += " " + known;
    message += ")";
    return false;
}
