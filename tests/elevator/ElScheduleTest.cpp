// The story's schedule: the order of the turn check, every entry of the story chain, the random
// happenings, the typhoon and fire counters.
#include <functional>

#include "ElRulesFixture.h"
#include "elevator/ElActionData.h"
#include "elevator/ElKajiUtil.h"
#include "elevator/ElTaihuuUtil.h"
#include "sound/SoundManager.h"

namespace elrules {
namespace {

using S = ElActionData::ACTION_SPECIAL_KIND;
using A = ElActionManager::ACTION_KIND;
using BGM = GameData::MAIN_BGM_KIND;
using SETTING = ScenarioData::SCENARIO_SETTING;
using TS = ElTaihuuUtil::TAIHUU_STATUS;

// Drives CheckEvent directly on a prepared game state and records what it does through the two
// callbacks. A test sets flags, counters and fed draws, runs the check, then compares the returned
// kind, the queued action and the state left behind. Between cases Reset2 must run, or Reset plus
// a cleared queue, because flags set by a fired entry would otherwise change the next case.
class ScheduleTest : public RulesTest {
  protected:
    // One object serves a whole test and Reset2 does not rebuild it, so whatever the check keeps
    // in it, such as m_lastSetAction, carries over from row to row.
    ElActionData data;
    // Actions in the order they were queued. Entries pile up until cleared, so a test that
    // compares the whole vector must clear it before the check it is about.
    std::vector<A> queued;
    // One entry per water callback: true when the surface is shown, false when it is hidden.
    std::vector<bool> water;

    // The base SetUp has to come first, since Base2 writes flags through g, which is null until
    // the persistent data object exists.
    void SetUp() override {
        RulesTest::SetUp();
        data.m_onSetAction = [this](A a) { queued.push_back(a); };
        data.m_onWaterSurface = [this](bool b) { water.push_back(b); };
        Base2();
    }
    // Past the first night's fixed beats, before the first presence (so no random rolls).
    void Base2() {
        Flags(
            {F::SYOKAI_DENWA_CALL, F::SYOKAI_DENWA_CALL_AFTER_NOVEL, F::SUMAHO_SHORTCUT_TUTORIAL});
    }
    // The recorders belong to the fixture and not to the world, so Reset leaves them alone and
    // they are emptied here. Rows that compare the whole queue depend on it.
    void Reset2() {
        Reset();
        Base2();
        queued.clear();
        water.clear();
    }
    // Marks the talk after Shikano's death as held for these three characters, indexing the array
    // by the enum value. Both the rescue in the dark and the forced battery drop wait for all of
    // these.
    void AllShikanoDeathTalks() {
        for (C c : {C::SISTER, C::BANDO_TUYOSHI, C::AMANO_SHINNICHI}) {
            scenario->m_CharaMainScenario_ShikanoDeath[static_cast<size_t>(c)] = 1;
        }
    }
};

TEST_F(ScheduleTest, GameOverComesBeforeEverythingElse) {
    // Both values are zero at once, so the outcome shows which of the two tests the check makes
    // first.
    Values({{P::LIFE, 0}, {P::BATTERY, 0}});
    g->SetMainBgmKind(BGM::TAIHUU_01);
    g->SetRoomCondition(R::FLOOD);
    // This result kind is shared: the empty battery, the mother's death, Shikano's death and
    // Kakogawa's repeated call return it too. The queued action is what tells them apart, so it is
    // checked alongside.
    EXPECT_EQ(data.CheckEvent(), S::MOTHER_DEATH_CALL);
    EXPECT_EQ(queued, std::vector<A>{A::GAME_OVER});
    EXPECT_TRUE(g->IsEventFlag(F::GAME_OVER));
    EXPECT_FALSE(g->IsEventFlag(F::BATTERY_ZERO)) << "game over beats the empty battery";
    EXPECT_EQ(g->GetOldBgmKind(), BGM::TAIHUU_01);
    EXPECT_EQ(g->GetMainBgmKind(), BGM::NONE);
    EXPECT_EQ(g->GetOldRoomCondition(), R::FLOOD) << "kept for a continued run";
    SoundManager* sound = SoundManager::Get();
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->m_nFadeTime[0], 20) << "both music channels fade out over 20 frames";
    EXPECT_EQ(sound->m_nFadeTime[3], 20);

    Reset2();
    g->SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
    Values({{P::LIFE, 0}});
    EXPECT_EQ(data.CheckEvent(), S::MOTHER_DEATH_CALL);
    EXPECT_EQ(queued, std::vector<A>{A::YUME_NO_NAKA_NOVEL}) << "the dream has no death";

