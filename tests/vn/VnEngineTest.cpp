/*
 * Drives VnEngine frame by frame through small scripts written in the tests and checks text,
 * state, sounds and errors after each step. A script goes into a VnLibrary, the engine boots from
 * it, JumpToLabel picks a scene, and each Update runs commands until something has to wait: a
 * message, a timed wait or a choice. Tap and Choose record the player's answer, and the next
 * Update acts on it. Sounds, errors and jumps are collected through the sinks and the hook that
 * the fixture installs.
 */
#include <gtest/gtest.h>

#include "platform/vn/VnEngine.h"
#include "platform/vn/VnLibrary.h"

namespace {

// Writes each call as a line of text, so one comparison covers order and arguments. Only music
// keeps its volume, which std::to_string prints with six decimals.
struct RecordingAudio : VnAudioSink {
    std::vector<std::string> log;
    void PlayBgm(const std::string& n, float v) override {
        log.push_back("bgm " + n + " " + std::to_string(v));
    }
    void StopBgm(int32_t f) override { log.push_back("bgm-stop " + std::to_string(f)); }
    void PlaySe(const std::string& n, float) override { log.push_back("se " + n); }
    void PlayVoice(const std::string& n, float) override { log.push_back("voice " + n); }
};

// An engine over a library made from one text, booted, reading text at once unless a test
// wants the reveal.
class VnEngineTest : public ::testing::Test {
  protected:
    // Declared before the engine, which holds a pointer to it: members are built in this order and
    // destroyed in reverse, so the library outlives the engine.
    VnLibrary lib;
    VnEngine eng{&lib};
    RecordingAudio audio;
    std::vector<std::string> errors;
    std::vector<std::string> jumps;
    // The jump hook's answer, which tells the engine whether the scene counts as already read. Set
    // it before the jump, since that is when the hook is asked.
    bool readAnswer = false;

    void Load(const std::string& text) {
        lib.AddFile("scenario/t.txt", text);
        // A script that does not parse fails the test here instead of showing up later as odd
        // behaviour.
        for (const auto& e : lib.GetErrors()) ADD_FAILURE() << e.ToString();
        lib.SetLoaded();
        eng.SetAudioSink(&audio);
        eng.SetErrorSink([this](const std::string& m) { errors.push_back(m); });
        eng.SetJumpHook([this](const std::string& l) {
            jumps.push_back(l);
            return readAnswer;
        });
        // With speed 0 a line is complete at once, so a single tap moves on. Tests of the reveal
        // set their own speed after Load.
        eng.GetConfig().m_nTextSpeed = 0;
        // The engine notices the loaded library in Update, so this one call takes it out of the
        // boot wait.
        eng.Update();
        ASSERT_FALSE(eng.IsWaitBootLoading());
    }
    // Taps through every line, counting them, until the scene ends (bounded).
    std::vector<std::string> ReadAll(int maxFrames = 2000) {
        std::vector<std::string> lines;
        // A choice is not answered here: a scene that stops at one runs until maxFrames and
        // returns the lines read so far.
        for (int f = 0; f < maxFrames && !eng.IsEndOrPause(); ++f) {
            eng.Update();
            if (eng.GetState() == VnEngine::STATE::MESSAGE) {
                // A line with a speaker is returned as "speaker:text".
                lines.push_back(eng.GetSpeaker().empty() ? eng.GetText()
                                                         : eng.GetSpeaker() + ":" + eng.GetText());
                eng.Tap();
            }
        }
        return lines;
    }
};

TEST_F(VnEngineTest, BootWaitsForTheLibraryAndPlaysAJumpAskedForMeanwhile) {
    VnLibrary late;
    VnEngine e(&late);
    e.GetConfig().m_nTextSpeed = 0;
    // Asked for before the library is ready; the engine has to keep the request until it is.
    e.JumpToLabel("a:1");
    e.Update();
    EXPECT_TRUE(e.IsWaitBootLoading());
    late.AddFile("f.txt", "*a:1\nはい\n");
    late.SetLoaded();
    // One Update both finishes the boot and plays up to the first message.
    e.Update();
    EXPECT_FALSE(e.IsWaitBootLoading());
    EXPECT_EQ(e.GetState(), VnEngine::STATE::MESSAGE);
    EXPECT_EQ(e.GetText(), "はい");
}

TEST_F(VnEngineTest, MissingLabelEndsAtOnceAndIsReportedOnce) {
    Load("*a:1\nはい\n");
    // Repeats the same missing label: each jump ends at once, before any Update, but only the
    // first adds an error.
    for (int i = 0; i < 3; ++i) {
        eng.JumpToLabel("ない:5");
        EXPECT_TRUE(eng.IsEndOrPause());
        eng.Update();
        EXPECT_TRUE(eng.IsEndOrPause());
    }
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("\"ない:5\""), std::string::npos);
    // The hook is not called for a label that does not exist.
    EXPECT_TRUE(jumps.empty());
}

