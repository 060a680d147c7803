/*
 * Checks the rules that the game's central state object keeps: limits on player values, name
 * forms, illnesses, disasters, chances, counters and the save format. Each test starts from a new
 * World whose GameData is built by GameBoot, so nothing set on g carries over from one test to the
 * next. Chance is scripted: a test feeds the exact integers the game will draw, calls the method,
 * then checks that the feed was used up, which pins the number and order of draws as well as the
 * result. Counters are often written straight into the fields to stand just on either side of a
 * threshold.
 */
#include <gtest/gtest.h>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/SkillGameData.h"
#include "phone/ActionListPlate.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using L = ParamDef::GAME_LEVEL;
using F = GameData::EVENT_FLAG;
using R = ParamDef::ROOM_CONDITION;
using C = ParamDef::PLAYER_CONDITION;
using K = ActionListPlate::ACTION_LIST_KIND;
using T = ParamDef::TIME_KIND;

// The fixture holds the World by value and g as a plain pointer that it never deletes. SetUp must
// create the object before it looks it up, and a null result ends the test there, before the body
// can use g.
class GameDataTest : public ::testing::Test {
  protected:
    World world;
    GameData* g = nullptr;
    void SetUp() override {
        GameBoot::CreateGameDataObject(world);
        g = Util::GetGameData();
        ASSERT_NE(g, nullptr);
    }
    // The next integer draws of the game's random stream.
    void Draws(std::initializer_list<int> values) {
        // Values are used up in the order fed, so a list must follow the order of draws inside the
        // method under test. Swapping two draws in the game code breaks these tests even if the
        // odds stay the same.
        for (int v : values) world.GetRandom().Feed({static_cast<double>(v), true, 0});
    }
    // A leftover value means the code drew less often than the test scripted. This is what backs
    // the "no draw" remarks in the tests.
    void ExpectDrawsUsed() {
        EXPECT_EQ(world.GetRandom().FedRemaining(), 0u);
        EXPECT_FALSE(world.GetRandom().TakeError());
    }
    // A skill stays learned for the rest of the test, so steps that need the plain odds have to
    // come before this call.
    void Learn(int skill) { Util::GetSkillData()->SetGetBySkill(skill); }
};

// The maximum follows the current level, so changing the level on the same object is enough. A
// bonus is added on top of the level's base, 80 + 7 = 87 on NORMAL, and InitPlayerAddMaxParam
// takes only the bonus away.
TEST_F(GameDataTest, MaximaPerLevel) {
    struct Case {
        L level;
        int life, hunger, water, energy;
    };
    const Case cases[] = {
        {L::EASY, 120, 80, 80, 15},
        {L::NORMAL, 80, 50, 50, 15},
        {L::HARD, 70, 40, 40, 15},
        {L::SURVIVAL, 50, 30, 30, 15},
    };
    for (const auto& c : cases) {
        g->SetGameLavel(c.level);
        EXPECT_EQ(g->GetPlayerMaxParam(P::LIFE), c.life);
        EXPECT_EQ(g->GetPlayerMaxParam(P::HUNGER), c.hunger);
        EXPECT_EQ(g->GetPlayerMaxParam(P::WATER), c.water);
        EXPECT_EQ(g->GetPlayerMaxParam(P::ENERGY), c.energy);
        EXPECT_EQ(g->GetPlayerMaxParam(P::COGNITION), 100);
    }
    g->SetGameLavel(L::NORMAL);
    g->AddPlayerAddMaxParam(P::LIFE, 7);
    EXPECT_EQ(g->GetPlayerMaxParam(P::LIFE), 87);
    g->InitPlayerAddMaxParam();
    EXPECT_EQ(g->GetPlayerMaxParam(P::LIFE), 80);
}

TEST_F(GameDataTest, AddPlayerParamClampsButSetDoesNot) {
    g->SetGameLavel(L::SURVIVAL);
    g->SetPlayerParam(P::LIFE, 10);
    g->AddPlayerParam(P::LIFE, -999);
    EXPECT_EQ(g->GetPlayerParam(P::LIFE), 0);
    g->AddPlayerParam(P::LIFE, 999);
    EXPECT_EQ(g->GetPlayerParam(P::LIFE), 50);
    // Set stores 500 although the SURVIVAL maximum is 50. The next Add starts from that excess and
    // brings the value back to 50, even though the amount added is positive.
    g->SetPlayerParam(P::LIFE, 500);
    EXPECT_EQ(g->GetPlayerParam(P::LIFE), 500);
    g->AddPlayerParam(P::LIFE, INT32_MAX);  // no overflow on the way to the clamp
    EXPECT_EQ(g->GetPlayerParam(P::LIFE), 50);
}

