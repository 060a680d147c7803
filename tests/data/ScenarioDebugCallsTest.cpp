/*
 * Drives the story data's debug calls by name with text arguments and checks that they reach the
 * records behind them. The Call helper finds a name in the registry, so each test runs
 * RegisterStoryDataDebugCalls first. One test puts the three components on a GameData object and
 * compares the answers with the components' own getters; the other leaves the World empty, so
 * calls that need a component must throw.
 */
#include <gtest/gtest.h>

#include "data/PeopleData.h"
#include "data/ScenarioData.h"
#include "data/StoryDataBoot.h"
#include "data/TetyouData.h"
#include "notebook/TetyouJinbutuAnpiIcon.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/World.h"

namespace {
// An unknown name throws DebugCallError, the type the tests also expect for bad arguments, so
// names inside EXPECT_THROW must be spelt right. A call without a result comes back as JSON null.
nlohmann::json Call(const std::string& name, std::vector<std::string> args) {
    const DebugCalls::Call* call = DebugCalls::Find(name);
    if (call == nullptr) throw DebugCallError("no call " + name);
    DebugArgs a(std::move(args));
    return (*call)(a).value_or(nlohmann::json());
}

// The runner reaches the story data through these calls, with arguments in the order of the
// operation's parameters and enumerations by name or number.
TEST(ScenarioDebugCallsTest, CallsReachTheRecordsOfTheRun) {
    RegisterStoryDataDebugCalls();
    World world;
    Object* o = world.CreateObject("GameData");
    o->SetTag("GameData");
    ScenarioData* scenario = o->AddComponent<ScenarioData>();
    TetyouData* tetyou = o->AddComponent<TetyouData>();
    o->AddComponent<PeopleData>();

    EXPECT_EQ(Call("NovelDef.GetNovelLavel", {"SISTER", "TAIHUU", "0"}), "妹台風のシナリオ1:20001");
    EXPECT_EQ(Call("NovelDef.GetNovelLavel", {"0", "4", "71"}), "エピローグ:116");

    // Queued random results make the draw repeatable: label and stored index 1 must agree.
    world.GetRandom().Feed({1, true, 0});
    EXPECT_EQ(Call("ScenarioData.GetScenarioLabel", {"BANDO_TUYOSHI"}), "坂東サブシナリオ:1501");
    EXPECT_EQ(scenario->GetIndexCharaSubScenario(CharaDefine::CHARA_KIND::BANDO_TUYOSHI), 1);
    Call("ScenarioData.SetScenarioSetting", {"KAJI"});
    EXPECT_EQ(scenario->GetScenarioSetting(), ScenarioData::SCENARIO_SETTING::KAJI);

    Call("TetyouData.AddGetJinbutu", {"4"});
    Call("TetyouData.SetJinbutuAnpiKind", {"4", "SIBOU"});
    EXPECT_EQ(Call("TetyouData.GetJinbutuAnpiKind", {"4"}), "SIBOU");
    EXPECT_EQ(tetyou->GetJinbutuAnpiKind(4), TetyouJinbutuAnpiIcon::ANPI_KIND::SIBOU);

    // Bad arguments are reported, not guessed at.
    EXPECT_THROW(Call("ScenarioData.GetScenarioLabel", {"NOBODY"}), DebugCallError);
    EXPECT_THROW(Call("NovelDef.GetNovelLavel", {"SISTER", "TAIHUU"}), DebugCallError);
    EXPECT_THROW(Call("TetyouData.AddGetJinbutu", {"1", "2"}), DebugCallError);

    const DebugRecords::Record* record = DebugRecords::Find("ScenarioData");
    ASSERT_NE(record, nullptr);
    // The dump gives the enumeration by name, as the call took it.
    EXPECT_EQ((*record->dump())["m_ScenarioSetting"], "KAJI");
}

TEST(ScenarioDebugCallsTest, WithoutTheRecordsTheCallsSaySo) {
    RegisterStoryDataDebugCalls();
    World world;
    EXPECT_THROW(Call("ScenarioData.GetScenarioLabel", {"SISTER"}), DebugCallError);
    EXPECT_THROW(Call("PeopleData.GetPeopleItemList", {"0"}), DebugCallError);
    // The catalogue needs no record.
    EXPECT_EQ(Call("NovelDef.GetUtsuScenarioLabel", {"AMANO_SHINNICHI"}), "天野鬱シナリオ:3801");
}
}  // namespace
