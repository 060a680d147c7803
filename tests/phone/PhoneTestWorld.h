#pragma once
// A booted game world for the phone's screens: the game's components, layouts, scenario sheets
// and tables, a fresh in-memory save store, a silent sound backend that logs what played, and
// the scene's top object to open screens under.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "novel/ZnNovelMain.h"
#include "phone/PhoneScreensBoot.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnEngine.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

class PhoneTestWorld : public ::testing::Test {
protected:
    std::unique_ptr<World> worldPtr;
    NullAudioBackend* audio = nullptr;
    Object* top = nullptr;

    void SetUp() override {
        SaveStore::Install(std::make_unique<MemorySaveStore>());
        auto backend = std::make_unique<NullAudioBackend>();
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        worldPtr = std::make_unique<World>();
        GameBoot::Boot(*worldPtr, {});
        RegisterPhoneScreensComponents();
        top = worldPtr->CreateObject("GameObjTop");
        top->SetTag("GameObjTop");
        top->AddComponent<RectTransform>()->SetStretch();
        ASSERT_NE(Util::GetGameData(), nullptr);
    }
    void TearDown() override {
        for (const auto& e : worldPtr->GetErrors()) ADD_FAILURE() << e;
        worldPtr.reset();
        AudioBackend::Install(std::make_unique<NullAudioBackend>());
        audio = nullptr;
    }

    World& world() { return *worldPtr; }
    GameData& game() { return *Util::GetGameData(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) worldPtr->Tick();
    }
    template <class F>
    int TicksUntil(F cond, int limit = 3000) {
        for (int i = 1; i <= limit; ++i) {
            worldPtr->Tick();
            if (cond()) return i;
        }
        return -1;
    }
    // A finger down and up on the centre of an object, a frame each, as a thumb would.
    void Tap(Object* o) {
        ASSERT_NE(o, nullptr);
        const Vec2 c = worldPtr->GetScreen().LayoutToScreen(worldPtr->GetUi().GetWorldRect(*o).Center());
        worldPtr->GetInput().QueueTouch(1, Input::Phase::Began, c);
        worldPtr->Tick();
        worldPtr->GetInput().QueueTouch(1, Input::Phase::Ended, c);
        worldPtr->Tick();
    }
    void Tap(Object* root, const std::string& path) {
        ASSERT_NE(root, nullptr);
        Object* o = root->FindChild(path);
        ASSERT_NE(o, nullptr) << path;
        Tap(o);
    }
    int CountPlays(const std::string& resource) const {
        int n = 0;
        for (const auto& r : audio->GetPlayLog()) n += r.resource == resource ? 1 : 0;
        return n;
    }
    // Reads the scene now playing to its end, tapping once a frame; every message shown.
    std::vector<std::string> FinishNovel(int limit = 5000) {
        std::vector<std::string> lines;
        ZnNovelMain* m = ZnNovelMain::Get();
        if (m == nullptr) return lines;
        m->Engine()->GetConfig().m_nTextSpeed = 0;
        for (int i = 0; i < limit && m->IsBusy(); ++i) {
            worldPtr->Tick();
            VnEngine* e = m->Engine();
            if (e->GetState() == VnEngine::STATE::MESSAGE) {
                lines.push_back(e->GetText());
                e->Tap();
            }
        }
        EXPECT_FALSE(m->IsBusy()) << "the scene did not end";
        return lines;
    }
    // The first live object of that name anywhere under the top object.
    Object* Under(const std::string& path) const { return top->FindChild(path); }
};
