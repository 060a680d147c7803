#include "scenes/GameBoot.h"

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/SkillGameData.h"
#include "data/TmpData.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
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
    world.DontDestroyOnLoad(o);
    return o;
}

void GameBoot::Boot(World& world, const GameBootOptions& options) {
    (void)options;
    RegisterComponents();
    RegisterFoundationDebugCalls();
    RegisterWidgetDebugCalls();
    CreateGameDataObject(world);
    SoundManager::InstallButtonSound(world);
}