TEST_F(VnEngineTest, ConditionsPickTheirBranch) {
    Load(
        "*a:1\n"
        "@if Count >= 2 && !Hidden\n二以上\n@elif Name == \"鹿野\" || Count == "
        "1\n鹿野か一\n@else\nそれ以外\n@endif\n"
        "おわり\n");
    // With a count of 5 and Hidden set, the first test fails on !Hidden and the name decides; with
    // a count of 1 the right side of || does. 坂東 with a count of 0 matches neither and falls to
    // @else.
    struct Case {
        int32_t count;
        bool hidden;
        const char* name;
        const char* expect;
    } cases[] = {
        {2, false, "", "二以上"},       {5, true, "鹿野", "鹿野か一"}, {1, true, "", "鹿野か一"},
        {0, false, "坂東", "それ以外"}, {0, false, "", "それ以外"},
    };
    for (const auto& c : cases) {
        eng.SetParam("Count", VnValue::Int(c.count));
        eng.SetParam("Hidden", VnValue::Bool(c.hidden));
        // No name is passed as an empty VnValue instead of empty text, so the condition also has
        // to cope with a parameter that holds no value.
        if (*c.name)
            eng.SetParam("Name", VnValue::Text(c.name));
        else
            eng.SetParam("Name", VnValue());
        eng.JumpToLabel("a:1");
        const auto lines = ReadAll();
        // One line from the chosen branch and the one after @endif; more would mean that two
        // branches ran.
        ASSERT_EQ(lines.size(), 2u) << c.count;
        EXPECT_EQ(lines[0], c.expect) << c.count << " " << c.hidden << " " << c.name;
        EXPECT_EQ(lines[1], "おわり");
    }
}

TEST_F(VnEngineTest, ParametersAreShownAsTypedButTheGamesColoursStay) {
    Load("*a:1\n【{PlayerName}】{Message}と<color=#ff0000>赤</color>\n");
    // Text that imitates a tag has to appear as typed, so SetParam's value comes out with its
    // angle brackets escaped. SetRichParam leaves its value alone, so its colour takes effect.
    eng.SetParam("PlayerName", VnValue::Text("<color=#ff0000>健"));
    eng.SetRichParam("Message", "<color=#0000ff>青</color>");
    eng.JumpToLabel("a:1");
    eng.Update();
    EXPECT_EQ(eng.GetSpeaker(), "&lt;color=#ff0000&gt;健");
    EXPECT_EQ(eng.GetText(), "<color=#0000ff>青</color>と<color=#ff0000>赤</color>");
}

TEST_F(VnEngineTest, TapCompletesTheRevealFirstThenGoesOn) {
    Load("*a:1\n<color=#ff0000>一二三</color>四五六\n次\n");
    eng.GetConfig().m_nTextSpeed = 60;  // one character a frame
    eng.JumpToLabel("a:1");
    eng.Update();
    // The first Update puts the line up with nothing visible; the two after it add one character
    // each.
    EXPECT_EQ(eng.GetVisibleText(), "");
    eng.Update();
    eng.Update();
    // The cut falls inside the colour, so the closing tag is added to keep the markup balanced.
    EXPECT_EQ(eng.GetVisibleText(), "<color=#ff0000>一二</color>");
    eng.Tap();
    EXPECT_TRUE(eng.IsRevealComplete());
    EXPECT_EQ(eng.GetVisibleText(), "<color=#ff0000>一二三</color>四五六");
    eng.Update();
    EXPECT_EQ(eng.GetText(), "<color=#ff0000>一二三</color>四五六")
        << "a tap that completes does not go on";
    // The line is complete now, so this tap counts as going on, and the next Update shows the
    // following line.
    eng.Tap();
    eng.Update();
    EXPECT_EQ(eng.GetText(), "次");
}