TEST_F(GameDataTest, NamesAndCallNames) {
    struct Case {
        const char* name;
        const char* shown;
        const char* call;
        bool isLong;
    };
    const Case cases[] = {
        {"吉澤　健", "吉澤　健", "吉澤", false},
        {"勅使河原　健一郎", "勅使河原", "勅使河原", true},     // 8 units: the family name
        {"長谷川　ひろみ", "長谷川　ひろみ", "長谷川", false},  // 7 units: whole
        {"ジョンスミスウィリアムズ", "ジョンスミスウィリアムズ", "ジョンスミスウィリアムズ", true},
        {"健", "健", "健", false},
    };
    // The call name is the part before the full-width space, or the whole name if there is none.
    // Length counts the space too: 4 + 1 + 3 = 8 is long, 3 + 1 + 3 = 7 is not. A long name
    // without a space has no family name to fall back on, so it is shown whole.
    for (const auto& c : cases) {
        g->SetPlayerName(c.name);
        EXPECT_EQ(g->GetPlayerName(), c.shown) << c.name;
        EXPECT_EQ(g->GetPlayerCallName(), c.call) << c.name;
        EXPECT_EQ(g->IsPlayerNameLong(), c.isLong) << c.name;
    }
}

TEST_F(GameDataTest, ConditionsAreHeldOnceAndRecoverAtHundred) {
    g->SetPlayerCondition(C::COLD);
    // Progress is set by hand between the two calls so that a second SetPlayerCondition that
    // restarted the recovery would show.
    g->m_nPlayerConditionRecoverNum[1] = 50;
    g->SetPlayerCondition(C::COLD);  // already held: nothing changes
    EXPECT_EQ(g->m_PlayerCondition.size(), 1u);
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[1], 50);

    Draws({19});  // COLD: 10 + 19
    g->AddPlayerConditionRecoverNum(C::COLD);
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[1], 79);
    Learn(20);
    Draws({0});  // 10 + 0 + 20 with the skill
    g->AddPlayerConditionRecoverNum(C::COLD);
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[1], 109);
    // Asking consumes the result: 109 is enough, the progress drops to 0, and the same question
    // asked again at once is answered with no.
    EXPECT_TRUE(g->IsPlayerConditionRecover(C::COLD));
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[1], 0);
    EXPECT_FALSE(g->IsPlayerConditionRecover(C::COLD));

    // INJURY was never set on the player, yet its progress still grows. Skill 20 is still learned
    // here; a draw of 5 gives 17, so 12 is added to the draw, while DEPRESSION below adds nothing
    // to its 39.
    Draws({5});
    g->AddPlayerConditionRecoverNum(C::INJURY);
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[2], 17);
    Draws({39});
    g->AddPlayerConditionRecoverNum(C::DEPRESSION);
    EXPECT_EQ(g->m_nPlayerConditionRecoverNum[3], 39);
    g->AddPlayerConditionRecoverNum(C::NONE);  // draws nothing
    ExpectDrawsUsed();
}

TEST_F(GameDataTest, RoomConditionRecoveryAndLeavingADisaster) {
    g->SetRoomCondition(R::FIRE);
    // A fire does not recover by chance: no draw is fed for this check. Dust does, below.
    EXPECT_FALSE(g->CheckRoomConditionRecover());
    EXPECT_EQ(g->GetRoomCondition(), R::FIRE);

    g->m_nShikanoItaiVoiceCount = 5;
    g->m_QwakeTurnCount = 9;
    g->SetRoomCondition(R::DUST);  // leaving the fire resets the pain counter, caps the quake count
    EXPECT_EQ(g->m_nShikanoItaiVoiceCount, 0);
    EXPECT_EQ(g->m_QwakeTurnCount, 3);

    // Draws add up over the checks: 69 is not enough, 69 + 31 = 100 is. Recovery clears both the
    // condition and the sum, so the next disaster starts from 0.
    Draws({69, 31});
    EXPECT_FALSE(g->CheckRoomConditionRecover());
    EXPECT_EQ(g->m_roomConditionRecoverNum, 69);
    EXPECT_TRUE(g->CheckRoomConditionRecover());
    EXPECT_EQ(g->GetRoomCondition(), R::NONE);
    EXPECT_EQ(g->m_roomConditionRecoverNum, 0);
    ExpectDrawsUsed();
}

