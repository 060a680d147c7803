#pragma once
// A game world for the novel player: the game's components and layouts, a fresh in-memory save
// store, a silent sound backend, the scene's top object, and a scenario library made of the
// game's generic text scene plus the scenes a test writes.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "data/GameData.h"
#include "data/SettingData.h"
#include "data/ZnNovelReadedData.h"
#include "novel/ZnNovelMain.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnLibrary.h"
#include "scenes/GameBoot.h"
#include "util/GameContext.h"
#include "util/Util.h"

class NovelTestWorld : public ::testing::Test {
  protected:
    std::unique_ptr<World> worldPtr;
    // Errors of the world that contain this text are the test's own doing.
    std::string expectedError;
    Object* top = nullptr;
    std::vector<std::string> hookLog;
    NullAudioBackend* audio = nullptr;

    void SetUp() override {
        worldPtr = std::make_unique<World>();
        auto backend = std::make_unique<NullAudioBackend>(*worldPtr);
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        GameBoot::RegisterComponents();
        GameBoot::CreateGameDataObject(*worldPtr);
        top = worldPtr->CreateObject("GameObjTop");
        top->SetTag("GameObjTop");
        top->AddComponent<RectTransform>()->SetStretch();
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

    // The shared library: the game's generic text scene and the given sheet.
    void Scenes(const std::string& text) {
        auto lib = std::make_shared<VnLibrary>();
        std::ifstream in(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/scenario/system/hanyou.txt");
        std::stringstream ss;
        ss << in.rdbuf();
        lib->AddFile("scenario/system/hanyou.txt", ss.str());
        lib->AddFile("scenario/test.txt", text);
        for (const auto& e : lib->GetErrors()) ADD_FAILURE() << e.ToString();
        lib->SetLoaded();
        static_cast<GameContext&>(*worldPtr->GetContext()).scenarios = lib;
    }
    // The novel player, booted and idle.
    ZnNovelMain& Novel() {
        ZnNovelMain* m = ZnNovelMain::Get();
        EXPECT_NE(m, nullptr);
        // What a scene's driver would wire: each call is logged.
        ZnNovelMain::SceneHooks& h = m->m_sceneHooks;
        h.KajiEff = [this](bool on, bool soon) {
            hookLog.push_back(std::string("KajiEff ") + (on ? "on" : "off") +
                              (soon ? " soon" : ""));
        };
        h.StatusBarUpdate = [this] { hookLog.push_back("StatusBarUpdate"); };
        h.CameraChange = [this](int32_t n) {
            hookLog.push_back("CameraChange " + std::to_string(n));
        };
        for (const auto& e : worldPtr->GetErrors()) ADD_FAILURE() << e;
        for (int i = 0; i < 5 && m->IsBusy(); ++i) worldPtr->Tick();
        EXPECT_FALSE(m->IsBusy());
        m->Engine()->GetConfig().m_nTextSpeed = 0;
        return *m;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) worldPtr->Tick();
    }
    // Reads a scene to its end, tapping once a frame; every message shown, in order.
    std::vector<std::string> ReadThrough(ZnNovelMain& m, int limit = 3000) {
        std::vector<std::string> lines;
        for (int i = 0; i < limit && m.IsBusy(); ++i) {
            worldPtr->Tick();
            VnEngine* e = m.Engine();
            if (e->GetState() == VnEngine::STATE::MESSAGE) {
                lines.push_back(e->GetSpeaker().empty() ? e->GetText()
                                                        : e->GetSpeaker() + "：" + e->GetText());
                e->Tap();
            }
        }
        return lines;
    }
    SettingData& Settings() {
        return *Util::GetGameData()->GetObject().GetComponent<SettingData>();
    }
    ZnNovelReadedData& Readed() {
        return *Util::GetGameData()->GetObject().GetComponent<ZnNovelReadedData>();
    }
};
