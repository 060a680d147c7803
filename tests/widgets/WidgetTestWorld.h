#pragma once
// A world with the game's layouts and components, a fresh in-memory save store and a null
// sound backend that counts by this world's frames, and a scene top object to hang widgets on.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameBoot.h"

class WidgetTestWorld : public ::testing::Test {
  protected:
    std::unique_ptr<World> worldPtr;
    NullAudioBackend* audio = nullptr;
    Object* top = nullptr;

    void SetUp() override {
        worldPtr = std::make_unique<World>();
        auto backend = std::make_unique<NullAudioBackend>(*worldPtr);
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        Boot(*worldPtr);
        top = worldPtr->CreateObject("GameObjTop");
        top->SetTag("GameObjTop");
        top->AddComponent<RectTransform>()->SetStretch();
    }
    void TearDown() override {
        worldPtr.reset();
        audio = nullptr;
    }

    // How much of the game the world starts with: the components and the data object. Suites
    // that need the whole game (tables, scenario sheets) boot it all.
    virtual void Boot(World& w) {
        GameBoot::RegisterComponents();
        GameBoot::CreateGameDataObject(w);
    }
    // The default frame limit of TicksUntil.
    int ticksUntilLimit = 2000;

    World& world() { return *worldPtr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) worldPtr->Tick();
    }
    // Ticks until cond holds; the number of ticks it took, or -1 past the limit.
    template <class F>
    int TicksUntil(F cond, int limit = -1) {
        if (limit < 0) limit = ticksUntilLimit;
        for (int i = 1; i <= limit; ++i) {
            worldPtr->Tick();
            if (cond()) return i;
        }
        return -1;
    }
    // A finger down and up on the centre of an object, in one frame each.
    void Tap(Object* o) {
        ASSERT_NE(o, nullptr);
        const Vec2 c =
            worldPtr->GetScreen().LayoutToScreen(worldPtr->GetUi().GetWorldRect(*o).Center());
        worldPtr->GetInput().QueueTouch(1, Input::Phase::Began, c);
        worldPtr->Tick();
        worldPtr->GetInput().QueueTouch(1, Input::Phase::Ended, c);
        worldPtr->Tick();
    }
    int CountPlays(const std::string& resource) const {
        int n = 0;
        for (const auto& r : audio->GetPlayLog()) n += r.resource == resource ? 1 : 0;
        return n;
    }
};
