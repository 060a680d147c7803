/*
 * Holds what the event sequences share: the lookup of the scene's top object, access to the novel
 * player, and the step and frame counters. A sequence starts a scene, polls IsNovelOver, counts
 * frames with WaitOver and moves on with NextStep.
 */
#include "elevator/ElEventParent.h"

#include "definitions/NovelDef.h"
#include "definitions/ParamDef.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "novel/ZnNovelMain.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

void ElEventParent::Awake() {
    SetUp();
}

void ElEventParent::SetUp() {
    if (Object* o = GetWorld().Find(MAIN_OBJ_NAME)) m_mainProc = o->GetRef();
    m_isDone = false;
    m_step = 0;
    m_counter = 0;
}

void ElEventParent::DestroyObj() {
    GetObject().Destroy();
}

ElevatorManager* ElEventParent::Elevator() const {
    return ElevatorManager::Get();
}
Player3DInput* ElEventParent::Input3d() const {
    return Player3DInput::Get();
}
ZnNovelMain* ElEventParent::Novel() const {
    return ZnNovelMain::Get();
}

void ElEventParent::StartOpening(int32_t number) {
    if (ZnNovelMain* n = Novel()) {
        n->StartNovel(ParamDef::NOVEL_READ_DATA{CharaDefine::CHARA_KIND::NONE,
                                                NovelDefine::NOVEL_TYPE::OPENING, number});
    }
}

bool ElEventParent::IsNovelOver() const {
    const ZnNovelMain* n = Novel();
    // With no novel player the scene counts as over, so a sequence runs on instead of waiting for
    // ever.
    return n == nullptr || !n->IsBusy();
}

// Takes n + 1 calls: WaitOver(2) answers false, false, true. Call it once per frame, since every
// wait shares m_counter.
bool ElEventParent::WaitOver(int32_t n) {
    ++m_counter;
    if (m_counter <= n) return false;
    m_counter = 0;
    return true;
}

void ElEventParent::NextStep(int32_t step) {
    m_step = step;
    m_counter = 0;
}
