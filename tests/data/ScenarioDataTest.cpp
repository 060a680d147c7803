/*
 * Follows the scenario record as it turns a character, the story setting and the random stream
 * into the label of the next scene. Each GetScenarioLabel call also moves progress, so the order
 * of calls in a test decides its labels. The fixture puts the record beside the game data under
 * the tag that Util searches, and feeds draws to fix each random choice. The later tests save and
 * load the same counters, including damaged ones.
 */
#include <gtest/gtest.h>

#include <set>

#include "NovelLabelForm.h"
#include "data/GameData.h"
#include "data/ScenarioData.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "util/Util.h"

namespace {
using C = CharaDefine::CHARA_KIND;
using S = ScenarioData::SCENARIO_SETTING;

// A world with the persistent data object, so the record finds the run's conditions and the
// stream of chance; draws can be fed to decide each roll.
class ScenarioDataTest : public testing::Test {
  protected:
    World world;
    GameData* game = nullptr;
    ScenarioData* scenario = nullptr;

    // The record finds the player's conditions through the tagged object, so the tag and both
    // components must be in place before a label is asked for.
    void SetUp() override {
        Object* o = world.CreateObject("GameData");
        o->SetTag("GameData");
        game = o->AddComponent<GameData>();
        scenario = o->AddComponent<ScenarioData>();
        ASSERT_EQ(Util::GetScenarioData(), scenario);
    }
    // Queues draws in the order the record will take them, so a test must know which rolls a talk
    // makes.
    void Feed(std::initializer_list<int> draws) {
        for (int d : draws) world.GetRandom().Feed({static_cast<double>(d), true, 0});
    }
    // Counts the fed draws not yet taken. Zero after a talk means that every roll prepared for it
    // was made.
    size_t Fed() { return world.GetRandom().FedRemaining(); }
    // Runs after each test of the derived fixtures too, so an error in the random stream fails the
    // test that caused it.
    void TearDown() override { EXPECT_FALSE(world.GetRandom().TakeError()); }
};

// While both series are open, one draw chooses: 0 is main, 1 is sub. Each series has its own
// counter, so the draws 0, 1, 0 give main 1, sub 1, main 2.
TEST_F(ScenarioDataTest, FreshCharacterTakesMainOrSubByTheDraw) {
    Feed({0, 1, 0});
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野メインシナリオ:5001");
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野サブシナリオ:5501");
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野メインシナリオ:5002");
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::SHIKANO_YUKO), 2);
    EXPECT_EQ(scenario->GetIndexCharaSubScenario(C::SHIKANO_YUKO), 1);
    // Other characters keep their own progress.
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::SISTER), 0);
}

// With one series at its end there is nothing to choose, so the talk comes from the other and no
// draws are fed here.
TEST_F(ScenarioDataTest, UsedUpSeriesAreSkippedWithoutADraw) {
    for (int i = 0; i < 10; ++i) scenario->AddIndexCharaMainScenario(C::BANDO_TUYOSHI);
    scenario->AddIndexCharaMainScenario(C::BANDO_TUYOSHI);  // stops at the end index
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::BANDO_TUYOSHI), 10);
    EXPECT_TRUE(scenario->IsOverIndexCharaMainScenario(C::BANDO_TUYOSHI));
    EXPECT_EQ(scenario->GetScenarioLabel(C::BANDO_TUYOSHI), "坂東サブシナリオ:1501");
    EXPECT_EQ(scenario->GetScenarioLabel(C::BANDO_TUYOSHI), "坂東サブシナリオ:1502");

    for (int i = 0; i < 10; ++i) scenario->AddIndexCharaSubScenario(C::AMANO_SHINNICHI);
    EXPECT_EQ(scenario->GetScenarioLabel(C::AMANO_SHINNICHI), "天野メインシナリオ:3001");
    EXPECT_EQ(Fed(), 0u);
}

