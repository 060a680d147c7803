#pragma once
// The whole game booted on a headless world for the scenes before the office: the new-game
// set-up and the player's room, loaded by name as the scene loader loads them. The opening
// scenes come from a fixture sheet (one line each), so what is checked is the room's flow,
// never the story's wording. The office is a stand-in scene whose driver waits for the loader.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../widgets/WidgetTestWorld.h"
#include "data/GameData.h"
#include "data/PeopleData.h"
#include "novel/ZnNovelMain.h"
#include "phone/PhoneScreensBoot.h"
#include "platform/engine/Ui.h"
#include "platform/vn/VnEngine.h"
#include "platform/vn/VnLibrary.h"
#include "scenes/GameBoot.h"
#include "util/GameContext.h"
#include "util/Util.h"

class OfficeStandIn : public Component {
    SHINDO7_COMPONENT(OfficeStandIn)
  public:
    bool m_isStarted = false;

  protected:
    void Update() override {
        if (!m_isStarted) m_isStarted = Util::IsSceneChangeEnd();
    }
};

class WayInWorld : public WidgetTestWorld {
  protected:
    // Faults a test expects the game to report (matched as parts of the message).
    std::vector<std::string> expectedErrors;

    void SetUp() override {
        ticksUntilLimit = 6000;
        WidgetTestWorld::SetUp();
        world().RegisterScene("office", [](World& w) {
            Object* o = w.CreateObject("OfficeTop");
            o->SetTag("GameObjTop");
            o->AddComponent<RectTransform>()->SetStretch();
            o->AddComponent<OfficeStandIn>();
        });
        Sheets(true);
    }
    void Boot(World& w) override {
        GameBoot::Boot(w, {});
        RegisterPhoneScreensComponents();
    }
    void TearDown() override {
        for (const auto& e : worldPtr->GetErrors()) {
            bool expected = false;
            for (const auto& part : expectedErrors)
                expected = expected || e.find(part) != std::string::npos;
            if (!expected) ADD_FAILURE() << e;
        }
        WidgetTestWorld::TearDown();
    }

    // The scenario library of this world: the game's generic text scene, and the opening
    // stand-ins or not.
    void Sheets(bool withOpenings) {
        auto shared = std::make_shared<VnLibrary>();
        VnLibrary& lib = *shared;
        lib.AddFile("scenario/system/hanyou.txt", ReadFile(std::string(SHINDO7_DEFAULT_ASSETS_DIR) +
                                                           "/scenario/system/hanyou.txt"));
        if (withOpenings) {
            lib.AddFile("scenario/openings.txt",
                        ReadFile(std::string(SHINDO7_TEST_FIXTURES) + "/room/openings.txt"));
        }
        for (const auto& e : lib.GetErrors()) ADD_FAILURE() << e.ToString();
        lib.SetLoaded();
        static_cast<GameContext&>(*worldPtr->GetContext()).scenarios = shared;
    }
    static std::string ReadFile(const std::string& path) {
        std::ifstream in(path);
        EXPECT_TRUE(in.good()) << path;
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }

    GameData& Game() { return *Util::GetGameData(); }
    Object* Find(const std::string& path) { return world().Find(path); }
    template <class T>
    T* Get(const std::string& path) {
        Object* o = Find(path);
        return o != nullptr ? o->GetComponent<T>() : nullptr;
    }
    void TapPath(const std::string& path) {
        Object* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->IsActiveInHierarchy()) << path;
        Tap(o);
    }
    void Type(const std::string& text) {
        world().GetInput().QueueCommittedText(text);
        Frames(1);
    }
    template <class F>
    void Until(F cond, int limit = 6000) {
        ASSERT_GT(TicksUntil(cond, limit), 0) << "the condition never held";
    }

    // The lines of story read so far (speaker：text, or the text alone), read as a player reads
    // them: one tap per message.
    std::vector<std::string> read;
    // Runs frames, reading every story line that comes, until cond holds.
    template <class F>
    void ReadUntil(F cond, int limit = 6000) {
        for (int i = 0; i < limit; ++i) {
            if (cond()) return;
            worldPtr->Tick();
            ZnNovelMain* m = ZnNovelMain::IsAnyBusy() ? ZnNovelMain::Get() : nullptr;
            VnEngine* e = m ? m->Engine() : nullptr;
            if (e == nullptr) continue;
            e->GetConfig().m_nTextSpeed = 0;
            if (e->GetState() != VnEngine::STATE::MESSAGE) continue;
            // A message still appearing is shown whole by the tap; it is read once it stands.
            if (e->GetVisibleText() == e->GetText()) {
                const std::string text = RichText::Plain(e->GetText());
                const std::string speaker = RichText::Plain(e->GetSpeaker());
                read.push_back(speaker.empty() ? text : speaker + "：" + text);
            }
            e->Tap();
        }
        FAIL() << "the condition never held";
    }
};