    Reset2();
    // LIFE stays at the base 60, so the empty battery is now reached. It stores the old music and
    // room condition just as the game over does.
    Values({{P::BATTERY, 0}});
    g->SetRoomCondition(R::FIRE);
    g->SetMainBgmKind(BGM::KAJI_PINCHI);
    EXPECT_EQ(data.CheckEvent(), S::MOTHER_DEATH_CALL);
    EXPECT_EQ(queued, std::vector<A>{A::BATTERY_ZERO});
    EXPECT_TRUE(g->IsEventFlag(F::BATTERY_ZERO));
    EXPECT_EQ(g->GetOldBgmKind(), BGM::KAJI_PINCHI);
    EXPECT_EQ(g->GetOldRoomCondition(), R::FIRE);
}

TEST_F(ScheduleTest, InTheDarkRescueOrDeath) {
    struct Case {
        const char* name;
        int32_t darkTurns;
        int32_t cognition;
        // Rescue needs Shikano's death and all the talks, plus either cognition above 50 or a
        // continued run. The rows spoil one of these at a time.
        bool isContinue, shikanoDead, allTalks;
        S result;
        A action;
    };
    const std::vector<Case> cases = {
        {"ten dark turns, cognition above 50: rescue", 10, 51, false, true, true,
         S::KAKOGAWA_ZATUDAN, A::KYUUJO_COME},
        {"nine are too few", 9, 51, false, true, true, S::NONE, A::NONE},
        {"cognition 50 without a continue never brings rescue", 10, 50, false, true, true, S::NONE,
         A::NONE},
        {"a continued run needs no cognition", 10, 0, true, true, true, S::KAKOGAWA_ZATUDAN,
         A::KYUUJO_COME},
        {"not before Shikano's death", 11, 80, false, false, true, S::NONE, A::NONE},
        {"nor before all the talks after it", 11, 80, false, true, false, S::NONE, A::NONE},
        {"the twelfth dark turn still waits", 12, 50, false, true, true, S::NONE, A::NONE},
        {"the thirteenth is death", 13, 50, false, true, true, S::MOTHER_DEATH_CALL, A::GAME_OVER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset2();
        // With the flag already set, the check treats the battery as long empty and goes by the
        // count of dark turns. Without it, a battery at 0 would queue BATTERY_ZERO, as in the test
        // above.
        Flags({F::BATTERY_ZERO});
        Values({{P::BATTERY, 0}, {P::COGNITION, c.cognition}});
        // Rescue is refused at 9 and granted at 10. Death is refused at 12 and comes at 13; those
        // two rows hold cognition at 50 so that rescue cannot claim the turn.
        g->SetBatteryZeroTurnCount(c.darkTurns);
        g->SetContinueFlag(c.isContinue);
        if (c.shikanoDead) Flags({F::SHIKANO_DEATH});
        if (c.allTalks) AllShikanoDeathTalks();
        EXPECT_EQ(data.CheckEvent(), c.result);
        // The last action is compared because it can also express "nothing queued". Rows expecting
        // NONE follow rows that queued something, so the check must put this field back to NONE
        // itself.
        EXPECT_EQ(data.m_lastSetAction, c.action);
        const bool isRescue = c.action == A::KYUUJO_COME;
        EXPECT_EQ(g->IsEventFlag(F::GAME_CLEAR), isRescue);
        EXPECT_EQ(g->GetNowDay(), isRescue ? 6 : 3) << "rescue comes three days later";
        const bool isDeath = c.action == A::GAME_OVER;
        EXPECT_EQ(g->IsEventFlag(F::GAME_OVER), isDeath);
        // The base LIFE is 60, so a 0 here was written by the check itself when it chose death.
        EXPECT_EQ(g->GetPlayerParam(P::LIFE), isDeath ? 0 : 60);
    }
}

TEST_F(ScheduleTest, TheFirstNightsFixedBeats) {
    struct Case {
        const char* name;
        int32_t day;
        T time;
        int32_t turn;
        std::vector<F> flags;  // on top of none at all
        bool isDenpa;
        S result;
        A action;
        // NUM stands for "no flag to look for". Those beats queue their action, and the loop then
        // skips the flag check.
        F setsFlag;
    };
    const std::vector<Case> cases = {
        {"the phone tutorial on night 1, turn 2",
         1,
         T::NIGHT,
         2,
         {},
         false,
         S::NONE,
         A::SUMAHO_OPEN_TUTORIAL,
         F::NUM},
        {"after the first 119 call",
         1,
         T::NIGHT,
         3,
         {F::SYOKAI_DENWA_CALL},
         false,
         S::NONE,
         A::DENWA_119_SYOKAI_AFTER,
         F::SYOKAI_DENWA_CALL_AFTER_NOVEL},
        {"the shortcut tutorial until it has been shown",
         1,
         T::NIGHT,
         4,
         {F::SYOKAI_DENWA_CALL, F::SYOKAI_DENWA_CALL_AFTER_NOVEL},
         false,
         S::NONE,
         A::SUMAHO_SHORTCUT_TUTORIAL,
         F::NUM},
        {"the first presence on night 1, turn 5",
         1,
         T::NIGHT,
         5,
         {F::SYOKAI_DENWA_CALL, F::SYOKAI_DENWA_CALL_AFTER_NOVEL, F::SUMAHO_SHORTCUT_TUTORIAL},
         false,
         S::NONE,
         A::KEHAI_DISP,
         F::SYOKAI_KEHAI},
        {"the satellite adapter on the second morning",
         2,
         T::MORNING,
         1,
         {F::SYOKAI_DENWA_CALL, F::SYOKAI_DENWA_CALL_AFTER_NOVEL, F::SUMAHO_SHORTCUT_TUTORIAL,
          F::SYOKAI_KEHAI},
         false,
         S::TYAKUSIN_EVENT,
         A::EISEI_DENWA_ADAPTER,
         F::NUM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Plain Reset and not Reset2: Base2 sets three of the very flags these beats depend on and
        // would hide them. The queue therefore has to be cleared by hand.
        Reset();
        queued.clear();
        g->SetNowDay(c.day);
        g->SetNowTime(c.time);
        g->SetNowTurn(c.turn);
        // The base state has a signal, which would suppress the satellite adapter beat on the
        // second morning, so the rows switch it off.
        g->SetSumahoDenpaOn(c.isDenpa);
        for (F f : c.flags) Flags({f});
        // A presence roll of 100 fails, so the presence queued on night 1, turn 5 must come from
        // the fixed beat and not from chance.
        Draws({100});  // a presence roll, should the check get that far, fails
        EXPECT_EQ(data.CheckEvent(), c.result);
        EXPECT_EQ(queued, std::vector<A>{c.action});
        if (c.setsFlag != F::NUM) {
            EXPECT_TRUE(g->IsEventFlag(c.setsFlag));
        }
        // Whether the draw was taken differs by how far the check gets, so any leftover is dropped
        // without being counted as an error.
        world.GetRandom().ClearFed();
    }
    // The presence of night 1 turn 5 is sensed, and the first aftershock becomes due.
    Reset();
    g->SetNowDay(1);
    g->SetNowTime(T::NIGHT);
    g->SetNowTurn(5);
    Flags({F::SYOKAI_DENWA_CALL, F::SYOKAI_DENWA_CALL_AFTER_NOVEL, F::SUMAHO_SHORTCUT_TUTORIAL});
    data.CheckEvent();
    EXPECT_TRUE(g->IsKehai());
    // The fixed presence moves the counter close to the aftershock: the rows that expect one
    // elsewhere in this file set it to 11.
    EXPECT_EQ(g->m_QwakeTurnCount, 10);
    // With a signal, the second morning goes on to the chain.
    Reset2();
    // The base state already has the signal on, so the day and time match the adapter beat and the
    // signal alone keeps it from firing.
    g->SetNowDay(2);
    g->SetNowTime(T::MORNING);
    g->SetNowTurn(1);
    EXPECT_EQ(data.CheckEvent(), S::NONE);
    EXPECT_TRUE(queued.empty());
}

// One row per entry of the story chain, in order. Each fires once: run again, it does not queue
// its kind a second time (except Kakogawa's call after the big aftershock, which repeats).
TEST_F(ScheduleTest, EveryEntryOfTheStoryChainOnce) {
    struct Case {
        const char* name;
        std::function<void(GameData&)> setup;
        // Values for the random draws the check is expected to take, in that order. An empty list
        // means that none is fed.
        std::vector<int> draws;
        S result;
        A action;
        F setsFlag;
        // Runs straight after the first check, before the second one can alter the state again.
        std::function<void(GameData&)> check;
    };
    // The flags are copied into a vector because the array behind an initializer_list dies with
    // the call, while the returned function runs later, inside the loop.
    auto flags = [](std::initializer_list<F> fs) {
        std::vector<F> v(fs);
        return [v](GameData& g) {
            for (F f : v) g.SetEventFlag(f, true);
        };
    };
    auto nothing = [](GameData&) {};
    // A local copy lets the row functions capture the pointer by value without capturing this. It
    // stays valid across rows because Reset initialises the same object in place.
    ScenarioData* sc = scenario;
    const std::vector<Case> cases = {
        {"the signal's first failed 119",
         flags({F::DENPA_IN_SYOKAI_119}),
         {},
         S::NONE,
         A::DENPA_IN_119_CALL_AFTER,
         F::DENPA_IN_SYOKAI_119_AFTER,
         nothing},
        {"the first 119 success",
         flags({F::CALL_SYOKAI_119_SUCCESE}),
         {},
         S::NONE,
         A::CALL_119_SUCCESE_AFTER,
         F::CALL_SYOKAI_119_SUCCESE_AFTER,
         nothing},
        {"171 opens the sister and Amano",
         flags({F::CALL_SUCCESE_171}),
         {},
         S::NONE,
         A::ENABLE_SISTER_AND_AMANO_TUTORIAL,
         F::ENABLE_SISTER_AND_AMANO_ACTION,
         [](GameData& g) {
             EXPECT_TRUE(g.IsActionEnable(K::DENWA_IMOUTO));
             EXPECT_TRUE(g.IsActionEnable(K::DENWA_AMANO));
             EXPECT_FALSE(g.IsActionEnable(K::DENWA_BANDOU));
         }},
        {"the hand rail in hand",
         flags({F::GET_TESURI}),
         {},
         S::NONE,
         A::GET_TESURI_AFTER_NOVEL,
         F::GET_TESURI_AFTER_NOVEL,
         nothing},
        {"the door pried open: Shikano",
         flags({F::SUCCESE_DOOR_KOJIAKE}),
         {},
         S::SHIKANO_SYOKAI_NOVEL,
         A::DOOR_KOJIAKE_SHIKANO_SYOKAI,
         F::SHIKANO_KAIWA_SYOKAI,
         [](GameData& g) { EXPECT_TRUE(g.IsActionEnable(K::KAIWA_SHIKANO)); }},
        {"the ceiling panel removed: her hand",
         flags({F::SUCCESE_TENJOU_SAGYOU}),
         {},
         S::SHIKANO_TE_TUNAGU_NOVEL,
         A::TENJOU_FINISH_SHIKANO_TE_TUNATGU,
         F::SHIKANO_TE_TUNAGU_NOVEL,
         nothing},
        {"Kakogawa over the intercom",
         [](GameData& g) {
             g.SetEventFlag(F::SYOKAI_SISTER_CALL, true);
             g.SetEventFlag(F::SYOKAI_AMANO_CALL, true);
             // The counter is set straight to a value at which the entry is due, instead of
             // playing that many turns. The other counter rows do the same.
             g.m_KakogawaCount = 11;
         },
         {},
         S::KAKOGAWA_SYOKAI_NOVEL,
         A::KAKOGAWA_SYOKAI_KAIWA,
         F::SYOKAI_KAKOGAWA_KAIWA,
         [](GameData& g) { EXPECT_TRUE(g.IsActionEnable(K::KAIWA_KAKOGAWA)); }},
        {"the typhoon approaches",
         [](GameData& g) {
             g.SetEventFlag(F::SHIKANO_KAIWA_SISTER_AFTER, true);
             g.m_TaihuuSyokaiCount = 11;
         },
         {},
         S::TAIHUU_00_NOVEL,
         A::TAIHUU_00_NOVEL,
         F::TAIHUU_00_NOVEL,
         [](GameData& g) {
             EXPECT_EQ(g.GetMainBgmKind(), BGM::TAIHUU_00);
             // The status follows the progress flags. Over the typhoon rows it goes SMALL,
             // SMALL_BANDOU_CALL, BIG, BIG_FLOOD and finally CLEAR.
             EXPECT_EQ(ElTaihuuUtil::GetTaihuuStatus(), TS::SMALL);
         }},
        {"Bandou's warning call",
         flags({F::TAIHUU_00_NOVEL}),
         {},
         S::TYAKUSIN_EVENT,
         A::TAIHUU_BANDOU_CALL,
         F::TAIHUU_BANDOU_CALL,
         [](GameData&) { EXPECT_EQ(ElTaihuuUtil::GetTaihuuStatus(), TS::SMALL_BANDOU_CALL); }},
        {"the typhoon arrives",
         [](GameData& g) { g.m_TaihuuData.m_TaihuuComeCount = 4; },
         {},
         S::TAIHUU_COME,
         A::TAIHUU_COME_NOVEL,
         F::TAIHUU_COME,
         [](GameData& g) {
             // This row set nothing but the count of 4, so neither the arrival nor the BIG status
             // depends on the earlier typhoon flags being present.
             EXPECT_EQ(g.GetMainBgmKind(), BGM::TAIHUU_01);
             EXPECT_EQ(ElTaihuuUtil::GetTaihuuStatus(), TS::BIG);
         }},
        {"the shaft floods",
         flags({F::TAIHUU_COME}),
         {},
         S::TAIHUU_FLOOD_START,
         A::TAIHUU_FLOOD_START,
         F::TAIHUU_FLOOD_START,
         [sc](GameData& g) {
             EXPECT_EQ(g.GetRoomCondition(), R::FLOOD);
             EXPECT_EQ(sc->GetScenarioSetting(), SETTING::TAIHUU);
             EXPECT_EQ(ElTaihuuUtil::GetTaihuuStatus(), TS::BIG_FLOOD);
         }},
        {"the typhoon ends",
         [](GameData& g) {
             g.SetEventFlag(F::TAIHUU_FLOOD_START, true);
             g.SetRoomCondition(R::FLOOD);
             // With the fed draw of 0 the flood must last more than 9 - 0 = 9 counted turns, so 10
             // ends it. The pain and aftershock counters start at 5 and 7 so that their change to
             // 0 and 3 is visible.
             g.m_TaihuuData.m_TaihuuEndCount = 10;
             g.m_nShikanoItaiVoiceCount = 5;
             g.m_QwakeTurnCount = 7;
             g.SetMainBgmKind(BGM::TAIHUU_01);
         },
         {0},
         S::TAIHUU_END,
         A::TAIHUU_END,
         F::TAIHUU_END,
         [sc](GameData& g) {
             EXPECT_EQ(g.GetRoomCondition(), R::NONE);
             EXPECT_EQ(sc->GetScenarioSetting(), SETTING::NONE);
             EXPECT_EQ(ElTaihuuUtil::GetTaihuuStatus(), TS::CLEAR);
             EXPECT_EQ(g.GetMainBgmKind(), BGM::DEFAULT);
             EXPECT_EQ(g.m_nShikanoItaiVoiceCount, 0)
                 << "leaving the flood resets the pain counter";
             EXPECT_EQ(g.m_QwakeTurnCount, 3) << "and lowers the aftershock counter to 3";
         }},
        {"the fire starts in a normal cabin",
         [](GameData& g) { g.m_KajiData.m_KajiComeCount = 11; },
         {},
         S::KAJI_START,
         A::KAJI_START,
         F::KAJI_START,
         [sc](GameData& g) {
             EXPECT_EQ(g.GetMainBgmKind(), BGM::KAJI_PINCHI);
             EXPECT_EQ(sc->GetScenarioSetting(), SETTING::KAJI);
         }},
        {"the mother's death",
         [](GameData& g) { g.m_MotherDeathCallCount = 11; },
         {},
         S::MOTHER_DEATH_CALL,
         A::MOTHER_DEATH_CALL,
         F::MOTHER_DEATH_CALL,
         [sc](GameData& g) {
             EXPECT_EQ(g.GetMainBgmKind(), BGM::NONE);
             EXPECT_EQ(sc->GetScenarioSetting(), SETTING::MOTHER_DEATH);
         }},
        {"the aftershock talk with Shikano",
         flags({F::QWAKE_AFTER_SHIKANO_FLAG}),
         {},
         S::KAKOGAWA_ZATUDAN,
         A::QWAKE_AFTER_SHIKANO_KAIWA,
         F::QWAKE_AFTER_SHIKANO_KAIWA,
         nothing},
        {"Kakogawa's small talk",
         [](GameData& g) { g.m_KakogawaZatudanCount = 6; },
         {},
         S::KAKOGAWA_ZATUDAN,
         A::KAKOGAWA_ZATUDAN_START,
         F::KAKOGAWA_ZATUDAN_START,
         nothing},
        {"Amano's small-talk call",
         [](GameData& g) { g.m_AmanoZatudanCount = 6; },
         {},
         S::TYAKUSIN_EVENT,
         A::AMANO_ZATUDAN_CALL,
         F::AMANO_ZATUDAN,
         nothing},
        {"the big aftershock",
         [](GameData& g) { g.m_KakogawaRidatuCount = 11; },
         {},
         S::QWAKE,
         A::QWAKE,
         F::KAKOGAWA_RIDATU_QWAKE,
         nothing},
        {"Shikano's death",
         [](GameData& g) {
             g.SetEventFlag(F::MOTHER_DEATH_AFTER_SISTER_CALL, true);
             g.m_ShikanoDeathCount = 11;
         },
         {},
         S::MOTHER_DEATH_CALL,
         A::SHIKANO_DEATH_KAIWA,
         F::SHIKANO_DEATH_KAIWA,
         [sc](GameData& g) {
             EXPECT_EQ(g.GetMainBgmKind(), BGM::SHIKANO_DEATH);
             EXPECT_EQ(sc->GetScenarioSetting(), SETTING::SHIKANO_DEATH);
         }},
        {"the forced battery drop",
         [this](GameData& g) {
             // Unlike the other rows this one captures this, since it calls a fixture helper.
             // COGNITION 51 and BATTERY 3 are the lowest values that pass: 50 and 2 are refused in
             // the next test.
             g.SetEventFlag(F::SHIKANO_DEATH, true);
             AllShikanoDeathTalks();
             g.SetPlayerParam(P::COGNITION, 51);
             g.SetPlayerParam(P::BATTERY, 3);
         },
         {},
         S::TYAKUSIN_EVENT,
         A::BATTERY_DOWN_EVENT,
         F::BATTERY_DOWM_EVENT,
         [](GameData& g) { EXPECT_EQ(g.GetMainBgmKind(), BGM::NONE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset2();
        c.setup(*g);
        for (int d : c.draws) Draws({d});
        EXPECT_EQ(data.CheckEvent(), c.result);
        EXPECT_EQ(queued, std::vector<A>{c.action});
        EXPECT_TRUE(g->IsEventFlag(c.setsFlag));
        c.check(*g);
        // Checked before the second run, so that a draw the first check failed to take cannot be
        // used up by the second one unnoticed.
        ExpectDrawsUsed();
        queued.clear();
        data.CheckEvent();
        // The second check may rightly queue a different action. The approach row, for example,
        // leaves TAIHUU_00_NOVEL set, which is what Bandou's call waits for. A repeat of the same
        // action is the failure.
        EXPECT_TRUE(queued.empty() || queued.front() != c.action) << "fired twice";
        world.GetRandom().ClearFed();
    }
}

TEST_F(ScheduleTest, StoryChainExceptionsAndHolds) {
    // Kakogawa calls every turn after the big aftershock until he is answered at the panel.
    Flags({F::KAKOGAWA_RIDATU_QWAKE});
    // No reset between the passes: the flags stay as the previous check left them, which is what
    // proves that this call is not limited to one firing.
    for (int i = 0; i < 3; ++i) {
        queued.clear();
        EXPECT_EQ(data.CheckEvent(), S::MOTHER_DEATH_CALL);
        EXPECT_EQ(queued, std::vector<A>{A::KAKOGAWA_RIDATU_KAIWA});
    }
    Flags({F::KAKOGAWA_RIDATU});
    queued.clear();
    EXPECT_EQ(data.CheckEvent(), S::NONE);
    EXPECT_TRUE(queued.empty());

    // The earlier entry wins when two hold.
    Reset2();
    Flags({F::DENPA_IN_SYOKAI_119, F::CALL_SYOKAI_119_SUCCESE});
    data.CheckEvent();
    // The second entry holds as well, yet just one action is queued: the chain stops at the first
    // entry that fires.
    EXPECT_EQ(queued, std::vector<A>{A::DENPA_IN_119_CALL_AFTER});

    // A fire that is due waits while the cabin is dusty.
    Reset2();
    g->m_KajiData.m_KajiComeCount = 11;
    g->SetRoomCondition(R::DUST);
    EXPECT_EQ(data.CheckEvent(), S::NONE);
    // The unset flag matters: the fire has been held back, not used up, and can still start once
    // the cabin is normal.
    EXPECT_FALSE(g->IsEventFlag(F::KAJI_START));

    // Kakogawa's small talk never comes after he has left; the big aftershock waits for the
    // end of the night.
    Reset2();
    g->m_KakogawaZatudanCount = 6;
    // KAKOGAWA_RIDATU_QWAKE alone would queue his repeated call, so KAKOGAWA_RIDATU is set with
    // it. What remains to be tested is the small talk, which count 6 would otherwise start.
    Flags({F::KAKOGAWA_RIDATU, F::KAKOGAWA_RIDATU_QWAKE});
    EXPECT_EQ(data.CheckEvent(), S::NONE);
    Reset2();
    // The same count fires at the base time, noon of day 3, so the night turn set below is what
    // holds the aftershock back.
    g->m_KakogawaRidatuCount = 11;
    g->SetNowTime(T::NIGHT);
    g->SetNowTurn(8);
    EXPECT_EQ(data.CheckEvent(), S::NONE);

    // The battery drop needs enough battery to drop, and cognition or a continue.
    Reset2();
    Flags({F::SHIKANO_DEATH});
    AllShikanoDeathTalks();
    Values({{P::COGNITION, 51}, {P::BATTERY, 2}});
    EXPECT_EQ(data.CheckEvent(), S::NONE);
    // No reset is needed, as the refused check fired nothing. The battery is now ample and
    // cognition is the obstacle; the continue flag set afterwards lifts exactly that.
    Values({{P::COGNITION, 50}, {P::BATTERY, 50}});
    EXPECT_EQ(data.CheckEvent(), S::NONE);
    g->SetContinueFlag(true);
    EXPECT_EQ(data.CheckEvent(), S::TYAKUSIN_EVENT);

    // The flood shows the water; its end hides it.
    Reset2();
    Flags({F::TAIHUU_COME});
    data.CheckEvent();
    // The first check has started the flood. With the draw of 2 it ends after more than 9 - 2 = 7
    // turns, so 10 is enough.
    g->m_TaihuuData.m_TaihuuEndCount = 10;
    Draws({2});
    data.CheckEvent();
    EXPECT_EQ(water, (std::vector<bool>{true, false}));
}

TEST_F(ScheduleTest, TheRandomHappenings) {
    struct Case {
        const char* name;
        std::function<void(GameData&, SkillGameData&)> setup;
        std::vector<int> draws;
        S result;
        A action;
        std::function<void(GameData&)> check;
    };
    // This flag opens the random part of the check; the first row shows that nothing is rolled
    // without it.
    auto kehai = [](GameData& g, SkillGameData&) { g.SetEventFlag(F::SYOKAI_KEHAI, true); };
    auto nothing = [](GameData&) {};
    const std::vector<Case> cases = {
        {"nothing before the first presence",
         [](GameData&, SkillGameData&) {},
         {},
         S::NONE,
         A::NONE,
         nothing},
        {"a presence on a check at 2",
         kehai,
         {2},
         S::NONE,
         A::KEHAI_DISP,
         [](GameData& g) { EXPECT_TRUE(g.IsKehai()); }},
        {"skill 17 doubles the chance",
         [](GameData& g, SkillGameData& s) {
             // Without the skill 2 succeeds and 3 fails, as other rows show. Here a 4 succeeds,
             // which fits a limit raised from 2 to 4.
             g.SetEventFlag(F::SYOKAI_KEHAI, true);
             s.SetGetBySkill(17);
         },
         {4},
         S::NONE,
         A::KEHAI_DISP,
         nothing},
        {"never two presences in a row",
         [](GameData& g, SkillGameData&) {
             g.SetEventFlag(F::SYOKAI_KEHAI, true);
             g.SetKehai(true);
             // Starting the pause keeps the cold check from rolling, so this row needs no draws at
             // all.
             g.SetKanreiCountStart();
         },
         {},
         S::NONE,
         A::NONE,
         [](GameData& g) { EXPECT_FALSE(g.IsKehai()); }},
        {"a cabin in another state rolls nothing more",
         [](GameData& g, SkillGameData&) {
             g.SetEventFlag(F::SYOKAI_KEHAI, true);
             // The 3 is taken by the failed presence roll. After that the dusty cabin ends the
             // matter: no cold roll follows, and the aftershock, though due at 11, keeps its
             // count.
             g.SetRoomCondition(R::DUST);
             g.m_QwakeTurnCount = 11;
         },
         {3},
         S::NONE,
         A::NONE,
         [](GameData& g) { EXPECT_EQ(g.m_QwakeTurnCount, 11); }},
        {"a cold spell on a check at 8",
         kehai,
         {3, 8},
         S::COLD,
         A::NONE,
         [](GameData& g) {
             // The 3 fails the presence roll and the 8 passes the cold one. The cold spell is
             // reported through the result and the room condition, with no action queued.
             EXPECT_EQ(g.GetRoomCondition(), R::COLD);
             EXPECT_EQ(g.m_nKanreiCount, 20) << "and a pause of 20 eligible turns";
         }},
        {"skill 13 lowers it to 5",
         [](GameData& g, SkillGameData& s) {
             g.SetEventFlag(F::SYOKAI_KEHAI, true);
             // A 6 would bring the cold without the skill, where the limit is 8, but it is over
             // the lowered limit of 5.
             s.SetGetBySkill(13);
         },
         {3, 6},
         S::NONE,
         A::NONE,
         [](GameData& g) { EXPECT_EQ(g.GetRoomCondition(), R::NONE); }},
        {"the pause counts down instead of rolling",
         [](GameData& g, SkillGameData&) {
             g.SetEventFlag(F::SYOKAI_KEHAI, true);
             // One draw is fed, for the presence. A second roll for the cold is not expected while
             // the pause lasts; the count goes from 3 to 2 instead.
             g.m_nKanreiCount = 3;
         },
         {3},
         S::NONE,
         A::NONE,
         [](GameData& g) { EXPECT_EQ(g.m_nKanreiCount, 2); }},
        {"an aftershock when due",
         [](GameData& g, SkillGameData&) {
             g.SetEventFlag(F::SYOKAI_KEHAI, true);
             g.m_QwakeTurnCount = 11;
             g.m_nKanreiCount = 3;
         },
         {3},
         S::QWAKE,
         A::QWAKE,
         [](GameData& g) {
             EXPECT_EQ(g.m_QwakeTurnCount, 0);
             EXPECT_EQ(g.m_nKanreiCount, 3) << "the pause does not count on an aftershock turn";
             EXPECT_FALSE(g.IsEventFlag(F::QWAKE_AFTER_SHIKANO_FLAG));
         }},
        {"the first aftershock after the second talk with Shikano",
         [](GameData& g, SkillGameData&) {
             g.SetEventFlag(F::SYOKAI_KEHAI, true);
             g.SetEventFlag(F::SHIKANO_KAIWA_2, true);
             // No pause is set here, yet a single draw is enough: a due aftershock is settled
             // before the cold check gets to roll.
             g.m_QwakeTurnCount = 11;
         },
         {3},
         S::QWAKE,
         A::QWAKE,
         [](GameData& g) { EXPECT_TRUE(g.IsEventFlag(F::QWAKE_AFTER_SHIKANO_FLAG)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset2();
        c.setup(*g, *skills);
        for (int d : c.draws) Draws({d});
        EXPECT_EQ(data.CheckEvent(), c.result);
        EXPECT_EQ(data.m_lastSetAction, c.action);
        c.check(*g);
        // Also pins the number of rolls: a draw left over means that a check was skipped which the
        // row expected.
        ExpectDrawsUsed();
    }
}

TEST_F(ScheduleTest, TyphoonAndFireCounters) {
    // The typhoon comes nearer by 0 or 1 a turn, only between Bandou's call and its arrival.
    struct ComeCase {
        std::vector<F> flags;
        std::vector<int> draws;
        int32_t count;
    };
    const std::vector<ComeCase> comes = {
        {{F::SYOKAI_KAKOGAWA_KAIWA, F::TAIHUU_BANDOU_CALL}, {1}, 1},
        {{F::SYOKAI_KAKOGAWA_KAIWA, F::TAIHUU_BANDOU_CALL}, {0}, 0},
        {{F::SYOKAI_KAKOGAWA_KAIWA}, {}, 0},
        {{F::SYOKAI_KAKOGAWA_KAIWA, F::TAIHUU_BANDOU_CALL, F::TAIHUU_COME}, {}, 0},
    };
    for (const ComeCase& c : comes) {
        Reset2();
        for (F f : c.flags) Flags({f});
        // A draw is fed just for the rows in the window between the call and the arrival, where
        // the fed 1 or 0 is the amount added.
        for (int d : c.draws) Draws({d});
        ElTaihuuUtil::AddTaihuuComeCount();
        EXPECT_EQ(g->m_TaihuuData.m_TaihuuComeCount, c.count);
        ExpectDrawsUsed();
    }
    Reset2();
    g->m_TaihuuData.m_TaihuuComeCount = 3;
    EXPECT_FALSE(ElTaihuuUtil::IsTaihuuCome());
    g->m_TaihuuData.m_TaihuuComeCount = 4;
    // No story flag is set here, so the answer rests on the count alone: 3 is too few and 4 is
    // enough.
    EXPECT_TRUE(ElTaihuuUtil::IsTaihuuCome());

    // The flood's end: more than 9 - r counted turns, r drawn afresh.
    ElTaihuuUtil::AddTaihuuParamNum();
    EXPECT_EQ(g->m_TaihuuData.m_TaihuuEndCount, 0) << "not counted before the flood";
    Flags({F::TAIHUU_FLOOD_START});
    ElTaihuuUtil::AddTaihuuEndCount();
    EXPECT_EQ(g->m_TaihuuData.m_TaihuuEndCount, 1);
    struct EndCase {
        int32_t count;
        int r;
        bool isEnd;
    };
    // Pairs on either side of the limit: a draw of 2 needs more than 7, a draw of 1 more than 8,
    // and a draw of 0 more than 9.
    for (const EndCase& c : {EndCase{7, 2, false}, EndCase{8, 2, true}, EndCase{8, 1, false},
                             EndCase{9, 1, true}, EndCase{9, 0, false}, EndCase{10, 0, true}}) {
        SCOPED_TRACE(std::to_string(c.count) + " r " + std::to_string(c.r));
        g->m_TaihuuData.m_TaihuuEndCount = c.count;
        // The question itself takes a draw, so asking twice with the same count can give different
        // answers. Callers should ask once per turn.
        Draws({c.r});
        EXPECT_EQ(ElTaihuuUtil::IsTaihuuEnd(), c.isEnd);
        ExpectDrawsUsed();
    }

    // The fire comes nearer on a check at 70 after Kakogawa's small talk, until it starts.
    Reset2();
    ElKajiUtil::AddKajiComeNum();
    EXPECT_EQ(g->m_KajiData.m_KajiComeCount, 0);
    Flags({F::KAKOGAWA_ZATUDAN_END});
    // Two calls, two draws: 70 still counts and 71 does not, so the counter ends at 1.
    Draws({70, 71});
    ElKajiUtil::AddKajiComeNum();
    ElKajiUtil::AddKajiComeNum();
    EXPECT_EQ(g->m_KajiData.m_KajiComeCount, 1);
    ExpectDrawsUsed();
    Flags({F::KAJI_START});
    ElKajiUtil::AddKajiComeNum();
    EXPECT_EQ(g->m_KajiData.m_KajiComeCount, 1);
    g->m_KajiData.m_KajiComeCount = 10;
    EXPECT_FALSE(ElKajiUtil::IsKajiStart());
    // KAJI_START is already set, and the answer is still true above 10. The function looks at the
    // count, so firing once has to be ensured by whoever calls it.
    g->m_KajiData.m_KajiComeCount = 11;
    EXPECT_TRUE(ElKajiUtil::IsKajiStart());
}

}  // namespace
}  // namespace elrules
