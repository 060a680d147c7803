#include "scenes/GameBoot.h"

#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/ItemSkillDebugCalls.h"
#include "data/ItemSkillMaster.h"
#include "data/ParamInputData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "data/StoryDataBoot.h"
#include "data/TetyouData.h"
#include "data/TmpData.h"
#include "data/ZnNovelReadedData.h"
#include "definitions/WordStrings.h"
#include "elevator/ElActionData.h"
#include "elevator/ElActionResultProc.h"
#include "elevator/ElMainProc.h"
#include "elevator/ElRulesDebugCalls.h"
#include "elevator/ElevatorViewBoot.h"
#include "novel/NovelSettingCanvas.h"
#include "novel/TutorialDispProc.h"
#include "novel/ZnNovelDisp.h"
#include "novel/ZnNovelMain.h"
#include "phone/PhoneScreensBoot.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "platform/vn/VnEngine.h"
#include "platform/vn/VnLibrary.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/SceneRegistry.h"
#include "scenes/WayInDebugRecords.h"
#include "settings/SettingsBoot.h"
#include "sound/SoundManager.h"
#include "util/GameContext.h"
#include "util/Util.h"
#include "util/UtilDebugCalls.h"
#include "util/WebLinks.h"
#include "widgets/CommonDaysTitleCanvas.h"
#include "widgets/SaveFailNotice.h"
#include "widgets/WidgetComponents.h"
#include "widgets/WidgetDebugCalls.h"

void GameBoot::RegisterComponents() {
    RegisterEngineComponents();
    SceneRegistry::RegisterComponents();
    ComponentRegistry::Register<GameData>();
    ComponentRegistry::Register<ItemData>();
    ComponentRegistry::Register<SkillGameData>();
    ComponentRegistry::Register<TetyouData>();
    ComponentRegistry::Register<PeopleData>();
    ComponentRegistry::Register<ScenarioData>();
    ComponentRegistry::Register<ParamInputData>();
    ComponentRegistry::Register<TmpData>();
    ComponentRegistry::Register<SettingData>();
    ComponentRegistry::Register<EtcSaveData>();
    RegisterWidgetComponents();
    ComponentRegistry::Register<ZnNovelReadedData>();
    ComponentRegistry::Register<VnEngineComponent>();
    ComponentRegistry::Register<ZnNovelMain>();
    ComponentRegistry::Register<ZnNovelDisp>();
    ComponentRegistry::Register<NovelSettingCanvas>();
    ComponentRegistry::Register<TutorialDispProc>();
    RegisterPhoneScreensComponents();
    RegisterSettingsComponents();
    RegisterElevatorViewComponents();
    ComponentRegistry::Register<ElActionData>();
    ComponentRegistry::Register<ElActionResultProc>();
    ComponentRegistry::Register<CommonSceneLoader>();
    ComponentRegistry::Register<CommonDaysTitleCanvas>();
}

GameContext& GameBoot::EnsureContext(World& world) {
    if (dynamic_cast<GameContext*>(world.GetContext()) == nullptr)
        world.SetContext(std::make_unique<GameContext>());
    return static_cast<GameContext&>(*world.GetContext());
}

Object* GameBoot::CreateGameDataObject(World& world) {
    EnsureContext(world);
    if (Object* existing = world.FindWithTag("GameData")) return existing;
    Object* o = world.CreateObject("GameData");
    o->SetTag("GameData");
    o->AddComponent<GameData>();
    o->AddComponent<ItemData>();
    o->AddComponent<SkillGameData>();
    o->AddComponent<TetyouData>();
    o->AddComponent<PeopleData>();
    o->AddComponent<ScenarioData>();
    o->AddComponent<TmpData>();
    o->AddComponent<SettingData>();
    o->AddComponent<EtcSaveData>();
    o->AddComponent<ZnNovelReadedData>();
    world.DontDestroyOnLoad(o);
    return o;
}

const std::vector<std::string>& GameBoot::GetMasterTableErrors() {
    static const std::vector<std::string> none;
    const GameContext* c = Util::GetGameContext();
    return c != nullptr ? c->masterTableErrors : none;
}

void GameBoot::Boot(World& world, const GameBootOptions& options) {
    GameContext& context = EnsureContext(world);
    context.masterTableErrors.clear();
    // Saves go to files in the data folder; without one (tests, throwaway runs) they stay in
    // memory. The files are read when the game first asks for a key.
    if (!options.dataDir.empty())
        SaveStore::Install(std::make_unique<JsonFileSaveStore>(options.dataDir));
    RegisterComponents();
    RegisterFoundationDebugCalls();
    RegisterRulesDebugCalls();
    RegisterWordStringsDebugCalls();
    RegisterItemSkillDebugCalls();
    RegisterWidgetDebugCalls();
    RegisterStoryDataDebugCalls();
    // A broken story table is reported with its file and record; the game then runs with no
    // notebook, co-worker or quiz rows rather than with half-checked ones.
    {
        std::vector<std::string> storyErrors;
        if (!LoadStoryMasterTables(world.GetResources().GetAssetsDir(), storyErrors)) {
            for (const std::string& e : storyErrors) world.ReportError(e);
            context.masterTableErrors.insert(context.masterTableErrors.end(), storyErrors.begin(),
                                             storyErrors.end());
        }
    }
    // Every scenario sheet is parsed now; faults are reported with file and line and the sound
    // scenes still play.
    context.scenarios = VnLibrary::LoadCached(world.GetResources().GetAssetsDir());
    RegisterNovelDebugCalls();
    RegisterPhoneScreensDebugCalls();
    // Item and skill tables come before the data object, whose components start with them; a
    // broken one is reported with its file, record and field, and nothing of it is used.
    {
        std::vector<std::string> itemSkillErrors;
        if (!ItemSkillMaster::LoadMasterTables(world.GetResources().GetAssetsDir(),
                                               itemSkillErrors)) {
            for (const std::string& e : itemSkillErrors) world.ReportError(e);
            context.masterTableErrors.insert(context.masterTableErrors.end(),
                                             itemSkillErrors.begin(), itemSkillErrors.end());
        }
    }
    // The web addresses (help, review, sharing); a broken file is reported and every link stays
    // closed rather than opening a guessed address.
    {
        std::vector<std::string> linkErrors;
        if (!WebLinks::Load(world.GetResources().GetAssetsDir(), linkErrors)) {
            for (const std::string& e : linkErrors) world.ReportError(e);
        }
    }
    CreateGameDataObject(world);
    SaveFailNotice::Install(world);
    SoundManager::InstallButtonSound(world);
    // Saves reach the disk itself (not only its cache) at the end of the frame that made them.
    world.AddLateHook([] { SaveStore::Get().Flush(); });
    RegisterSaveDebugCalls();
    RegisterElevatorDebugCalls();
    SceneRegistry::RegisterAll(world);
    RegisterWayInDebugRecords();
    // The scene change and the day card in progress, for the runner's dump.
    DebugRecords::RegisterVisitable<CommonSceneLoader>("CommonSceneLoader", [] {
        World* w = Util::GetWorld();
        Object* o = w ? w->FindWithTag(CommonSceneLoader::TAG) : nullptr;
        return o ? o->GetComponent<CommonSceneLoader>() : nullptr;
    });
    DebugRecords::RegisterVisitable<CommonDaysTitleCanvas>("CommonDaysTitleCanvas", [] {
        Object* top = Util::GetGameMainObj();
        Object* o = top ? top->FindChild(CommonDaysTitleCanvas::OBJECT_NAME) : nullptr;
        return o ? o->GetComponent<CommonDaysTitleCanvas>() : nullptr;
    });
}
