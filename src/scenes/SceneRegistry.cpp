#include "scenes/SceneRegistry.h"

#include "elevator/ElMainProc.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/ConfirmContenueCanvas.h"
#include "scenes/EndResultProc.h"
#include "scenes/EndRoll.h"
#include "scenes/EndingMainProc.h"
#include "scenes/EndingScenes.h"
#include "scenes/GameLevelSetting.h"
#include "scenes/GameStartSettingProc.h"
#include "scenes/MyRoomInputNameProc.h"
#include "scenes/MyRoomInputParamProc.h"
#include "scenes/MyRoomMainProc.h"
#include "scenes/OfficeCanvasProc.h"
#include "scenes/OfficeMainProc.h"
#include "scenes/OfficeMyItemList.h"
#include "scenes/OfficePeopleSelectManager.h"
#include "scenes/OfficeSelectShainList.h"
#include "scenes/ResultAlphabettDisp.h"
#include "scenes/TitleLogoDisp.h"
#include "scenes/TitleMainMenu.h"
#include "scenes/TitleMainProc.h"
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

// A scene that is its layout alone: the driver sits on the layout's top object and binds its
// children itself (title, new-game setup, the player's room). A missing or broken layout is
// reported with its file.
void BuildLayoutOnlyScene(World& world, const char* name) {
    world.BuildLayoutScene(name);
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

void SceneRegistry::RegisterComponents() {
    ComponentRegistry::Register<TitleMainProc>();
    ComponentRegistry::Register<TitleLogoDisp>();
    ComponentRegistry::Register<TitleMainMenu>();
    ComponentRegistry::Register<ConfirmContenueCanvas>();
    ComponentRegistry::Register<GameLevelSetting>();
    ComponentRegistry::Register<GameStartSettingProc>();
    ComponentRegistry::Register<MyRoomInputNameProc>();
    ComponentRegistry::Register<MyRoomInputParamProc>();
    ComponentRegistry::Register<MyRoomMainProc>();
    ComponentRegistry::Register<OfficeCanvasProc>();
    ComponentRegistry::Register<OfficePeopleSelectManager>();
    ComponentRegistry::Register<OfficeSelectShainList>();
    ComponentRegistry::Register<OfficeMyItemList>();
    ComponentRegistry::Register<OfficeMainProc>();
    ComponentRegistry::Register<ResultAlphabettDisp>();
    ComponentRegistry::Register<EndingMainProc>();
    ComponentRegistry::Register<EndRoll>();
    ComponentRegistry::Register<EndResultProc>();
}

void SceneRegistry::RegisterAll(World& world) {
    RegisterComponents();
    // In the order a run meets them.
    world.RegisterScene("title", [](World& w) { BuildLayoutOnlyScene(w, "title"); });
    world.RegisterScene("gamestart", [](World& w) { BuildLayoutOnlyScene(w, "gamestart"); });
    world.RegisterScene("player_input", [](World& w) { BuildLayoutOnlyScene(w, "player_input"); });

    RegisterOfficeDebugRecords();
    world.RegisterScene(OfficeMainProc::SCENE_NAME, [](World& w) { BuildOfficeScene(w); });

    world.RegisterScene("ZN_Novel", BuildElevatorScene);

    RegisterEndingDebugRecords();
    world.RegisterScene("ending_novel", BuildEndingNovelScene);
    world.RegisterScene("end_roll", BuildEndRollScene);
    world.RegisterScene("Result", BuildResultScene);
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