TEST_F(ScenarioDataTest, AfterBothSeriesEveryTalkIsAnEndScene) {
    for (int i = 0; i < 20; ++i) {
        // A draw may be fed only while both series are open. Even passes take main and odd ones
        // sub, so main ends at pass 18, and pass 19 takes the last sub scene without a draw.
        const bool choice = !scenario->IsOverIndexCharaMainScenario(C::KAKOGAWA_NOBUO) &&
                            !scenario->IsOverIndexCharaSubScenario(C::KAKOGAWA_NOBUO);
        if (choice) Feed({i % 2});
        scenario->GetScenarioLabel(C::KAKOGAWA_NOBUO);
    }
    EXPECT_EQ(Fed(), 0u);
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::KAKOGAWA_NOBUO), 10);
    EXPECT_EQ(scenario->GetIndexCharaSubScenario(C::KAKOGAWA_NOBUO), 10);
    // The draw is added to the first end scene's number: 0, 2, 1 gives 4601, 4603, 4602. End
    // scenes come by chance and move no counter.
    Feed({0, 2, 1});
    EXPECT_EQ(scenario->GetScenarioLabel(C::KAKOGAWA_NOBUO), "加古川エンドシナリオ:4601");
    EXPECT_EQ(scenario->GetScenarioLabel(C::KAKOGAWA_NOBUO), "加古川エンドシナリオ:4603");
    EXPECT_EQ(scenario->GetScenarioLabel(C::KAKOGAWA_NOBUO), "加古川エンドシナリオ:4602");
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::KAKOGAWA_NOBUO), 10);
}

TEST_F(ScenarioDataTest, DepressionSceneReplacesTheTalkAtThirtyOrLess) {
    game->SetPlayerCondition(ParamDef::PLAYER_CONDITION::DEPRESSION);
    // 30 is the highest roll that still gives the depression scene, and such a talk needs no
    // second draw.
    Feed({30});
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹鬱シナリオ:2801");
    EXPECT_TRUE(scenario->IsUtsuScenario());
    EXPECT_FALSE(scenario->IsUtsuScenario());  // read once
    // The replaced talk is not lost: neither counter moved, so the series go on where they were.
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::SISTER), 0);
    EXPECT_EQ(scenario->GetIndexCharaSubScenario(C::SISTER), 0);

    // 31 fails the depression roll, so the talk goes on to a second draw, where 0 picks the main
    // series.
    Feed({31, 0});
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹メインシナリオ:2001");
    EXPECT_FALSE(scenario->IsUtsuScenario());
}

// One row of the setting table: the label expected from the first talk, and how many of the two
// fed draws that talk should use.
struct SettingCase {
    S setting;
    const char* label;
    size_t drawsTaken;
};

class ScenarioDepressionSettingTest : public ScenarioDataTest,
                                      public testing::WithParamInterface<SettingCase> {};

// A succeeding depression roll in each setting: the typhoon and the fire come first and roll
// nothing; after Shikano's death the roll is taken but never gives the depression scene.
TEST_P(ScenarioDepressionSettingTest, DepressionRuleByTheSettingInForce) {
    const SettingCase& c = GetParam();
    game->SetPlayerCondition(ParamDef::PLAYER_CONDITION::DEPRESSION);
    scenario->SetScenarioSetting(c.setting);
    // Two draws are fed so that an unwanted second roll would show in the count. With NONE, the
    // first 0 succeeds and one is used. With SHIKANO_DEATH, one is used as well, but the talk
    // falls through to main scene 3031 without a main-or-sub draw.
    Feed({0, 0});
    EXPECT_EQ(scenario->GetScenarioLabel(C::AMANO_SHINNICHI), c.label);
    EXPECT_EQ(2 - Fed(), c.drawsTaken);
    // Drops the one or two draws that the setting left unused.
    world.GetRandom().ClearFed();
    // The flag must agree with the label: it is set when the depression scene was given and in no
    // other setting.
    EXPECT_EQ(scenario->IsUtsuScenario(), std::string(c.label) == "天野鬱シナリオ:3801");
}

