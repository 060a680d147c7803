#include "scenes/GameBoot.h"

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/SkillGameData.h"
#include "data/TmpData.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/UtilDebugCalls.h"

void GameBoot::RegisterComponents() {
    RegisterEngineComponents();
    ComponentRegistry::Register<GameData>();
    ComponentRegistry::Register<ItemData>();
    ComponentRegistry::Register<SkillGameData>();
    ComponentRegistry::Register<TmpData>();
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
    CreateGameDataObject(world);
}
