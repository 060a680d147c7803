// The result screen: the score and rank of a run, the timed reveal with its buttons, the clear
// and the carried-over skills recorded on opening, sharing with the captured screen, and
// continuing after a death (the question, the restored run, and levels that may not continue).
#include <string>
#include <vector>

#include "EndingWorld.h"
#include "data/ItemData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "definitions/WordStrings.h"
#include "notebook/TetyouCanvasProc.h"
#include "platform/engine/Component.h"
#include "platform/system/SystemServices.h"
#include "scenes/EndResultProc.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using GL = ParamDef::GAME_LEVEL;
using RANK = ResultAlphabettDisp::ALPHABETT_KIND;
using F = GameData::EVENT_FLAG;
using P = ParamDef::PLAYER_PARAM;

// One run and what it must score. The rows below fill this struct by position, so the order of the
// fields is part of every row: day comes before life, and the expected score and rank come last.
struct ScoreCase {
    const char* name;
    GL level;
    // Death turns the 10000 added for a rescue into 10000 taken away, so it costs 20000 in total:
    // the NORMAL run on day 5 falls from 108000 to 88000.
    bool dead;
    // Overrides every other term: the run that would score 108000 scores 0 once it has been
    // continued.
    bool continued;
    int32_t day, life, cognition, hunger, water;
    int32_t score;
    RANK rank;
};

// Needs no world or scene, because CalcScore reads nothing but the GameData it is handed and
// GetRank nothing but the score.
class ScoreTest : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreTest, TheScoreAndRankOfARun) {
    const ScoreCase& c = GetParam();
    GameData g;
    g.SetGameLavel(c.level);
    g.SetEventFlag(F::GAME_OVER, c.dead);
    g.SetContinueFlag(c.continued);
    g.SetNowDay(c.day);
    g.SetPlayerParam(P::LIFE, c.life);
    g.SetPlayerParam(P::COGNITION, c.cognition);
    g.SetPlayerParam(P::HUNGER, c.hunger);
    g.SetPlayerParam(P::WATER, c.water);
    // The rank is taken from the computed score, not from the expected one, so a wrong score can
    // fail both checks. RankTest below checks the rank table by itself.
    const int32_t score = EndResultProc::CalcScore(g);
    EXPECT_EQ(score, c.score);
    EXPECT_EQ(EndResultProc::GetRank(score), c.rank);
}

// The first rows keep the same parameters and change one thing at a time, so the level terms can
// be read from them: out of 123000 before the level, EASY takes 25000, NORMAL 15000 and HARD
// 10000, while SURVIVAL adds 30000. BelowZeroIsZero has 10 x 500 - 10000 - 25000 = -30000, which
// is clamped to 0. The case names become test names, so they must be unique and hold no spaces or
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Result, ScoreTest,
    ::testing::Values(
        // (30 + 30) x 300 + (50 + 80) x 500 + 10000 + (20 - 5) x 2000 = 123000, NORMAL - 15000.
        ScoreCase{"NormalRescueOnDayFive", GL::NORMAL, false, false, 5, 50, 80, 30, 30, 108000,
                  RANK::RANK_S},
        ScoreCase{"TheSameAfterADeath", GL::NORMAL, true, false, 5, 50, 80, 30, 30, 88000,
                  RANK::RANK_C},
        ScoreCase{"HardAfterADeath", GL::HARD, true, false, 5, 50, 80, 30, 30, 93000, RANK::RANK_B},
        ScoreCase{"EasyRescue", GL::EASY, false, false, 5, 50, 80, 30, 30, 98000, RANK::RANK_A},
        ScoreCase{"SurvivalRescue", GL::SURVIVAL, false, false, 5, 50, 80, 30, 30, 153000,
                  RANK::RANK_S},
        // From day 20 on the day term is nothing, never a penalty.
        ScoreCase{"DayTwentyFive", GL::NORMAL, false, false, 25, 50, 80, 30, 30, 78000,
                  RANK::RANK_E},
        ScoreCase{"DayTwenty", GL::NORMAL, false, false, 20, 50, 80, 30, 30, 78000, RANK::RANK_E},
        ScoreCase{"AContinuedRunScoresNothing", GL::NORMAL, false, true, 5, 50, 80, 30, 30, 0,
                  RANK::RANK_F},
        ScoreCase{"BelowZeroIsZero", GL::EASY, true, false, 30, 0, 10, 0, 0, 0, RANK::RANK_F},
        // The rank's edges from real runs: every term is a multiple of 100, so 70001 itself is
        // only reached by the rank table below.
        // (60 + 74) x 500 + 10000 + 19 x 2000 - 15000 = 100000.
        ScoreCase{"Exactly100000IsA", GL::NORMAL, false, false, 1, 60, 74, 0, 0, 100000,
                  RANK::RANK_A},
        // (50 + 56) x 500 + 10000 + 11 x 2000 - 15000 = 70000; one point of hunger more is 70300.
        ScoreCase{"Exactly70000IsF", GL::NORMAL, false, false, 9, 50, 56, 0, 0, 70000,
                  RANK::RANK_F},
        ScoreCase{"JustAbove70000IsE", GL::NORMAL, false, false, 9, 50, 56, 1, 0, 70300,
                  RANK::RANK_E}),
    [](const ::testing::TestParamInfo<ScoreCase>& i) { return std::string(i.param.name); });