INSTANTIATE_TEST_SUITE_P(Settings, ScenarioDepressionSettingTest,
                         testing::Values(SettingCase{S::NONE, "天野鬱シナリオ:3801", 1},
                                         SettingCase{S::TAIHUU, "天野台風のシナリオ1:30001", 0},
                                         SettingCase{S::KAJI, "天野火事のシナリオ1:31001", 0},
                                         SettingCase{S::MOTHER_DEATH, "天野鬱シナリオ:3801", 1},
                                         SettingCase{S::SHIKANO_DEATH, "天野メインシナリオ:3031",
                                                     1}));

// The draw picks one of three scenes, 5905 plus the draw. The talk clears the flag, so each pass
// has to raise it again.
TEST_F(ScenarioDataTest, AfterPainLabelOncePerPainWithoutAdvancing) {
    const char* labels[] = {"鹿野痛がった後に話しかけた１:5905",
                            "鹿野痛がった後に話しかけた２:5906",
                            "鹿野痛がった後に話しかけた３:5907"};
    for (int d = 0; d < 3; ++d) {
        scenario->SetShikanoItaiFlag(true);
        Feed({d});
        EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), labels[d]);
        EXPECT_FALSE(scenario->m_isShikanoItai);
    }
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::SHIKANO_YUKO), 0);
    EXPECT_EQ(scenario->GetIndexCharaSubScenario(C::SHIKANO_YUKO), 0);
    // Draw 1 now gives the first sub scene, 5501, which shows that the three after-pain talks left
    // the series untouched.
    Feed({1});
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野サブシナリオ:5501");

    // The pain is Shikano's: another character's talk leaves the flag for her.
    scenario->SetShikanoItaiFlag(true);
    Feed({0});
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹メインシナリオ:2001");
    EXPECT_TRUE(scenario->m_isShikanoItai);
}

TEST_F(ScenarioDataTest, AfterTheMothersDeathTenMainScenesThenEndScenes) {
    scenario->SetScenarioSetting(S::MOTHER_DEATH);
    // The ten scenes run in order from 2021 at c = 0 to 2030 at c = 9, with no draw for main or
    // sub.
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER),
                  "妹メインシナリオ:20" + std::to_string(21 + c));
    }
    EXPECT_EQ(Fed(), 0u);
    // Once the ten are used up, a draw picks the end scene: 2621 plus 0, then 2621 plus 2.
    Feed({0, 2});
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹エンドシナリオ:2621");
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹エンドシナリオ:2623");
    // The ordinary series did not move.
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(C::SISTER), 0);
}

TEST_F(ScenarioDataTest, AfterShikanosDeathFiveMainScenesAndTheQuestionOfAllTalks) {
    scenario->SetScenarioSetting(S::SHIKANO_DEATH);
    EXPECT_FALSE(scenario->IsShikanoDeathKaiwaAll());
    // This setting has five scenes, 1031 to 1035. The sixth talk draws an end scene, and 1 gives
    // 1632.
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(scenario->GetScenarioLabel(C::BANDO_TUYOSHI),
                  "坂東メインシナリオ:10" + std::to_string(31 + c));
    }
    Feed({1});
    EXPECT_EQ(scenario->GetScenarioLabel(C::BANDO_TUYOSHI), "坂東エンドシナリオ:1632");
    // One talk each is enough. The answer turns true once Bando, the sister and Amano have all
    // been heard, and Kakogawa has not been talked to here.
    scenario->GetScenarioLabel(C::SISTER);
    EXPECT_FALSE(scenario->IsShikanoDeathKaiwaAll());
    scenario->GetScenarioLabel(C::AMANO_SHINNICHI);
    EXPECT_TRUE(scenario->IsShikanoDeathKaiwaAll());
}