TEST_F(GameDataTest, Succese119ProgressNeedsItsFlag) {
    g->m_nNowDay = 1;
    g->m_nNowTime = T::NIGHT;
    g->m_nNowTurn = 3;
    g->Add119SuccesePer();  // flag unset: nothing, no draw
    EXPECT_EQ(g->m_n119SuccesePer, 0);
    g->SetEventFlag(F::DENPA_IN_SYOKAI_119_AFTER, true);
    Draws({10});
    g->Add119SuccesePer();  // 10 + 5 * (1 + 5*2 + 3) = 80
    EXPECT_EQ(g->m_n119SuccesePer, 80);
    EXPECT_FALSE(g->IsSuccese119());
    // The day, time and turn are unchanged, so this adds 30 + 70 to the 80. The sum is not capped
    // at 100.
    Draws({30});
    g->Add119SuccesePer();
    EXPECT_EQ(g->m_n119SuccesePer, 180);
    EXPECT_TRUE(g->IsSuccese119());
    g->Add119SuccesePer();  // already through: no more draws
    ExpectDrawsUsed();
}

TEST_F(GameDataTest, UpdateActionKakurituDealsThePoolAndAddsSkills) {
    g->SetGameLavel(L::NORMAL);
    g->SetPlayerParam(P::ENERGY, 10);  // 100 * 10 / 15 = 66.67 -> 66
    Learn(14);
    Learn(26);
    // Pool 95, 80, 60, 40, 7; then the index drawn from the shrinking pool for each person.
    Draws({95, 80, 60, 40, 7, 4, 0, 0, 1, 0, 35});
    // Dealing order is sister line, Bandou, Amano, Shikano, Kakogawa. Index 4 takes 7 and leaves
    // 95, 80, 60, 40; index 0 takes 95, index 0 takes 80, index 1 of 60, 40 takes 40, and 60 is
    // left for Kakogawa, who reads 70 with the skill. The last draw, 35, serves all the physical
    // actions checked here.
    g->UpdateActionKakuritu();
    EXPECT_EQ(g->GetActionKakuritu(K::DENWA_IMOUTO), 27);   // 7 + 10 + 10
    EXPECT_EQ(g->GetActionKakuritu(K::DENWA_BANDOU), 100);  // 95 + 20, capped
    EXPECT_EQ(g->GetActionKakuritu(K::DENWA_AMANO), 100);   // 80 + 20
    EXPECT_EQ(g->GetActionKakuritu(K::KAIWA_SHIKANO), 50);  // 40 + 10 (no call bonus)
    EXPECT_EQ(g->GetActionKakuritu(K::KAIWA_KAKOGAWA), 70);
    EXPECT_EQ(g->GetActionKakuritu(K::ACTION_TOTTE), 100);  // 35 + 66, clamped
    EXPECT_EQ(g->GetActionKakuritu(K::ACTION_GAREKI), 100);
    ExpectDrawsUsed();

    // Work gloves add a second draw; Kakogawa gone and Shikano dead read 0.
    Util::GetItemData()->m_itemNowParamData.push_back({0, 56, 1, false});
    g->SetEventFlag(F::KAKOGAWA_RIDATU, true);
    g->SetEventFlag(F::SHIKANO_DEATH, true);
    g->SetPlayerParam(P::ENERGY, 0);
    // The five pool draws and five index draws are still made with both people gone; their chances
    // are set to 0 regardless of the deal. With energy at 0 the action chance is just 30 + 2 = 32.
    Draws({90, 70, 50, 30, 0, 0, 0, 0, 0, 0, 30, 2});
    g->UpdateActionKakuritu();
    EXPECT_EQ(g->GetActionKakuritu(K::KAIWA_SHIKANO), 0);
    EXPECT_EQ(g->GetActionKakuritu(K::KAIWA_KAKOGAWA), 0);
    EXPECT_EQ(g->GetActionKakuritu(K::ACTION_DOOR), 32);
    ExpectDrawsUsed();
}

