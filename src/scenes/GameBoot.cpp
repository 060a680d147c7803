#include "scenes/GameBoot.h"

#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/ItemSkillDebugCalls.h"
#include "data/ItemSkillMaster.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "data/TmpData.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "sound/SoundManager.h"
#include "util/UtilDebugCalls.h"
#include "widgets/WidgetComponents.h"
#include "widgets/WidgetDebugCalls.h"

void GameBoot::RegisterComponents() {
    RegisterEngineComponents();
    ComponentRegistry::Register<GameData>();
    ComponentRegistry::Register<ItemData>();
    ComponentRegistry::Register<SkillGameData>();
    ComponentRegistry::Register<TmpData>();
    ComponentRegistry::Register<SettingData>();
    ComponentRegistry::Register<EtcSaveData>();
    RegisterWidgetComponents();
}

Object* GameBoot::CreateGameDataObject(World& world) {
    if (Object* existing = world.FindWithTag("GameData")) return existing;
    Object* o = world.CreateObject("GameData");
    o->SetTag("GameData");
    o->AddComponent<GameData>();
    o->AddComponent<ItemData>();
    o->AddComponent<SkillGameData>();
    o->AddComponent<TmpData>();
    o->AddComponent<SettingData>();
    o->AddComponent<EtcSaveData>();
    world.DontDestroyOnLoad(o);
    return o;
}

void GameBoot::Boot(World& world, const GameBootOptions& options) {
    // Saves go to files in the data folder; without one (tests, throwaway runs) they stay in
    // memory. The files are read when the game first asks for a key.
    if (!options.dataDir.empty()) SaveStore::Install(std::make_unique<JsonFileSaveStore>(options.dataDir));
    RegisterComponents();
    RegisterFoundationDebugCalls();
    RegisterItemSkillDebugCalls();
    RegisterWidgetDebugCalls();
    // Item and skill tables come before the data object, whose components start with them; a
    // broken one is reported with its file, record and field, and nothing of it is used.
    {
        std::vector<std::string> itemSkillErrors;
        if (!ItemSkillMaster::LoadMasterTables(world.GetResources().GetAssetsDir(), itemSkillErrors)) {
            for (const std::string& e : itemSkillErrors) world.ReportError(e);
        }
    }
    CreateGameDataObject(world);
    SoundManager::InstallButtonSound(world);
}