TEST_F(ScenarioDataTest, TyphoonTalksAndShikanosFourthSceneAfterBandousWarning) {
    scenario->SetScenarioSetting(S::TAIHUU);
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹台風のシナリオ1:20001");
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹台風のシナリオ2:20002");
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹台風のシナリオ3:20003");
    // The third scene is the last of the typhoon series and repeats from then on, with no end
    // scene and no draw.
    EXPECT_EQ(scenario->GetScenarioLabel(C::SISTER), "妹台風のシナリオ3:20003");

    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野台風のシナリオ1:50001");
    EXPECT_EQ(scenario->GetScenarioLabel(C::BANDO_TUYOSHI), "坂東台風のシナリオ1:10001");
    // Bando's talk opens the fourth scene, which Shikano gives once, ahead of her ordinary order.
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野台風のシナリオ4:50004");
    // Her first talk left the counter at 1. The fourth scene adds the usual 1 and another 10,
    // making 12. The 10 marks the fourth scene as given and the 2 points at the third scene, so
    // the second is passed over.
    EXPECT_EQ(scenario->m_CharaTaihuuScenario[1], 12);
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野台風のシナリオ3:50003");
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野台風のシナリオ3:50003");
}

TEST_F(ScenarioDataTest, ShikanosFirstTyphoonTalkAfterTheWarningIsTheFourthScene) {
    scenario->SetScenarioSetting(S::TAIHUU);
    scenario->GetScenarioLabel(C::BANDO_TUYOSHI);
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野台風のシナリオ4:50004");
    // Here no talk came before it, so the counter goes from 0 to 11, and the second scene still
    // follows.
    EXPECT_EQ(scenario->m_CharaTaihuuScenario[1], 11);
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野台風のシナリオ2:50002");
}

TEST_F(ScenarioDataTest, FireTalksAndWhoWasAskedFirst) {
    scenario->SetScenarioSetting(S::KAJI);
    EXPECT_FALSE(scenario->IsKajiKaiwaEndAmano());
    EXPECT_EQ(scenario->GetScenarioLabel(C::AMANO_SHINNICHI), "天野火事のシナリオ1:31001");
    // A single talk is enough to turn this true; the later ones only move Amano on to his third
    // scene, which then repeats.
    EXPECT_TRUE(scenario->IsKajiKaiwaEndAmano());
    EXPECT_EQ(scenario->GetScenarioLabel(C::AMANO_SHINNICHI), "天野火事のシナリオ2:31002");
    EXPECT_EQ(scenario->GetScenarioLabel(C::AMANO_SHINNICHI), "天野火事のシナリオ3:31003");
    EXPECT_EQ(scenario->GetScenarioLabel(C::AMANO_SHINNICHI), "天野火事のシナリオ3:31003");
    // Three talks with Amano do not affect this answer. It changes with Kakogawa's own fire talk.
    EXPECT_FALSE(scenario->IsKajiKakogawaSaki());
    scenario->GetScenarioLabel(C::KAKOGAWA_NOBUO);
    EXPECT_TRUE(scenario->IsKajiKakogawaSaki());
}

TEST_F(ScenarioDataTest, CallingOutToShikanoCyclesThroughFiveScenes) {
    std::vector<std::string> got;
    // Six calls for five scenes, 51005 to 51009, so the sixth must wrap round to the first. Each
    // call advances the count.
    for (int i = 0; i < 6; ++i) got.push_back(scenario->GetShikanoDeathYobikakeNovelLabel());
    EXPECT_EQ(got[0], "鹿野死亡後に鹿野に話しかけた1:51005");
    EXPECT_EQ(got[4], "鹿野死亡後に鹿野に話しかけた5:51009");
    EXPECT_EQ(got[5], got[0]);
}

TEST_F(ScenarioDataTest, FlatBatteryRemarksCountUpToSeventeenAndStay) {
    // The count n starts at 0 and gives remark n + 1 with scene number n + 81: 0 gives 1:81 and 16
    // gives 17:97. The calls after that repeat the last remark instead of wrapping.
    for (int n = 0; n <= 16; ++n) {
        EXPECT_EQ(
            scenario->GetBatteryZeroPlayerCommentLabel(),
            "バッテリー切れで何も見えない" + std::to_string(n + 1) + ":" + std::to_string(n + 81));
    }
    EXPECT_EQ(scenario->GetBatteryZeroPlayerCommentLabel(), "バッテリー切れで何も見えない17:97");
    // Setting the count back to 0 starts the remarks again from the first.
    scenario->SetBatteryZeroCommentCount(0);
    EXPECT_EQ(scenario->GetBatteryZeroPlayerCommentLabel(), "バッテリー切れで何も見えない1:81");
}

