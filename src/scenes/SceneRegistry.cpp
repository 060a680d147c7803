#include "scenes/SceneRegistry.h"

#include "elevator/ElMainProc.h"
#include "platform/engine/World.h"
#include "scenes/ConfirmContenueCanvas.h"
#include "scenes/TitleLogoDisp.h"
#include "scenes/TitleMainMenu.h"
#include "scenes/TitleMainProc.h"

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

// The title: everything is in its layout, the driver on the top object and the menu, logo and
// screens under it, each binding its own children.
void BuildTitleScene(World& world) {
    if (!world.GetResources().Exists("scenes/title.json")) {
        world.ReportError("scenes/title.json: the title's layout is missing");
        return;
    }
    world.BuildLayoutScene("title");
}

}  // namespace

const std::vector<std::string>& SceneRegistry::GetGameSceneNames() {
    static const std::vector<std::string> names = {"title",    "gamestart", "player_input",
                                                   "office",   "ZN_Novel",  "ending_novel",
                                                   "end_roll", "Result"};
    return names;
}

void SceneRegistry::RegisterAll(World& world) {
    ComponentRegistry::Register<TitleMainProc>();
    ComponentRegistry::Register<TitleLogoDisp>();
    ComponentRegistry::Register<TitleMainMenu>();
    ComponentRegistry::Register<ConfirmContenueCanvas>();
    world.RegisterScene("title", BuildTitleScene);
    world.RegisterScene("ZN_Novel", BuildElevatorScene);
}

bool SceneRegistry::Load(World& world, const std::string& name, std::string& message) {
    if (world.LoadScene(name)) return true;
    message = "no scene " + name + " (scenes of this build:";
    for (const std::string& known : world.GetSceneNames()) message += " " + known;
    message += ")";
    return false;
}
