// The monkey's invariants: each broken state of the game is named, and a sound one passes.
#include <gtest/gtest.h>

#include <functional>

#include "../widgets/WidgetTestWorld.h"
#include "data/GameData.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "runner/Monkey.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using P = ParamDef::PLAYER_PARAM;

TEST(MonkeyInvariants, EachBrokenStateIsNamed) {
    const struct {
        const char* what;
        std::function<void(World&, GameData&)> breakIt;
        const char* named;  // part of the message; empty: the state is sound
    } cases[] = {
        {"a fresh game", [](World&, GameData&) {}, ""},
        {"LIFE at its maximum",
         [](World&, GameData& g) { g.SetPlayerParam(P::LIFE, g.GetPlayerMaxParam(P::LIFE)); }, ""},
        {"HUNGER below 0", [](World&, GameData& g) { g.SetPlayerParam(P::HUNGER, -1); },
         "parameter HUNGER is -1"},
        {"LIFE above its maximum",
         [](World&, GameData& g) { g.SetPlayerParam(P::LIFE, g.GetPlayerMaxParam(P::LIFE) + 1); },
         "parameter LIFE is"},
        {"turn 11", [](World&, GameData& g) { g.m_nNowTurn = 11; }, "turn 11"},
        {"day -1", [](World&, GameData& g) { g.m_nNowDay = -1; }, "day -1"},
        {"a reported fault", [](World& w, GameData&) { w.ReportError("prefab/X.json: broken"); },
         "the world reported a fault: prefab/X.json: broken"},
        {"two scene loaders",
         [](World& w, GameData&) {
             for (int i = 0; i < 2; ++i) {
                 Object* o = w.CreateObject("CommonSceneLoader");
                 o->SetTag(CommonSceneLoader::TAG);
                 o->AddComponent<CommonSceneLoader>();
             }
         },
         "2 scene loaders at once"},
    };
    for (const auto& c : cases) {
        World world;
        GameBoot::CreateGameDataObject(world);
        GameData* g = Util::GetGameData();
        ASSERT_NE(g, nullptr);
        MonkeyWatch watch;
        const size_t before = world.GetErrors().size();
        c.breakIt(world, *g);
        // Faults the stand-ins report on their own are not what a case is about.
        watch.errorsSeen =
            std::string(c.what) == "a reported fault" ? before : world.GetErrors().size();
        const std::string got = Monkey::CheckInvariants(world, watch);
        if (std::string(c.named).empty()) {
            EXPECT_EQ(got, "") << c.what;
        } else {
            EXPECT_NE(got.find(c.named), std::string::npos) << c.what << ": " << got;
        }
    }
}

// A pop-up is orphaned when it was answered and its owner never takes it away, or when it is
// open and no button of it can be reached; one under another pop-up, or one being answered,
// is not.
class MonkeyOrphanedWindows : public WidgetTestWorld {
  public:
    // The cases' steps act through these.
    using WidgetTestWorld::Tap;
    using WidgetTestWorld::TicksUntil;
    CommonPopUpWindow* Open() {
        CommonPopUpWindow::PopUpData d;
        d.TitleText = "確認";
        d.SetumeiText = "アイテムを使用しますか？";
        d.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
        CommonPopUpWindow* p = Util::CreatePopUpWindow(d);
        EXPECT_NE(p, nullptr);
        return p;
    }
    // Runs frames, checking after each as the monkey does; the first fault, or "".
    std::string Watch(int64_t frames) {
        for (int64_t i = 0; i < frames; ++i) {
            world().Tick();
            const std::string bad = Monkey::CheckInvariants(world(), watch);
            if (!bad.empty()) return bad;
        }
        return {};
    }
    MonkeyWatch watch;
};

TEST_F(MonkeyOrphanedWindows, AnsweredOrUnclosablePopUpsAreNamed) {
    const struct {
        const char* what;
        std::function<void(MonkeyOrphanedWindows&, CommonPopUpWindow&)> act;
        const char* named;  // empty: sound
    } cases[] = {
        {"open and waiting", [](auto&, CommonPopUpWindow&) {}, ""},
        {"answered, nobody takes it away",
         [](auto& t, CommonPopUpWindow& p) { t.Tap(&p.m_YesBtn->GetObject()); }, "was answered"},
        {"answered and taken away",
         [](auto& t, CommonPopUpWindow& p) {
             t.Tap(&p.m_NoBtn->GetObject());
             t.TicksUntil([&] { return p.IsDone(); });
             p.DestroyObj();
         },
         ""},
        {"both buttons hidden",
         [](auto&, CommonPopUpWindow& p) {
             p.m_YesBtn->GetObject().SetActive(false);
             p.m_NoBtn->GetObject().SetActive(false);
         },
         "nothing of it a finger can reach"},
        {"buttons switched off",
         [](auto&, CommonPopUpWindow& p) {
             p.m_YesBtn->m_interactable = false;
             p.m_NoBtn->m_interactable = false;
         },
         "nothing of it a finger can reach"},
        {"under a second pop-up", [](auto& t, CommonPopUpWindow&) { t.Open(); }, ""},
    };
    for (const auto& c : cases) {
        for (size_t i = top->GetChildCount(); i-- > 0;) top->GetChild(i)->Destroy();
        watch = MonkeyWatch{};
        Frames(1);
        CommonPopUpWindow* p = Open();
        ASSERT_TRUE(Watch(11).empty()) << c.what;  // opened: the buttons take touches
        c.act(*this, *p);
        const std::string got = Watch(Monkey::kOrphanFrames + 30);
        if (std::string(c.named).empty()) {
            EXPECT_EQ(got, "") << c.what;
        } else {
            EXPECT_NE(got.find(c.named), std::string::npos) << c.what << ": " << got;
            EXPECT_NE(got.find("PopUpWindow"), std::string::npos) << c.what << ": " << got;
        }
    }
}

}  // namespace
