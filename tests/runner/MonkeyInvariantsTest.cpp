// The monkey's invariants: each broken state of the game is named, and a sound one passes.
#include <gtest/gtest.h>

#include <functional>

#include "data/GameData.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "runner/Monkey.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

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
        int64_t locked = 0;
        const size_t before = world.GetErrors().size();
        c.breakIt(world, *g);
        // Faults the stand-ins report on their own are not what a case is about.
        size_t errors =
            std::string(c.what) == "a reported fault" ? before : world.GetErrors().size();
        const std::string got = Monkey::CheckInvariants(world, locked, errors);
        if (std::string(c.named).empty()) {
            EXPECT_EQ(got, "") << c.what;
        } else {
            EXPECT_NE(got.find(c.named), std::string::npos) << c.what << ": " << got;
        }
    }
}

}  // namespace
