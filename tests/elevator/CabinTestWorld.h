#pragma once
// The elevator scene's layout on a headless world: the game's components, a fresh run record,
// a silent sound backend that logs every sound started, and the cabin, player and arrows of
// assets/scenes/ZN_Novel.json, ticked once so every part has started.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/GameData.h"
#include "data/SettingData.h"
#include "elevator/Arrow3dManager.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnLibrary.h"
#include "scenes/GameBoot.h"
#include "util/GameContext.h"
#include "util/Util.h"

class CabinTestWorld : public ::testing::Test {
  protected:
    std::unique_ptr<World> worldPtr;
    // Errors of the world that contain this text are the test's own doing.
    std::string expectedError;
    NullAudioBackend* audio = nullptr;
    ElevatorManager* elevator = nullptr;
    Player3DInput* input = nullptr;
    Arrow3dManager* arrows = nullptr;

    void SetUp() override {
        worldPtr = std::make_unique<World>();
        auto backend = std::make_unique<NullAudioBackend>(*worldPtr);
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        GameBoot::RegisterComponents();
        GameBoot::CreateGameDataObject(*worldPtr);
        // The game's own scenes, as a booted game has them.
        Context().scenarios = VnLibrary::LoadCached(worldPtr->GetResources().GetAssetsDir());
        ASSERT_TRUE(worldPtr->LoadScene("ZN_Novel"));
        worldPtr->Tick();
        for (const auto& e : worldPtr->GetErrors()) ADD_FAILURE() << e;
        elevator = ElevatorManager::Get();
        input = Player3DInput::Get();
        arrows = Arrow3dManager::Get();
        ASSERT_NE(elevator, nullptr);
        ASSERT_NE(input, nullptr);
        ASSERT_NE(arrows, nullptr);
    }
    void TearDown() override {
        // A scene that reports a fault (a missing layout, a broken binding) fails its test,
        // unless the test brought the fault about on purpose.
        for (const auto& e : worldPtr->GetErrors()) {
            if (expectedError.empty() || e.find(expectedError) == std::string::npos)
                ADD_FAILURE() << e;
        }
        worldPtr.reset();
    }

    World& W() { return *worldPtr; }
    GameContext& Context() { return static_cast<GameContext&>(*worldPtr->GetContext()); }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) W().Tick();
    }
    GameData& Game() { return *Util::GetGameData(); }
    SettingData& Settings() { return *W().FindWithTag("GameData")->GetComponent<SettingData>(); }

    // How many times a sound resource (its name ends the logged path) was started.
    int Played(const std::string& name) const {
        int n = 0;
        for (const auto& r : audio->GetPlayLog()) {
            if (r.resource.size() >= name.size() &&
                r.resource.compare(r.resource.size() - name.size(), name.size(), name) == 0) {
                ++n;
            }
        }
        return n;
    }
};