TEST_F(ScenarioDataTest, ReadOnceFlagsAndTwoDigitNumbers) {
    scenario->SetTaihuuSisterCall(true);
    scenario->SetKajiBandouCall(true);
    EXPECT_TRUE(scenario->IsTaihuuSisterCall());
    // Reading the flag clears it, so a caller that needs the answer twice must keep it.
    EXPECT_FALSE(scenario->IsTaihuuSisterCall());
    EXPECT_TRUE(scenario->IsKajiBandouCall());
    EXPECT_FALSE(scenario->IsKajiBandouCall());

    // The index counts from 0 and the text from 1, padded to two digits: 8 gives 09 and 9 gives 10
    // with no padding.
    EXPECT_EQ(ScenarioData::ConvIntToString(0), "01");
    EXPECT_EQ(ScenarioData::ConvIntToString(8), "09");
    EXPECT_EQ(ScenarioData::ConvIntToString(9), "10");
    EXPECT_EQ(ScenarioData::ConvIntToString(10), "11");
}

// Drives every character through every setting, with and without depression and pain, under a
// seeded stream, far past the end of each series: every label given has the scene-label form.
TEST_F(ScenarioDataTest, EveryLabelItGivesHasTheForm) {
    // A fixed seed makes the rolls repeatable, so a label that fails here fails again on the next
    // run.
    world.GetRandom().Seed(2024);
    std::set<std::string> seen;
    for (int32_t s = 0; s <= 4; ++s) {
        for (int depressed = 0; depressed < 2; ++depressed) {
            // Every combination starts from a reset record. The conditions are deleted as well,
            // since depression from the pass before would otherwise carry into the next setting.
            scenario->Init();
            game->DeletePlayerConditionAll();
            if (depressed) game->SetPlayerCondition(ParamDef::PLAYER_CONDITION::DEPRESSION);
            scenario->SetScenarioSetting(static_cast<S>(s));
            // The two ordinary series hold twenty scenes together, so forty rounds go well into
            // the end scenes.
            for (int round = 0; round < 40; ++round) {
                for (int32_t k = 0; k <= 6; ++k) {
                    // In rounds 0, 7, 14, 21, 28 and 35 the flag is raised before each talk. A
                    // talk with someone other than Shikano leaves it standing for her.
                    if (round % 7 == 0) scenario->SetShikanoItaiFlag(true);
                    const std::string label = scenario->GetScenarioLabel(static_cast<C>(k));
                    EXPECT_TRUE(IsNovelLabelForm(label))
                        << "setting " << s << " chara " << k << ": " << label;
                    seen.insert(label);
                }
                seen.insert(scenario->GetShikanoDeathYobikakeNovelLabel());
                seen.insert(scenario->GetBatteryZeroPlayerCommentLabel());
            }
        }
    }
    // The call-out and flat-battery labels were only collected in the loop; this is where their
    // form is checked.
    for (const std::string& label : seen) EXPECT_TRUE(IsNovelLabelForm(label)) << label;
    // Main, sub, end, depression, after-pain, typhoon, fire and death scenes of all five.
    EXPECT_GT(seen.size(), 250u);
}

// ---- persistence

class ScenarioDataSaveTest : public ScenarioDataTest {
  protected:
    MemorySaveStore* store = nullptr;
    void SetUp() override {
        ScenarioDataTest::SetUp();
        auto s = std::make_unique<MemorySaveStore>();
        store = s.get();
        SaveStore::Install(std::move(s));
    }
};