TEST_F(VnEngineTest, WithoutTapsALineStaysUnlessAutoIsOn) {
    Load("*a:1\nあいう\n次\n");
    eng.JumpToLabel("a:1");
    // The text is complete from the start, so without auto mode no amount of time moves it on.
    for (int i = 0; i < 500; ++i) eng.Update();
    EXPECT_EQ(eng.GetText(), "あいう");
    eng.GetConfig().m_bAuto = true;
    eng.GetConfig().m_nAutoBaseFrames = 10;
    eng.GetConfig().m_nAutoFramesPerChar = 2;  // 16 frames for three characters
    eng.JumpToLabel("a:1");
    eng.Update();
    // The counter reaches 16 here, which is not enough: it has to pass the limit, so the
    // seventeenth Update changes the line.
    for (int i = 0; i < 16; ++i) eng.Update();
    EXPECT_EQ(eng.GetText(), "あいう");
    eng.Update();
    EXPECT_EQ(eng.GetText(), "次");
}

TEST_F(VnEngineTest, SkipsOnlyReadScenesAtThePacing) {
    Load("*a:1\n一\n二\n三\n");
    eng.GetConfig().m_bSkip = true;
    eng.GetConfig().m_nSkipPacing = 5;

    readAnswer = false;
    eng.JumpToLabel("a:1");
    EXPECT_FALSE(eng.IsSceneRead());
    for (int i = 0; i < 100; ++i) eng.Update();
    EXPECT_EQ(eng.GetText(), "一") << "an unread scene is not skipped";

    readAnswer = true;
    eng.JumpToLabel("a:1");
    // True straight after the jump, because the hook's answer is taken there.
    EXPECT_TRUE(eng.IsSkipping());
    eng.Update();  // shows 一
    // Five Updates bring the counter to 5, equal to the pacing, so the line still stands.
    for (int i = 0; i < 5; ++i) eng.Update();
    EXPECT_EQ(eng.GetText(), "一");
    eng.Update();  // the counter passes the pacing
    EXPECT_EQ(eng.GetText(), "二");
    // Two lines at six Updates each need 12, so 20 is enough to reach the end.
    for (int i = 0; i < 20; ++i) eng.Update();
    EXPECT_TRUE(eng.IsEndOrPause());

    // The scene still counts as read, so the switch alone is what holds the line.
    eng.GetConfig().m_bSkip = false;
    eng.JumpToLabel("a:1");
    for (int i = 0; i < 100; ++i) eng.Update();
    EXPECT_EQ(eng.GetText(), "一") << "the switch off stops skipping";
}

TEST_F(VnEngineTest, SkippingStopsAtTheLastMessageOnlyWhenAsked) {
    // The command sits before the final line, so the flag is already set when that line is shown.
    Load("*a:1\n一\n@call SetLastMessage\n最後\n");
    eng.RegisterCommand("SetLastMessage", [this](const std::string&, const std::string&) {
        eng.SetLastMessageFlag(true);
    });
    readAnswer = true;
    eng.GetConfig().m_bSkip = true;
    eng.GetConfig().m_nSkipPacing = 0;
    for (bool cancel : {true, false}) {
        eng.GetConfig().m_bLastMessageSkipCancel = cancel;
        // The previous round left the flag set, and it has to start cleared for the command to be
        // what sets it.
        eng.SetLastMessageFlag(false);
        eng.JumpToLabel("a:1");
        for (int i = 0; i < 50; ++i) eng.Update();
        if (cancel) {
            EXPECT_EQ(eng.GetText(), "最後");
            // Skipping is off at the last message, so it takes a tap to finish the scene. In the
            // other round it runs through to the end by itself.
            EXPECT_FALSE(eng.IsSkipping());
            eng.Tap();
            eng.Update();
        }
        EXPECT_TRUE(eng.IsEndOrPause()) << cancel;
        EXPECT_TRUE(eng.IsLastMessageFlag());
    }
}