TEST_F(GameDataTest, KehaiNeverLastsTwoChecks) {
    g->UpdateKehai();  // SYOKAI_KEHAI unset: no draw
    EXPECT_FALSE(g->IsKehai());
    g->SetEventFlag(F::SYOKAI_KEHAI, true);
    Draws({2});
    g->UpdateKehai();
    EXPECT_TRUE(g->IsKehai());
    g->UpdateKehai();  // sensed last time: gone, no draw
    EXPECT_FALSE(g->IsKehai());
    // The check before this one ended with nothing sensed, so a draw is made again. Without the
    // skill 2 senses something and 3 does not; with skill 17 even 4 does.
    Draws({3});
    g->UpdateKehai();
    EXPECT_FALSE(g->IsKehai());
    Learn(17);
    Draws({4});
    g->UpdateKehai();
    EXPECT_TRUE(g->IsKehai());
    ExpectDrawsUsed();
}

TEST_F(GameDataTest, CountersRunOnlyWhileTheirFlagsSaySo) {
    // Each Add draws its 85% chance only when its condition holds.
    g->AddKakogawaCount();
    g->AddTaihuuSyokaiCount();
    g->AddMotherDeathCallCount();
    g->AddKakogawaZatudanCount();
    g->AddAmanoZatudanCount();
    g->AddKakogawaRidatuCount();
    g->AddShikanoDeathCount();
    ExpectDrawsUsed();

    g->SetEventFlag(F::SHIKANO_TE_TUNAGU_NOVEL, true);
    // The chance includes its limit: 85 counts and 86 does not, so two calls leave the counter at
    // 1.
    Draws({85, 86});
    g->AddKakogawaCount();
    g->AddKakogawaCount();
    EXPECT_EQ(g->m_KakogawaCount, 1);
    g->m_KakogawaCount = 10;
    EXPECT_FALSE(g->IsStartKakogawaSyokai());
    g->m_KakogawaCount = 11;
    EXPECT_TRUE(g->IsStartKakogawaSyokai());
    g->SetEventFlag(F::SYOKAI_KAKOGAWA_KAIWA, true);
    g->AddKakogawaCount();  // stops once the first talk happened
    ExpectDrawsUsed();

    g->m_AmanoZatudanCount = 6;
    EXPECT_TRUE(g->IsAmanoZatudan());
    g->m_KakogawaZatudanCount = 5;
    EXPECT_FALSE(g->IsKakogawaZatudan());
}

// The count of 11 is enough for leaving, so only the clock decides: at night turns 8 to 10 hold
// him back, while at noon the turn does not matter.
TEST_F(GameDataTest, KakogawaNeverLeavesLateAtNight) {
    g->m_KakogawaRidatuCount = 11;
    for (int turn = 1; turn <= 10; ++turn) {
        g->m_nNowTurn = turn;
        g->m_nNowTime = T::NIGHT;
        EXPECT_EQ(g->IsKakogawaRidatu(), turn < 8) << "night turn " << turn;
        g->m_nNowTime = T::NOON;
        EXPECT_TRUE(g->IsKakogawaRidatu());
    }
}

TEST_F(GameDataTest, BatteryDownEveryFifthTurn) {
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 4; ++i) {
            g->AddBatteryDownCount(1);
            EXPECT_FALSE(g->IsBatteryDown());
        }
        // The fifth count makes IsBatteryDown true, and that same call puts the counter back to 0.
        // The second round proves that the cycle restarts in full.
        g->AddBatteryDownCount(1);
        EXPECT_TRUE(g->IsBatteryDown());
        EXPECT_EQ(g->m_BatteryDownCount, 0);
    }
}