TEST_F(ScenarioDataSaveTest, RoundTripUnderTheExactKeys) {
    const std::string slot = "_SCENARIO_SLOT_00";
    // Draws 0 and 1 give Shikano a main scene and the sister a sub scene, so both arrays hold
    // something other than zeros when saved. Amano's talk after the setting change takes no draw
    // and moves the mother's-death counter.
    Feed({0, 1});
    scenario->GetScenarioLabel(C::SHIKANO_YUKO);
    scenario->GetScenarioLabel(C::SISTER);
    scenario->SetScenarioSetting(S::MOTHER_DEATH);
    scenario->GetScenarioLabel(C::AMANO_SHINNICHI);
    scenario->SetKakogawaKeitaiKasuFlag(true);
    scenario->GetShikanoDeathYobikakeNovelLabel();
    scenario->GetBatteryZeroPlayerCommentLabel();
    scenario->SetShikanoItaiFlag(true);
    scenario->SetTaihuuSisterCall(true);  // read-once flags are not saved
    scenario->Save(slot);

    for (const char* key :
         {"m_CharaMainScenario", "m_CharaSubScenario", "m_CharaTaihuuScenario",
          "m_CharaKajiScenario", "m_ScenarioSetting", "m_isKakogawaKeitaiKasu",
          "m_ShikanoDeathYobikakeCount", "m_CharaMainScenario_MotherDeath",
          "m_CharaMainScenario_ShikanoDeath", "m_BatteryZeroCommentCount", "m_isShikanoItai"}) {
        EXPECT_TRUE(store->KeyExists("savedata3.es3", key + slot)) << key;
    }
    // The end indexes are limits, not progress, so they are not written either.
    EXPECT_FALSE(store->KeyExists("savedata3.es3", "m_isTaihuuSisterCall" + slot));
    EXPECT_FALSE(store->KeyExists("savedata3.es3", "m_CharaMainScenarioEndIndex" + slot));
    EXPECT_EQ(store->GetFiles().size(), 1u);

    // This record has played nothing, so the progress it shows after Load can only have come from
    // the store.
    ScenarioData loaded;
    ASSERT_TRUE(loaded.IsExistSaveData(slot));
    loaded.Load(slot);
    EXPECT_EQ(loaded.m_CharaMainScenario, scenario->m_CharaMainScenario);
    EXPECT_EQ(loaded.m_CharaSubScenario, scenario->m_CharaSubScenario);
    EXPECT_EQ(loaded.m_CharaMainScenario_MotherDeath, scenario->m_CharaMainScenario_MotherDeath);
    EXPECT_EQ(loaded.m_ScenarioSetting, S::MOTHER_DEATH);
    EXPECT_TRUE(loaded.m_isKakogawaKeitaiKasu);
    EXPECT_EQ(loaded.m_ShikanoDeathYobikakeCount, 1);
    EXPECT_EQ(loaded.m_BatteryZeroCommentCount, 1);
    EXPECT_TRUE(loaded.m_isShikanoItai);
    // The flag was raised in the saved record, so false here shows that it did not travel with the
    // save.
    EXPECT_FALSE(loaded.m_isTaihuuSisterCall);
    // Loading must leave the limits in place, because the talks compare their counters with them.
    EXPECT_EQ(loaded.m_CharaMainScenarioEndIndex, scenario->m_CharaMainScenarioEndIndex);
}

TEST_F(ScenarioDataSaveTest, LoadWithoutTheExistenceKeyLeavesTheRecord) {
    const std::string slot = "_SCENARIO_SLOT_00";
    // Other keys alone do not make a save.
    SaveValue::Save(*store, "m_ScenarioSetting" + slot, S::KAJI, "savedata3.es3");
    scenario->SetScenarioSetting(S::TAIHUU);
    // A counter other than 0 is set so that a load which reset or replaced the arrays would be
    // noticed.
    scenario->m_CharaMainScenario[2] = 4;
    EXPECT_FALSE(scenario->IsExistSaveData(slot));
    scenario->Load(slot);
    EXPECT_EQ(scenario->m_ScenarioSetting, S::TAIHUU);
    EXPECT_EQ(scenario->m_CharaMainScenario[2], 4);
}