TEST_F(VnEngineTest, SkippingCutsWaitsAndEffectsButStopsAtChoices) {
    Load(
        "*a:1\n@wait 600\n@se boom\n@effect shake 100\n一\n@select\n@option はい\n@set Took "
        "1\n@option いいえ\n@set Took 2\n@endselect\n二\n");
    readAnswer = true;
    eng.GetConfig().m_bSkip = true;
    eng.GetConfig().m_nSkipPacing = 0;
    eng.JumpToLabel("a:1");
    // Ten Updates are far fewer than the 600 frames of the wait, so reaching the choice shows that
    // the wait was cut short.
    for (int i = 0; i < 10; ++i) eng.Update();
    EXPECT_EQ(eng.GetState(), VnEngine::STATE::SELECT);
    // The sound is left out while skipping, not merely shortened.
    EXPECT_TRUE(audio.log.empty());
    EXPECT_EQ(eng.GetEffect(), "");
    ASSERT_EQ(eng.GetChoices(), (std::vector<std::string>{"はい", "いいえ"}));
    // Two choices have indices 0 and 1; a number out of range is refused and the choice stays
    // open.
    EXPECT_FALSE(eng.Choose(2));
    EXPECT_TRUE(eng.Choose(1));
    eng.Update();
    EXPECT_EQ(eng.GetParam("Took")->AsInt(), 2);
    EXPECT_EQ(eng.GetText(), "二");
    // First line, chosen option, second line. The option is kept as an entry of its own, marked as
    // a choice.
    ASSERT_EQ(eng.GetBacklog().size(), 3u);
    EXPECT_TRUE(eng.GetBacklog()[1].m_isChoice);
    EXPECT_EQ(eng.GetBacklog()[1].m_text, "いいえ");
}

TEST_F(VnEngineTest, WaitEndsOnTheFrameItsCounterPassesIt) {
    Load("*a:1\n@wait 3\n後\n");
    eng.JumpToLabel("a:1");
    eng.Update();
    EXPECT_EQ(eng.GetState(), VnEngine::STATE::WAIT);
    for (int i = 0; i < 3; ++i) eng.Update();  // the counter reaches 3
    EXPECT_EQ(eng.GetState(), VnEngine::STATE::WAIT);
    // The fourth Update after the wait began takes the counter past 3, and the same Update goes on
    // to show the line.
    eng.Update();
    EXPECT_EQ(eng.GetText(), "後");
}