// Each limit belongs to the rank below it: a score has to be above 100000 for S, so 100000 itself
// is still A. The steps are 5000 wide from S down to D, then E covers 10000 and everything up to
// 70000 is F.
TEST(RankTest, TheEdgesOfEveryRank) {
    const std::vector<std::pair<int32_t, RANK>> cases = {
        {100001, RANK::RANK_S}, {100000, RANK::RANK_A}, {95001, RANK::RANK_A},
        {95000, RANK::RANK_B},  {90001, RANK::RANK_B},  {90000, RANK::RANK_C},
        {85001, RANK::RANK_C},  {85000, RANK::RANK_D},  {80001, RANK::RANK_D},
        {80000, RANK::RANK_E},  {70001, RANK::RANK_E},  {70000, RANK::RANK_F},
        {0, RANK::RANK_F}};
    for (const auto& [score, rank] : cases) EXPECT_EQ(EndResultProc::GetRank(score), rank) << score;
}
}  // namespace

namespace {
// The first step of every scene's driver: nothing but waiting for the loader to go.
class LoaderWaiter : public Component {
    SHINDO7_COMPONENT(LoaderWaiter)
  protected:
    // The answer is dropped on purpose; the call itself is what matters, since the loader goes
    // away under a driver that keeps asking. Without it the waits for Loader() to become null
    // would run out.
    void Update() override { Util::IsSceneChangeEnd(); }
};

// Opens the real result scene on a world where the scenes it leads to are bare objects. Tests set
// the run's level, flags and parameters first and then start the scene, because the score, the
// clear and the saves are worked out from the run as it opens.
class ResultSceneTest : public EndingWorld {
  protected:
    // Not owned: SystemServices holds the object after Install, and this pointer is kept to set up
    // its answers and read the requests it recorded.
    RecordingSystemServices* system = nullptr;
    void SetUp() override {
        EndingWorld::SetUp();
        auto s = std::make_unique<RecordingSystemServices>();
        // The pointer has to be taken before the move below, which leaves s empty.
        system = s.get();
        SystemServices::Install(std::move(s));
        // Stand-ins for where the screen leads, so the loader's move is what is seen.
        for (const char* name : {"title", "ZN_Novel"}) {
            // The tag and the name GameMainObj match what the lookups in this fixture search for,
            // so they keep working after the scene has changed.
            W().RegisterScene(name, [](World& w) {
                Object* o = w.CreateObject("GameMainObj");
                o->SetTag("GameObjTop");
                o->AddComponent<RectTransform>()->SetStretch();
                o->AddComponent<LoaderWaiter>();
            });
        }
        // The moment shown as "9日目 昼 4ターン". Day 9 also gives the score its (20 - 9) x 2000 = 22000
        // and is the day from which the restore cases count back.
        Game().SetPlayStatus(GameData::PLAY_STATUS::AFTER_QWAKE);
        Game().SetNowDay(9);
        Game().SetNowTime(ParamDef::TIME_KIND::NOON);
        Game().SetNowTurn(4);
    }
    EndResultProc* Proc() { return EndResultProc::Get(); }
    Object* Obj(const std::string& path) { return W().Find("GameMainObj/" + path); }
    // A missing object or text gives "(none)" and not an empty string, so a check for "" also
    // proves that the text object is there and still unfilled.
    std::string TextOf(const std::string& path) {
        Object* o = Obj(path);
        const Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->GetText() : "(none)";
    }
    // Sends a real touch through the input queue, with one frame for the press and one for the
    // release. It checks that the object is active but not that it is on top, which lets the
    // notebook test press a button that is covered.
    void Tap(const std::string& path) {
        Object* o = Obj(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->IsActiveInHierarchy()) << path;
        const Vec2 c = W().GetScreen().LayoutToScreen(W().GetUi().GetWorldRect(*o).Center());
        W().GetInput().QueueTouch(1, Input::Phase::Began, c);
        Tick();
        W().GetInput().QueueTouch(1, Input::Phase::Ended, c);
        Tick();
    }
    CommonPopUpWindow* PopUp() {
        Object* o = Obj(CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
    // Opens the screen and waits until its buttons are there.
    void OpenToIdle() {
        Start("Result");
        // The limit is generous: the reveal takes roughly 62 frames to fill the panel, 102 to the
        // rank and 181 more to the buttons, about 345 in all.
        ASSERT_GT(
            TicksUntil([this] { return Proc() && Proc()->m_step == EndResultProc::STEP::IDLE; },
                       2000),
            0);
    }
    // Marks the run as dead through the flag alone. LIFE keeps its value, so a test that needs it
    // at zero sets it itself.
    void Die(GL level) {
        Game().SetGameLavel(level);
        Flags({F::GAME_OVER});
    }
};

TEST_F(ResultSceneTest, TheRevealShowsTheRunThenTheRankThenTheButtons) {
    Game().SetGameLavel(GL::NORMAL);
    Game().SetPlayerParam(P::LIFE, 50);
    Game().SetPlayerParam(P::COGNITION, 80);
    Game().SetPlayerParam(P::HUNGER, 30);
    Game().SetPlayerParam(P::WATER, 30);
    Start("Result");
    // No loader: the first frame starts it; 60 frames later the panel is filled and fades in.
    Ticks(61);
    EXPECT_EQ(TextOf("ResultCanvas/Panel/TimeText"), "");
    Tick();
    EXPECT_EQ(TextOf("ResultCanvas/Panel/TimeText"), "9日目 昼 4ターン");
    EXPECT_EQ(TextOf("ResultCanvas/Panel/TimeTitleText"), "救出日時");
    // This text belongs to a rescue; after a death it stays hidden, as the HARD and SURVIVAL test
    // checks.
    EXPECT_TRUE(Obj("ResultCanvas/Panel/EndSetumeiText")->IsActiveSelf());
    EXPECT_EQ(TextOf("ResultCanvas/Panel/SeimeiText"), "50");
    EXPECT_EQ(TextOf("ResultCanvas/Panel/NintidoText"), "80");
    EXPECT_EQ(TextOf("ResultCanvas/Panel/LevelText"), "NORMAL");
    // Day 9: 18000 + 65000 + 10000 + 22000 - 15000.
    EXPECT_EQ(TextOf("ResultCanvas/Panel/AlphabettDisp/ScoreText"), "100000点");
    // The score text is already filled in at this point, but its parent is inactive, so the player
    // sees neither score nor rank until the wait is over.
    EXPECT_FALSE(Obj("ResultCanvas/Panel/AlphabettDisp")->IsActiveSelf());
    const int rank =
        TicksUntil([this] { return Obj("ResultCanvas/Panel/AlphabettDisp")->IsActiveSelf(); });
    EXPECT_NEAR(rank, 10 + 1 + 91, 2) << "the panel's fade, then 90 frames";
    // 100000 is the top of A, so this also shows that the screen uses the same exclusive limits as
    // GetRank.
    EXPECT_EQ(Obj("ResultCanvas/Panel/AlphabettDisp/AlphabettImg")->GetComponent<Image>()->m_sprite,
              "images/result/rank_a");
    // The buttons come after the rank, never with it, so nobody can leave before the rank has been
    // seen.
    EXPECT_FALSE(Obj("NextBtn")->IsActiveSelf());
    EXPECT_EQ(TicksUntil([this] { return Obj("NextBtn")->IsActiveSelf(); }), 181);
    EXPECT_TRUE(Obj("TetyouBtn")->IsActiveSelf());
    EXPECT_TRUE(Obj("ShareBtn")->IsActiveSelf());
}

TEST_F(ResultSceneTest, OpeningRecordsTheClearAndTheSkillsToCarryAndSaves) {
    // Skill 5 is already carried over from before, and the run below has learned 3 and 5. The
    // result must be {5, 3}: the old entry keeps its place, 3 is appended and 5 is not doubled.
    Util::GetSettingData()->AddSuperSkill(5);
    Util::GetSkillData()->SetGetBySkill(3);
    Util::GetSkillData()->SetGetBySkill(5);
    Die(GL::HARD);
    Start("Result");
    // One frame is enough, because recording and saving happen on opening and do not wait for the
    // reveal. Leaving the game during the animation loses nothing.
    Tick();
    EXPECT_EQ(Util::GetSettingData()->GetSuperSkill(), (std::vector<int32_t>{5, 3}));
    EXPECT_TRUE(Util::GetSettingData()->IsCleared());
    // On disk, the settings and the stage to reopen.
    SettingData saved;
    // A fresh object is loaded from the store, so these checks cannot pass on values that were
    // merely changed in memory.
    saved.Load();
    EXPECT_TRUE(saved.IsCleared());
    EXPECT_EQ(saved.GetSuperSkill(), (std::vector<int32_t>{5, 3}));
    GameData game;
    game.Load(
        SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_TRUE(game.IsEventFlag(F::GAME_OVER));
}

TEST_F(ResultSceneTest, AfterADeathOnHardOrSurvivalNextGoesStraightToTheTitle) {
    // Both levels run in the same world, so the second pass opens the result from the title scene
    // that the first one ended in.
    for (GL level : {GL::HARD, GL::SURVIVAL}) {
        SCOPED_TRACE(WordStrings::GetLevelText(level));
        Die(level);
        OpenToIdle();
        EXPECT_EQ(TextOf("ResultCanvas/Panel/TimeTitleText"), "死亡日時");
        EXPECT_FALSE(Obj("ResultCanvas/Panel/EndSetumeiText")->IsActiveSelf());
        Tap("NextBtn");
        EXPECT_EQ(PopUp(), nullptr);
        ASSERT_NE(Loader(), nullptr);
        EXPECT_EQ(Loader()->m_nextScene, SCENE::TITLE);
        ASSERT_GT(TicksUntil([this] { return W().GetSceneName() == "title"; }, 300), 0);
        // The scene name changes before the loader is gone. The next pass must not start with the
        // old loader still there, since it would be mistaken for a new one.
        ASSERT_GT(TicksUntil([this] { return Loader() == nullptr; }, 300), 0)
            << "removed by a waiting driver";
    }
}

// The run as the elevator left it at a death on the third day after the phone's last charge.
struct RestoreCase {
    const char* name;
    GL level;
    // Counted from day 9 of the fixture: with the flag set the restored day is 9 - 2 = 7, without
    // it the day stays 9.
    bool batteryDown;              // flag 81: the day goes back by two
    ParamDef::ROOM_CONDITION old;  // the cabin before the death
    int32_t day;                   // the day after the restore
    // A fire or a flood is still there after the restore, but COLD comes back as NONE.
    ParamDef::ROOM_CONDITION room;
};

// The scene fixture already derives from the gtest base class, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class ResultContinueTest : public ResultSceneTest,
                           public ::testing::WithParamInterface<RestoreCase> {};

// Everything the restore has to change is first given a value that differs from the expected one,
// so a step left out of the restore shows up. The answer is then given several times, and the
// counts show that the restore ran once.
TEST_P(ResultContinueTest, YesRestoresTheRunExactlyOnceAndGoesBackIntoTheElevator) {
    const RestoreCase& c = GetParam();
    using RC = ParamDef::ROOM_CONDITION;
    Die(c.level);
    Flags({F::BATTERY_ZERO, F::BATTERY_ZERO_SYOKAI});
    Game().SetEventFlag(F::BATTERY_DOWM_EVENT, c.batteryDown);
    Game().SetPlayerParam(P::LIFE, 0);
    Game().SetPlayerParam(P::BATTERY, 0);
    // This counter and the comment count below start above zero so that their reset can be seen.
    Game().SetBatteryZeroTurnCount(13);
    Util::GetScenarioData()->SetBatteryZeroCommentCount(6);
    // The death has silenced the music and moved the track to the old slot. The restore must bring
    // it back from there, and the cabin's condition below follows the same pattern.
    Game().SetOldBgmKind(GameData::MAIN_BGM_KIND::KAJI_PINCHI);
    Game().SetMainBgmKind(GameData::MAIN_BGM_KIND::NONE);
    Game().SetOldRoomCondition(c.old);
    Game().SetRoomCondition(RC::NONE);
    ItemData& items = *Util::GetItemData();
    items.SetBuyItemNowParamData(14);
    // Counted after one item was put in, so the restore is seen to add to what the player holds
    // and not to replace it.
    const size_t before = items.GetItemNowParamData().size();
    OpenToIdle();
    Tap("NextBtn");
    CommonPopUpWindow* p = PopUp();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_TitleText->GetText(), "コンティニューしますか？");
    EXPECT_EQ(p->m_SetumeiText->GetText(), WordStrings::GetFukkatuSetumeiText(c.level));
    ASSERT_GT(TicksUntil([&] { return p->m_step == CommonPopUpWindow::STEP::IDLE; }), 0);
    // Yes, twice in one frame and once more while the window closes: one answer counts.
    p->OnTouchBtn(1);
    p->OnTouchBtn(1);
    Tick();
    // A late No must not overturn the Yes: the loader has to head for ELEVATOR, where a No would
    // lead to TITLE.
    p->OnTouchBtn(0);
    ASSERT_GT(TicksUntil([this] { return Loader() != nullptr; }), 0);
    EXPECT_EQ(Loader()->m_nextScene, SCENE::ELEVATOR);

    EXPECT_EQ(Game().GetPlayerParam(P::LIFE), Game().GetPlayerMaxParam(P::LIFE));
    EXPECT_EQ(Game().GetPlayerParam(P::BATTERY), 70);
    const auto& now = items.GetItemNowParamData();
    // A second restore would make this before + 14.
    ASSERT_EQ(now.size(), before + 7) << "the food and water are added once";
    std::vector<int32_t> added;
    for (size_t i = before; i < now.size(); ++i) added.push_back(now[i].itemId);
    // Compares the order as well as the contents, since the new items are read from the end of the
    // list as they were appended.
    EXPECT_EQ(added, (std::vector<int32_t>{1, 1, 2, 29, 29, 33, 42}));
    EXPECT_EQ(Game().GetNowDay(), c.day);
    for (F f : {F::GAME_OVER, F::BATTERY_ZERO, F::BATTERY_ZERO_SYOKAI, F::BATTERY_DOWM_EVENT}) {
        EXPECT_FALSE(Game().IsEventFlag(f)) << static_cast<int>(f);
    }
    EXPECT_EQ(Game().m_BatteryZeroTurnCount, 0);
    EXPECT_EQ(Util::GetScenarioData()->m_BatteryZeroCommentCount, 0);
    EXPECT_EQ(Game().GetMainBgmKind(), GameData::MAIN_BGM_KIND::KAJI_PINCHI);
    EXPECT_EQ(Game().GetRoomCondition(), c.room);
    EXPECT_EQ(Game().GetOldRoomCondition(), RC::NONE);
    EXPECT_TRUE(Game().IsContinue());
    // SCENE::ELEVATOR is loaded under the name "ZN_Novel", which is why the fixture registers that
    // scene.
    ASSERT_GT(TicksUntil([this] { return W().GetSceneName() == "ZN_Novel"; }, 300), 0);
    EXPECT_EQ(Game().GetPlayerParam(P::BATTERY), 70) << "nothing restored a second time on the way";
    EXPECT_EQ(items.GetItemNowParamData().size(), before + 7);
    // A continued run scores nothing at its clear.
    Game().SetEventFlag(F::GAME_OVER, false);
    // GAME_OVER is lowered first, so that the zero is down to the continue flag and not to the
    // deduction for a death.
    EXPECT_EQ(EndResultProc::CalcScore(Game()), 0);
}

using RCK = ParamDef::ROOM_CONDITION;
// Only EASY and NORMAL appear, because HARD and SURVIVAL never ask the question. The rows cover
// both states of the battery flag and the three cabin conditions.
INSTANTIATE_TEST_SUITE_P(
    Result, ResultContinueTest,
    ::testing::Values(RestoreCase{"EasyAfterTheLastChargeInAFire", GL::EASY, true, RCK::FIRE, 7,
                                  RCK::FIRE},
                      RestoreCase{"NormalInAFlood", GL::NORMAL, false, RCK::FLOOD, 9, RCK::FLOOD},
                      RestoreCase{"NormalInTheCold", GL::NORMAL, true, RCK::COLD, 7, RCK::NONE}),
    [](const ::testing::TestParamInfo<RestoreCase>& i) { return std::string(i.param.name); });

TEST_F(ResultSceneTest, NoToTheContinueQuestionLeavesTheRunAndGoesToTheTitle) {
    Die(GL::EASY);
    Game().SetPlayerParam(P::LIFE, 0);
    OpenToIdle();
    // Next twice in one frame opens one question.
    Button* next = Obj("NextBtn")->GetComponent<Button>();
    // Click is called directly, with no frame in between, because Tap spends two frames and could
    // not press twice within one.
    next->Click();
    next->Click();
    ASSERT_NE(PopUp(), nullptr);
    Tick();
    int popups = 0;
    // PopUp() returns a single window and would hide a second one, so the children are counted by
    // name.
    Object* top = W().FindWithTag("GameObjTop");
    for (size_t i = 0; i < top->GetChildCount(); ++i) {
        const Object* o = top->GetChild(i);
        popups += o->GetName() == CommonPopUpWindow::OBJECT_NAME ? 1 : 0;
    }
    EXPECT_EQ(popups, 1);
    CommonPopUpWindow* p = PopUp();
    ASSERT_GT(TicksUntil([&] { return p->m_step == CommonPopUpWindow::STEP::IDLE; }), 0);
    p->OnTouchBtn(0);
    ASSERT_GT(TicksUntil([this] { return Loader() != nullptr; }), 0);
    EXPECT_EQ(Loader()->m_nextScene, SCENE::TITLE);
    // The opposite of the Yes test: life, the death flag and the continue flag are all as they
    // were, so No has no part of the restore in it.
    EXPECT_EQ(Game().GetPlayerParam(P::LIFE), 0);
    EXPECT_TRUE(Game().IsEventFlag(F::GAME_OVER));
    EXPECT_FALSE(Game().IsContinue());
}

TEST_F(ResultSceneTest, ShareCapturesTheScreenThenSharesItAndSaysWhereItWent) {
    // With no share sheet to show, the screen has to tell the player where the picture was saved,
    // which is the text window checked at the end.
    system->SetShareSheetShown(false);
    OpenToIdle();
    Tap("ShareBtn");
    // A reference to the live list, so the later size checks see new requests without fetching it
    // again.
    const auto& r = system->GetRequests();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].kind, "capture");
    EXPECT_EQ(r[0].a, system->GetSharePicturePath());
    Ticks(28);
    EXPECT_EQ(r.size(), 1u) << "the capture is given 30 frames to be written";
    ASSERT_GT(TicksUntil([&] { return r.size() == 2; }, 5), 0);
    EXPECT_EQ(r[1].kind, "share");
    EXPECT_TRUE(r[1].a.ends_with("#hrmzt\n"));
    // The shared picture is the very file the capture was asked to write. This is why the share
    // has to wait: the file must exist by then.
    EXPECT_EQ(r[1].c, r[0].a);
    ASSERT_GT(TicksUntil([this] { return Obj("BlackTextWindow") != nullptr; }, 60), 0);
    const Text* t = Obj("BlackTextWindow")->GetComponentInChildren<Text>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetText(), WordStrings::GetSharePictureSavedText(r[0].a));
    // Sharing ends back in IDLE, so the buttons can be used again.
    EXPECT_EQ(Proc()->m_step, EndResultProc::STEP::IDLE);
}

TEST_F(ResultSceneTest, TheNotebookOpensOverTheResultAndClosesBackToIt) {
    OpenToIdle();
    Tap("TetyouBtn");
    EXPECT_EQ(Proc()->m_step, EndResultProc::STEP::TETYOU_WAIT);
    Object* book = Obj("TetyouCanvas");
    ASSERT_NE(book, nullptr);
    Tap("NextBtn");  // covered: nothing happens behind the notebook
    EXPECT_EQ(Loader(), nullptr);
    // Closes through the notebook's own handler; the result screen notices by itself and leaves
    // TETYOU_WAIT.
    book->GetComponent<TetyouCanvasProc>()->OnTouchCloseBtn();
    ASSERT_GT(TicksUntil([this] { return Proc()->m_step == EndResultProc::STEP::IDLE; }, 200), 0);
    // One more frame, because the notebook object may still be in the tree on the frame in which
    // the step returns to IDLE.
    Tick();
    EXPECT_EQ(Obj("TetyouCanvas"), nullptr);
}
}  // namespace