TEST_F(GameDataTest, RescueAndRescueGameOver) {
    g->AddBatteryZeroTurnCount();
    EXPECT_EQ(g->m_BatteryZeroTurnCount, 0);
    g->SetEventFlag(F::BATTERY_ZERO, true);
    // Turns count only once BATTERY_ZERO is set. After ten of them rescue needs cognition above
    // 50; the continue flag lifts that need, and GAME_CLEAR overrules both.
    for (int i = 0; i < 10; ++i) g->AddBatteryZeroTurnCount();
    g->SetPlayerParam(P::COGNITION, 50);
    EXPECT_FALSE(g->IsRescueCome());
    g->SetPlayerParam(P::COGNITION, 51);
    EXPECT_TRUE(g->IsRescueCome());
    g->SetPlayerParam(P::COGNITION, 0);
    g->SetContinueFlag(true);
    EXPECT_TRUE(g->IsRescueCome());
    g->SetEventFlag(F::GAME_CLEAR, true);
    EXPECT_FALSE(g->IsRescueCome());
    // The clear and continue flags are still set here; only the turn count changes between the two
    // answers, and the limit is passed at 13.
    g->m_BatteryZeroTurnCount = 12;
    EXPECT_FALSE(g->IsRescueGameOver());
    g->m_BatteryZeroTurnCount = 13;
    EXPECT_TRUE(g->IsRescueGameOver());
}

TEST_F(GameDataTest, AftershockCounterChanceAndReset) {
    Draws({70});
    g->AddQwakeTurnCount();  // no skill 12: chance 70
    EXPECT_EQ(g->m_QwakeTurnCount, 1);
    Learn(12);
    Draws({56});
    g->AddQwakeTurnCount();  // with the skill: chance 55
    EXPECT_EQ(g->m_QwakeTurnCount, 1);
    g->SetEventFlag(F::SHIKANO_KAIWA_SYOKAI, true);
    Draws({70});
    g->AddQwakeTurnCount();  // back to 70 while Shikano's aftershock talk is due
    EXPECT_EQ(g->m_QwakeTurnCount, 2);
    ExpectDrawsUsed();
    // SetQwakeCountMax does not bring the aftershock on. At 11 it comes, and asking resets the
    // counter, so a second question in the same turn would get another answer.
    g->SetQwakeCountMax();
    EXPECT_FALSE(g->IsQwakeYoshin());
    g->m_QwakeTurnCount = 11;
    EXPECT_TRUE(g->IsQwakeYoshin());
    EXPECT_EQ(g->m_QwakeTurnCount, 0);
}

TEST_F(GameDataTest, ShikanoPainThresholdsAndKinds) {
    struct Case {
        F flag;
        int threshold;
    };
    const Case cases[] = {
        {F::NUM, 8}, {F::KAKOGAWA_RIDATU, 2}, {F::TAIHUU_END, 4}, {F::KAJI_END, 6}};
    // Flags are never cleared between rows, so each row tests its flag on top of the earlier ones,
    // and the later event wins: KAJI_END gives 6 although the flags for 2 and 4 are also set. The
    // rows cannot be reordered. NUM stands for no flag at all.
    for (const auto& c : cases) {
        if (c.flag != F::NUM) g->SetEventFlag(c.flag, true);
        g->m_nShikanoItaiVoiceCount = c.threshold;
        EXPECT_FALSE(g->IsShikanoItaiVoiceStart()) << c.threshold;
        g->m_nShikanoItaiVoiceCount = c.threshold + 1;
        EXPECT_TRUE(g->IsShikanoItaiVoiceStart()) << c.threshold;
        EXPECT_EQ(g->m_nShikanoItaiVoiceCount, 0);
    }
    g->m_nShikanoItaiVoiceCount = 50;
    g->SetRoomCondition(R::FLOOD);
    EXPECT_FALSE(g->IsShikanoItaiVoiceStart());

    std::vector<int> kinds;
    // Each call hands out a kind and moves on to the next, wrapping after 3, so calling it merely
    // to look would skip a voice.
    for (int i = 0; i < 7; ++i) kinds.push_back(g->GetShikanoItaiVoiceKind());
    EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 0, 1, 2}));
}

TEST_F(GameDataTest, KanreiAndSintyokuAndMusic) {
    // IsKanreiCount is itself the countdown step: it answers true 20 times and then false, which
    // is what ends the loop below.
    g->SetKanreiCountStart();
    int counted = 0;
    while (g->IsKanreiCount()) ++counted;
    EXPECT_EQ(counted, 20);
    g->AddSagyouSintyoku(70);
    g->AddSagyouSintyoku(70);
    EXPECT_EQ(g->GetSagyouSintyoku(), 100);
    g->SetSagyouSintyoku(10);
    g->AddSagyouSintyoku(-30);  // no lower clamp
    EXPECT_EQ(g->GetSagyouSintyoku(), -20);
    g->SetMainBgmKind(GameData::MAIN_BGM_KIND::KAJI_PINCHI);
    EXPECT_EQ(g->GetMainBgmStr(), "kaji");
    // A value outside the enum falls back to "haikou" instead of failing.
    g->SetMainBgmKind(static_cast<GameData::MAIN_BGM_KIND>(42));
    EXPECT_EQ(g->GetMainBgmStr(), "haikou");
}

