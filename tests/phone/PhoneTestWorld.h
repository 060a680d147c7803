#pragma once
// A booted game world for the phone's screens: the game's components, layouts, scenario sheets
// and tables, a fresh in-memory save store, a silent sound backend that logs what played, and
// the scene's top object to open screens under.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetTestWorld.h"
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

class PhoneTestWorld : public WidgetTestWorld {
  protected:
    void SetUp() override {
        ticksUntilLimit = 3000;
        WidgetTestWorld::SetUp();
        ASSERT_NE(Util::GetGameData(), nullptr);
    }
    void Boot(World& w) override {
        GameBoot::Boot(w, {});
        RegisterPhoneScreensComponents();
    }
    void TearDown() override {
        for (const auto& e : worldPtr->GetErrors()) ADD_FAILURE() << e;
        WidgetTestWorld::TearDown();
    }

    GameData& game() { return *Util::GetGameData(); }
    using WidgetTestWorld::Tap;
    void Tap(Object* root, const std::string& path) {
        ASSERT_NE(root, nullptr);
        Object* o = root->FindChild(path);
        ASSERT_NE(o, nullptr) << path;
        Tap(o);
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
