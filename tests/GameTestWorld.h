#pragma once
// The whole game booted on a headless world, as the scene fixtures start it: a fresh in-memory
// save store, a silent sound backend that logs every sound, and every fault the world reports
// failing the test unless the fixture expects it (IsExpectedError). Each scene's fixture loads its
// scene and adds its own reader of the story; one that needs less of the game overrides Boot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameData.h"
#include "novel/ZnNovelMain.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnEngine.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

class GameTestWorld : public ::testing::Test {
  protected:
    std::unique_ptr<World> worldPtr;
    NullAudioBackend* audio = nullptr;

    void SetUp() override {
        // The world owns its save store (in memory unless installed) and its sound backend.
        worldPtr = std::make_unique<World>();
        auto backend = std::make_unique<NullAudioBackend>(*worldPtr);
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        Boot(*worldPtr);
    }
    // How much of the game the world starts with: all of it, unless a fixture needs less.
    virtual void Boot(World& w) { GameBoot::Boot(w, {}); }
    void TearDown() override {
        for (const auto& e : worldPtr->GetErrors()) {
            if (!IsExpectedError(e)) ADD_FAILURE() << e;
        }
        worldPtr.reset();
        audio = nullptr;
    }
    // A fault the test knows the game reports (a story sheet not written yet).
    virtual bool IsExpectedError(const std::string& error) const {
        (void)error;
        return false;
    }

    World& W() { return *worldPtr; }
    GameData& Game() { return *Util::GetGameData(); }
    // The story player's engine, when a novel player is in the scene.
    VnEngine* Engine() {
        Object* o = W().FindWithTag(ZnNovelMain::TAG);
        ZnNovelMain* n = o ? o->GetComponent<ZnNovelMain>() : nullptr;
        return n ? n->Engine() : nullptr;
    }
};
