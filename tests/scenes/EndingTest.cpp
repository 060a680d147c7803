// The closing scenes of a run: the ending's chain of stories driven by flags (in order, resumed
// in the middle, and flag states the chain never leaves behind), the credits' length with and
// without the music's end, and the dream chapter's hand-over.
#include <string>
#include <vector>

#include "EndingWorld.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "definitions/WordStrings.h"
#include "platform/audio/AudioClipInfo.h"
#include "platform/engine/Component.h"
#include "scenes/EndRoll.h"
#include "sound/SoundManager.h"

namespace {
using NS = EndingMainProc::NEXT_STATUS;

// The dream chapter (the office's accusing talks, then the dream elevator's walk) as one stand-in
// scene that ends the way the dream elevator does: flag 70 set, back to the ending through the
// loader. The chain's test is about the chain, not about the dream.
class DreamStandIn : public Component {
    SHINDO7_COMPONENT(DreamStandIn)
    bool m_isDone = false;

  protected:
    void Update() override {
        if (m_isDone || !Util::IsSceneChangeEnd()) return;
        m_isDone = true;
        Util::GetGameData()->SetEventFlag(GameData::EVENT_FLAG::YUME_NO_NAKA_FINISH, true);
        Util::CreateSceneLoader(CommonSceneLoader::SCENE::ENDING, true);
    }
};

class EndingTest : public EndingWorld {
  protected:
    GameData::PLAY_STATUS statusInOffice = GameData::PLAY_STATUS::BEFORE_QWAKE;
    void SetUp() override {
        EndingWorld::SetUp();
        W().RegisterScene("office", [this](World& w) {
            statusInOffice = Util::GetGameData()->GetPlayStatus();
            Object* o = w.CreateObject("GameMainObj");
            o->SetTag("GameObjTop");
            o->AddComponent<RectTransform>()->SetStretch();
            o->AddComponent<DreamStandIn>();
        });
        // A rescued run on day 12.
        Game().SetNowDay(12);
        Game().SetPlayStatus(GameData::PLAY_STATUS::AFTER_QWAKE);
        Flags({F::GAME_CLEAR});
    }
    std::string Card(int32_t day) { return "card " + WordStrings::GetDaysTitleText(day); }
};

TEST_F(EndingTest, TheWholeChainRunsInOrderFromTheRescueToTheResult) {
    std::array<std::string, 6> closing;
    WordStrings::GetBeforeEndingComment(closing);
    Start("ending_novel");
    ASSERT_GT(TicksUntil([this] { return W().GetSceneName() == "Result"; }, 60000), 0)
        << testing::PrintToString(trace);
    const std::vector<std::string> expected = {
        "scene ending_novel",
        "text " + WordStrings::GetBandouBeforeText(),
        Story(55),
        Story(56),
        Card(14),
        Story(57),
        Story(58),
        Card(21),
        Story(59),
        "loader office",
        "scene office",
        "loader ending_novel",
        "scene ending_novel",
        Story(63),
        Card(26),
        Story(64),
        Card(109),
        Story(65),
        "text " + closing[0],
        "text " + closing[1],
        "text " + closing[2],
        "text " + closing[3],
        "text " + closing[4],
        "text " + closing[5],
        "loader end_roll",
        "scene end_roll",
        "loader ending_novel",
        "scene ending_novel",
        Card(3653),
        Story(71),
        "loader Result",
        "scene Result",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_EQ(statusInOffice, GameData::PLAY_STATUS::YUME_NO_NAKA)
        << "the office is entered as the dream";
    for (F f : {F::BANDOU_RESCUE, F::RESCUE_COME_NOVEL, F::BYOUIN_ME_SAMETA, F::SCHOOL_FOTHER_KAIWA,
                F::HOUKAI_BILL_SYATYOU_KAIWA, F::MEZAME_TAIIKUKAN, F::AMANO_KYUUJO_SAIKAI,
                F::SHIKANO_JIKKA_KAIWA, F::BANDOU_RESCUE_LARGE_TEXT, F::END_ROLL_FLAG}) {
        EXPECT_TRUE(Game().IsEventFlag(f)) << static_cast<int>(f);
    }
    EXPECT_EQ(Game().GetNowDay(), 12)
        << "the cards count from the day of rescue; the run's day stays";
}

// Each story starts from a full save with the flags of the stories before it, so a run saved
// at any story resumes with that story; the flags set before each story are what lead there.
struct ResumeCase {
    const char* name;
    std::vector<GameData::EVENT_FLAG> flags;
    std::vector<std::string> first;  // the first things shown after the scene starts
};

class EndingResumeTest : public EndingTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(EndingResumeTest, AResumedChainGoesOnWithTheNextStory) {
    const ResumeCase& c = GetParam();
    for (F f : c.flags) Game().SetEventFlag(f, true);
    Start("ending_novel");
    const size_t want = c.first.size() + 1;
    ASSERT_GT(TicksUntil([&] { return trace.size() >= want; }, 40000), 0)
        << testing::PrintToString(trace);
    trace.erase(trace.begin());  // the scene itself
    trace.resize(c.first.size());
    std::vector<std::string> expected;
    for (const auto& e : c.first) {
        if (e.rfind("story ", 0) == 0) {
            expected.push_back(Story(std::stoi(e.substr(6))));
        } else if (e.rfind("card ", 0) == 0) {
            expected.push_back(Card(std::stoi(e.substr(5))));
        } else {
            expected.push_back(e);
        }
    }
    EXPECT_EQ(trace, expected);
}

using G = GameData::EVENT_FLAG;
INSTANTIATE_TEST_SUITE_P(
    Ending, EndingResumeTest,
    ::testing::Values(
        ResumeCase{"AtTheHospital",
                   {G::BANDOU_RESCUE_LARGE_TEXT, G::BANDOU_RESCUE, G::RESCUE_COME_NOVEL},
                   {"story 57", "story 58", "card 21"}},
        ResumeCase{"BeforeThePresident",
                   {G::BANDOU_RESCUE_LARGE_TEXT, G::BANDOU_RESCUE, G::RESCUE_COME_NOVEL,
                    G::BYOUIN_ME_SAMETA, G::SCHOOL_FOTHER_KAIWA},
                   {"story 59", "loader office"}},
        ResumeCase{"AfterTheDream",
                   {G::BANDOU_RESCUE_LARGE_TEXT, G::BANDOU_RESCUE, G::RESCUE_COME_NOVEL,
                    G::BYOUIN_ME_SAMETA, G::SCHOOL_FOTHER_KAIWA, G::HOUKAI_BILL_SYATYOU_KAIWA,
                    G::YUME_NO_NAKA_FINISH, G::MEZAME_TAIIKUKAN},
                   {"story 64", "card 109", "story 65"}},
        ResumeCase{"AfterTheCredits",
                   {G::BANDOU_RESCUE_LARGE_TEXT, G::BANDOU_RESCUE, G::RESCUE_COME_NOVEL,
                    G::BYOUIN_ME_SAMETA, G::SCHOOL_FOTHER_KAIWA, G::HOUKAI_BILL_SYATYOU_KAIWA,
                    G::YUME_NO_NAKA_FINISH, G::MEZAME_TAIIKUKAN, G::AMANO_KYUUJO_SAIKAI,
                    G::SHIKANO_JIKKA_KAIWA, G::END_ROLL_FLAG},
                   {"card 3653", "story 71", "loader Result"}}),
    [](const ::testing::TestParamInfo<ResumeCase>& i) { return std::string(i.param.name); });

TEST_F(EndingTest, EveryStoryStartsFromASaveThatResumesAtIt) {
    Flags({F::BANDOU_RESCUE_LARGE_TEXT, F::BANDOU_RESCUE});
    Start("ending_novel");
    ASSERT_GT(TicksUntil([this] { return trace.size() >= 2; }), 0);
    EXPECT_EQ(trace[1], Story(56));
    // The save holds the flags as they were before story 56 set its own.
    Game().SetEventFlag(F::RESCUE_COME_NOVEL, false);
    Game().SetEventFlag(F::BANDOU_RESCUE, false);
    SaveManager::LoadAll(SaveManager::SAVE_SLOT::SLOT_00);
    EXPECT_TRUE(Game().IsEventFlag(F::BANDOU_RESCUE));
    EXPECT_FALSE(Game().IsEventFlag(F::RESCUE_COME_NOVEL));
}

// Flag states the chain never leaves behind (a damaged or hand-made save): reported once, and
// the chain goes on with what follows instead of waiting for ever.
TEST_F(EndingTest, TheLastReunionWithoutTheCreditsIsReportedOnceAndTheClosingTextsFollow) {
    expectedErrors = {"over but not the credits (85)"};
    Flags({F::BANDOU_RESCUE_LARGE_TEXT, F::BANDOU_RESCUE, F::RESCUE_COME_NOVEL, F::BYOUIN_ME_SAMETA,
           F::SCHOOL_FOTHER_KAIWA, F::HOUKAI_BILL_SYATYOU_KAIWA, F::YUME_NO_NAKA_FINISH,
           F::MEZAME_TAIIKUKAN, F::AMANO_KYUUJO_SAIKAI, F::SHIKANO_JIKKA_KAIWA});
    std::array<std::string, 6> closing;
    WordStrings::GetBeforeEndingComment(closing);
    Start("ending_novel");
    ASSERT_GT(TicksUntil([this] { return W().GetSceneName() == "end_roll"; }, 40000), 0)
        << testing::PrintToString(trace);
    EXPECT_EQ(trace[1], "text " + closing[0]) << "no story: the closing texts come next";
    EXPECT_EQ(CountErrors("over but not the credits (85)"), 1);
}

TEST_F(EndingTest, ThePresidentsTalkWithoutTheDreamIsReportedOnceAndTheDreamFollows) {
    expectedErrors = {"over but not the dream (70)"};
    Flags({F::BANDOU_RESCUE_LARGE_TEXT, F::BANDOU_RESCUE, F::RESCUE_COME_NOVEL, F::BYOUIN_ME_SAMETA,
           F::SCHOOL_FOTHER_KAIWA, F::HOUKAI_BILL_SYATYOU_KAIWA});
    Start("ending_novel");
    ASSERT_GT(TicksUntil([this] { return W().GetSceneName() == "office"; }), 0)
        << testing::PrintToString(trace);
    EXPECT_EQ(trace[1], "loader office") << "no story before the dream";
    EXPECT_EQ(CountErrors("over but not the dream (70)"), 1);
    EXPECT_EQ(statusInOffice, GameData::PLAY_STATUS::YUME_NO_NAKA);
}

TEST_F(EndingTest, TheStoriesAreGivenTheDayOfRescueAndTheAcceptedCoWorkersFamilyNames) {
    PeopleData* people = Util::GetPeopleData();
    ASSERT_GE(people->GetPeopleMasterDataList().size(), 3u);
    for (int32_t id : {2, 0}) people->AddSelectPeopleId(id);
    Start("ending_novel");
    ASSERT_GT(TicksUntil([this] { return !trace.empty() && trace.back() == Story(55); }), 0);
    VnEngine* e = Engine();
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->GetParam("KYUUJO_DAY"), nullptr);
    EXPECT_EQ(e->GetParam("KYUUJO_DAY")->AsText(), "12");
    ASSERT_GT(TicksUntil([this] { return !trace.empty() && trace.back() == Story(59); }), 0);
    const auto family = [&](int32_t id) {
        const std::string& n = people->GetPeopleMasterData(id).name;
        return n.substr(0, n.find("\u3000"));
    };
    ASSERT_NE(e->GetParam("PEOPLE_NAME01"), nullptr);
    EXPECT_EQ(e->GetParam("PEOPLE_NAME01")->AsText(), family(2));
    ASSERT_NE(e->GetParam("PEOPLE_NAME02"), nullptr);
    EXPECT_EQ(e->GetParam("PEOPLE_NAME02")->AsText(), family(0));
    ASSERT_NE(e->GetParam("PEOPLE_NAME03"), nullptr);
    EXPECT_EQ(e->GetParam("PEOPLE_NAME03")->AsText(), "");
    EXPECT_NE(family(2), people->GetPeopleMasterData(2).name)
        << "a family name, not the whole name";
}

// ---- the credits

class EndRollTest : public EndingWorld {
  protected:
    EndRoll* Roll() {
        Object* o = W().FindWithTag("GameObjTop");
        return o ? o->GetComponent<EndRoll>() : nullptr;
    }
    // Frames from the scene's start until it hands over to the ending; where the text was when
    // the music started and 6000 frames later.
    struct Run {
        int framesToLoader = -1;
        int playStart = -1;
        float yAtPlayStart = 0, yAfter6000 = 0;
    };
    Run RunCredits() {
        Run r;
        Start("end_roll");
        int frame = 0;
        while (frame < 30000) {
            Tick();
            ++frame;
            EndRoll* roll = Roll();
            if (roll == nullptr) break;
            if (r.playStart < 0 && roll->m_step == EndRoll::STEP::PLAY) {
                r.playStart = frame;
                r.yAtPlayStart = roll->GetTextY();
            }
            if (r.playStart >= 0 && frame == r.playStart + 6000) r.yAfter6000 = roll->GetTextY();
            if (Loader() != nullptr) {
                r.framesToLoader = frame;
                break;
            }
        }
        return r;
    }
};

TEST_F(EndRollTest, TheTextReachesItsEndInSixThousandFramesAndTheSceneWaitsForTheMusic) {
    Run r = RunCredits();
    ASSERT_GT(r.framesToLoader, 0);
    EXPECT_EQ(r.playStart, 62) << "the first frame finds no loader, then 60 frames of black";
    EXPECT_NEAR(r.yAfter6000, EndRoll::END_POS, 1.0f);
    EXPECT_LT(r.yAtPlayStart, -1000.0f) << "the text starts below the screen";
    // The track's own length decides: it ends, then 120 frames of black.
    const double seconds =
        AudioClipInfo::FileLengthSeconds(W().GetResources().GetAssetsDir() + "/audio/bgm/" +
                                         EndRoll::BGM_NAME + ".ogg")
            .value_or(0);
    ASSERT_GT(seconds, 100.0);
    const int musicFrames = static_cast<int>(seconds * 60.0);
    EXPECT_NEAR(r.framesToLoader, r.playStart + musicFrames + 121, 3);
    EXPECT_EQ(Loader()->m_nextScene, CommonSceneLoader::SCENE::ENDING);
    EXPECT_TRUE(Game().IsEventFlag(F::END_ROLL_FLAG));
}

TEST_F(EndRollTest, CreditsEndWhenTheMusicsEndIsNeverReported) {
    // A track that never stops: the credits wait one bounded stretch after the text has gone.
    audio->SetClipLength(std::string("audio/bgm/") + EndRoll::BGM_NAME, 1.0e6);
    Run r = RunCredits();
    ASSERT_GT(r.framesToLoader, 0) << "the credits never ended";
    // The frame on which the text's height passes 4200, plus the wait, plus the black.
    const float start = r.yAtPlayStart;
    const float step = (EndRoll::END_POS - start) / EndRoll::PLAY_FRAME;
    int passed = 0;
    for (float y = start; y <= EndRoll::PASSED_POS; y += step) ++passed;
    EXPECT_NEAR(r.framesToLoader, r.playStart + passed + EndRoll::MUSIC_END_WAIT_MAX + 1 + 121, 3);
}

TEST_F(EndRollTest, WithoutTheTrackTheCreditsEndOnceTheTextHasGone) {
    audio->SetClipLength(std::string("audio/bgm/") + EndRoll::BGM_NAME, 0.0);
    Run r = RunCredits();
    ASSERT_GT(r.framesToLoader, 0);
    const float step = (EndRoll::END_POS - r.yAtPlayStart) / EndRoll::PLAY_FRAME;
    const int passed = static_cast<int>((EndRoll::PASSED_POS - r.yAtPlayStart) / step) + 1;
    EXPECT_NEAR(r.framesToLoader, r.playStart + passed + 121, 3);
}

// The scene ends once the text's height passes 4200 (when the music is missing): by then every
// line must be off the top of the screen, so none is cut off.
TEST_F(EndRollTest, EveryLineOfTheCreditsHasLeftTheScreenByTheTimeTheyEnd) {
    Start("end_roll");
    Object* o = W().Find(std::string("GameMainObj/") + EndRoll::TEXT_PATH);
    ASSERT_NE(o, nullptr);
    const Text* t = o->GetComponent<Text>();
    const RectTransform* rt = o->GetComponent<RectTransform>();
    int lines = 1;
    for (char ch : RichText::Plain(t->GetText())) lines += ch == '\n' ? 1 : 0;
    EXPECT_LE(lines * t->m_fontSize * t->m_lineSpacing, rt->m_size.y)
        << "the text is taller than its box";
    EXPECT_LE(rt->m_size.y, EndRoll::PASSED_POS)
        << "the box's bottom is still on screen when the credits end";
    EXPECT_GE(rt->m_pivot.y, 0.0f);
    EXPECT_EQ(rt->m_pivot.y, 0.0f) << "the text hangs from its top edge, which the height measures";
}

TEST_F(EndRollTest, TheCreditsAreSavedAsSeenSoAContinuedRunGoesOnAfterThem) {
    Start("end_roll");
    Tick();
    GameData saved;
    saved.Load(
        SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_TRUE(saved.IsEventFlag(F::END_ROLL_FLAG));
}
}  // namespace