TEST_F(VnEngineTest, CommandsGetTheirTwoArgumentsWithDefaults) {
    Load(
        "*a:1\n@call Cmd\n@call Cmd x\n@call Cmd \"\" {N}\n@call Cmd \"a b\" \"\"\n@call Nope 1\n");
    std::vector<std::string> calls;
    eng.RegisterCommand(
        "Cmd", [&](const std::string& a, const std::string& b) { calls.push_back(a + "|" + b); },
        "d3", "d4");
    eng.SetParam("N", VnValue::Int(30));
    eng.JumpToLabel("a:1");
    eng.Update();
    // A missing argument and an empty "" both fall back to the default, quotes keep a space inside
    // one argument, and {N} is replaced before the call.
    EXPECT_EQ(calls, (std::vector<std::string>{"d3|d4", "x|d4", "d3|30", "a b|d4"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("scenario/t.txt:6: unknown command \"Nope\""), std::string::npos);
    EXPECT_TRUE(eng.IsEndOrPause());
}

TEST_F(VnEngineTest, ACommandMayStartAnotherScene) {
    Load("*a:1\n@call Go\nここは出ない\n*b:2\nこちら\n");
    // The jump happens while the engine is still running a:1, so it must drop the rest of that
    // scene; the same Update then reaches the line of b:2.
    eng.RegisterCommand("Go",
                        [this](const std::string&, const std::string&) { eng.JumpToLabel("b:2"); });
    eng.JumpToLabel("a:1");
    eng.Update();
    EXPECT_EQ(eng.GetText(), "こちら");
    EXPECT_EQ(eng.GetLabel(), "b:2");
}

TEST_F(VnEngineTest, TheHookHearsEveryJump) {
    Load("*a:1\n一\n@jump b:2\n*b:2\n二\n@jump ない:3\n");
    eng.JumpToLabel("a:1");
    const auto lines = ReadAll();
    EXPECT_EQ(lines, (std::vector<std::string>{"一", "二"}));
    // Jumps made by the script reach the hook just like those made from code. The third target
    // does not exist, so it gives an error instead and ends the scene.
    EXPECT_EQ(jumps, (std::vector<std::string>{"a:1", "b:2"}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(eng.IsEndOrPause());
}

TEST_F(VnEngineTest, AnEndlessLoopIsEndedNotHung) {
    Load("*a:1\n@set X 1\n@jump a:1\n");
    eng.JumpToLabel("a:1");
    // The scene has nothing to wait for, so the whole loop falls within this one Update, which has
    // to return.
    eng.Update();
    EXPECT_TRUE(eng.IsEndOrPause());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("loops"), std::string::npos);
}

TEST_F(VnEngineTest, LayersAndSoundsFollowTheScene) {
    Load(
        "*a:1\n@bg office\n@chara left shikano\n@chara right bandou\n@bgm haikou\n@voice v1\n@se "
        "s1\n一\n"
        "@chara left off\n@bg off\n@bgm off 30\n二\n");
    // The sink gets the product of both volumes: 0.5 * 0.5 is logged as 0.250000.
    eng.GetConfig().m_fMasterVolume = 0.5f;
    eng.GetConfig().m_fBgmVolume = 0.5f;
    eng.JumpToLabel("a:1");
    eng.Update();
    EXPECT_EQ(eng.GetBackground(), "office");
    EXPECT_EQ(eng.GetCharacters().size(), 2u);
    EXPECT_EQ(eng.GetBgm(), "haikou");
    eng.Tap();
    eng.Update();
    EXPECT_EQ(eng.GetBackground(), "");
    // Turning left off removes that entry and leaves the character on the right.
    EXPECT_EQ(eng.GetCharacters(), (std::map<std::string, std::string>{{"right", "bandou"}}));
    EXPECT_EQ(audio.log, (std::vector<std::string>{"bgm haikou 0.250000", "voice v1", "se s1",
                                                   "bgm-stop 30"}));
}

TEST_F(VnEngineTest, BacklogHoldsTheScenesLinesAndStartsAfreshPerScene) {
    Load("*a:1\n【鹿野】一\n二\n*b:2\n三\n");
    eng.JumpToLabel("a:1");
    ReadAll();
    ASSERT_EQ(eng.GetBacklog().size(), 2u);
    EXPECT_EQ(eng.GetBacklog()[0].m_speaker, "鹿野");
    eng.JumpToLabel("b:2");
    // The jump itself clears the backlog, before any Update.
    EXPECT_TRUE(eng.GetBacklog().empty());
}

TEST(VnRichText, VisiblePrefixKeepsTagsWhole) {
    // An entity such as &lt; counts as one character and is not cut apart. Tags count as none, and
    // one left open by the cut is closed. Something that only looks like a tag counts letter by
    // letter.
    struct Case {
        const char* rich;
        int32_t n;
        const char* expect;
    } cases[] = {
        {"あいう", 2, "あい"},
        {"<color=#ff0000>あい</color>う", 1, "<color=#ff0000>あ</color>"},
        {"&lt;b&gt;", 2, "&lt;b"},
        {"a<color=#zz>b", 3, "a<c"},  // not a tag: shown as written
        {"", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(VnEngine::VisiblePrefix(c.rich, c.n), c.expect) << c.rich;
    // Two characters inside the tag and one entity make 3.
    EXPECT_EQ(VnEngine::CountVisibleChars("<color=#ff0000>あい</color>&amp;"), 3);
}

}  // namespace