// A key is the field's name plus the slot suffix, and the fields are spread over several files.
// Renaming a field's key or moving it to another file would orphan existing saves.
TEST_F(GameDataTest, SaveAndLoadUseTheExactKeysAndFiles) {
    SaveStore& s = SaveStore::Get();

    g->SetPlayerName("鹿野　結子");
    g->m_nNowDay = 3;
    g->SetEventFlag(F::GET_TESURI, true);
    g->m_TaihuuData.m_TaihuuEndCount = 4;
    g->m_isDaysTitleShow = true;
    g->SetGameLavel(L::HARD);
    g->m_nKanreiCount = 9;  // not saved
    g->Save("_GAME00");
    EXPECT_TRUE(s.KeyExists("savedata.es3", "m_PlayerParam_GAME00"));
    EXPECT_TRUE(s.KeyExists("savedata9.es3", "m_eventFlag_GAME00"));
    EXPECT_TRUE(s.KeyExists("savedata2.es3", "m_TaihuuData_m_TaihuuEndCount_GAME00"));
    EXPECT_TRUE(s.KeyExists("savedata7.es3", "m_isDaysTitleShow_GAME00"));
    EXPECT_TRUE(s.KeyExists("savedata10.es3", "m_gameLevel_GAME00"));
    EXPECT_FALSE(s.KeyExists("savedata2.es3", "m_nKanreiCount_GAME00"));

    // Init wipes the state first, so values that match afterwards can only come from Load. The
    // unsaved counter is given 2, unlike the 9 it had when saving, to show that Load leaves it
    // alone.
    g->Init();
    g->m_nKanreiCount = 2;
    g->Load("_GAME00");
    EXPECT_EQ(g->GetPlayerNameFull(), "鹿野　結子");
    EXPECT_EQ(g->m_nNowDay, 3);
    EXPECT_TRUE(g->IsEventFlag(F::GET_TESURI));
    EXPECT_EQ(g->m_TaihuuData.m_TaihuuEndCount, 4);
    EXPECT_TRUE(g->m_isDaysTitleShow);
    EXPECT_EQ(g->GetGameLevel(), L::HARD);
    EXPECT_EQ(g->m_nKanreiCount, 2);

    // Without the existence key nothing is read, even though other keys exist.
    s.DeleteKey("savedata.es3", "m_PlayerParam_GAME00");
    g->Init();
    g->Load("_GAME00");
    EXPECT_EQ(g->m_nNowDay, 0);

    // A short flag array from an older save still reads every flag.
    g->Save("_GAME01");
    s.Write("savedata9.es3", "m_eventFlag_GAME01", nlohmann::json::array({true, false}));
    s.Write("savedata.es3", "m_nNowTime_GAME01", 7);  // not a time slot: keeps the current value
    g->Init();
    // NOON is set after Init so that the kept value can be told apart from both the bad 7 in the
    // file and a plain reset. The two stored flags fill the front of the array and the rest read
    // as false.
    g->m_nNowTime = T::NOON;
    g->Load("_GAME01");
    EXPECT_GE(g->m_eventFlag.size(), 96u);
    EXPECT_TRUE(g->IsEventFlag(F::SAKEBU_SYOKAI));
    EXPECT_FALSE(g->IsEventFlag(F::DUMMY_07));
    EXPECT_EQ(g->m_nNowTime, T::NOON);
}

TEST_F(GameDataTest, PlayTimeAccumulatesFromEngineTime) {
    g->SetPlayStartTime(Util::GetEngineTime());
    for (int i = 0; i < 120; ++i) world.Tick();
    // The update adds the time since the start mark, here 120 ticks or 2 seconds, and moves the
    // mark to now. Without that move the next update would count the same seconds twice.
    g->UpdateTotalPlayTime();
    EXPECT_FLOAT_EQ(g->GetTotalPlayTime(), 2.0f);
    EXPECT_FLOAT_EQ(g->GetPlayStartTime(), 2.0f);
}
}  // namespace