// A damaged save may hold arrays too short for the characters, negative or huge counters: the
// record must neither read past its arrays nor give a label out of form.
// A counter no play reaches is damage: with no save before it, it keeps the value it had (here a
// fresh record's), so the labels are those of a fresh run; the counters that are sound load, and
// an older save's short arrays are padded to every character.
TEST_F(ScenarioDataSaveTest, CountersOutOfRangeKeepTheCurrentValues) {
    const std::string slot = "_SCENARIO_SLOT_00";
    const std::string f = "savedata3.es3";
    // Every counter of a fresh record is 0, so this copy also serves to check the typhoon and
    // mother's-death arrays below.
    const std::vector<int32_t> fresh = scenario->m_CharaMainScenario;
    // One bad counter rejects its whole array: -7 is below zero, and 99 in the next array is far
    // above a series' end of 10.
    store->Write(f, "m_CharaMainScenario" + slot, nlohmann::json::array({0, -7}));
    store->Write(f, "m_CharaSubScenario" + slot, nlohmann::json::array({0, 99, 3, 3, 3, 3, 3, 3}));
    store->Write(f, "m_CharaTaihuuScenario" + slot, nlohmann::json::array({0, 0, 0, 0, 0, 3}));
    // Both values are in range and only the length is short, so this array is loaded and filled
    // up.
    store->Write(f, "m_CharaKajiScenario" + slot, nlohmann::json::array({0, 1}));
    store->Write(f, "m_CharaMainScenario_MotherDeath" + slot,
                 nlohmann::json::array({0, INT32_MAX, -2}));
    store->Write(f, "m_ShikanoDeathYobikakeCount" + slot, -3);
    // Each key is judged by itself: the two single counts are refused here while the fire array
    // from the same save is kept.
    store->Write(f, "m_BatteryZeroCommentCount" + slot, 1000);
    scenario->Load(slot);
    EXPECT_EQ(scenario->m_CharaMainScenario, fresh);
    EXPECT_EQ(scenario->GetIndexCharaSubScenario(C::SHIKANO_YUKO), 0);
    EXPECT_EQ(scenario->m_CharaTaihuuScenario, fresh) << "3 is above a typhoon counter's 2";
    ASSERT_EQ(scenario->m_CharaKajiScenario.size(), fresh.size()) << "padded to every character";
    EXPECT_EQ(scenario->m_CharaKajiScenario[1], 1);
    EXPECT_EQ(scenario->m_CharaMainScenario_MotherDeath, fresh);
    EXPECT_EQ(scenario->m_ShikanoDeathYobikakeCount, 0);
    EXPECT_EQ(scenario->m_BatteryZeroCommentCount, 0);
    // One draw is enough because Shikano's main and sub counters are both still 0, so both series
    // are open.
    Feed({0});
    EXPECT_EQ(scenario->GetScenarioLabel(C::SHIKANO_YUKO), "鹿野メインシナリオ:5001");
    EXPECT_EQ(scenario->GetShikanoDeathYobikakeNovelLabel(), "鹿野死亡後に鹿野に話しかけた1:51005");
    EXPECT_EQ(scenario->GetBatteryZeroPlayerCommentLabel(), "バッテリー切れで何も見えない1:81");

    // Shikano's typhoon counter runs to 12 (her fourth scene adds 10); anyone else's stops at 2.
    const size_t shikano = static_cast<size_t>(C::SHIKANO_YUKO);
    // Every counter stands exactly at its own limit, so the array must load unchanged. The same 12
    // in another character's place would be out of range.
    std::vector<int32_t> typhoon(fresh.size(), 2);
    typhoon[shikano] = 12;
    store->Write(f, "m_CharaTaihuuScenario" + slot, nlohmann::json(typhoon));
    scenario->Load(slot);
    EXPECT_EQ(scenario->m_CharaTaihuuScenario, typhoon);
}
}  // namespace
