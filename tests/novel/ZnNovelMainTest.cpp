/*
 * Plays small scene sheets through the novel player and checks what reaches the engine, the
 * settings, the sound and the game records. A test loads its sheet with Scenes, starts a label
 * with StartNovel, then steps frames or taps until the scene waits or ends. Settings, game records
 * and the list of read scenes carry over from one StartNovel to the next inside a test, so the
 * order of the starts is part of what is tested. Checks made straight after StartNovel, with no
 * frame between, cover what it has to do at once.
 */
#include "NovelTestWorld.h"
#include "data/ItemData.h"
#include "data/ScenarioData.h"
#include "definitions/NovelDef.h"
#include "items/PushSliderProc.h"
#include "novel/ZnNovelDisp.h"
#include "platform/engine/Ui.h"
#include "sound/SoundManager.h"
#include "widgets/CommonBlackMask.h"

namespace {

using Kind = NovelDef::NOVEL_SELECT_KIND;
using Answer = NovelDef::NOVEL_SELECT_ANSWER;

class ZnNovelMainTest : public NovelTestWorld {};

TEST_F(ZnNovelMainTest, BootsHiddenThenShowsOnlyWhilePlaying) {
    // In a sheet a line with * opens a scene under its label, a line with @ is a command, and
    // other lines are text that waits for the reader.
    Scenes("*a:1\nはい\n");
    ZnNovelMain* m = ZnNovelMain::Get();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->IsBusy()) << "booting counts as busy";
    Frames(2);
    EXPECT_FALSE(m->IsBusy());
    EXPECT_FALSE(m->m_enableObj->IsActiveSelf());
    // The player comes from Get() here and not from Novel(), so the test sets the text speed
    // itself. At 0 the whole line has to stand after one frame.
    m->Engine()->GetConfig().m_nTextSpeed = 0;
    m->StartNovel("a:1");
    // Checked before any frame runs: a caller that asks IsAnyBusy() right after StartNovel must
    // already get true, or it would carry on over the scene.
    EXPECT_TRUE(m->m_enableObj->IsActiveSelf());
    EXPECT_TRUE(ZnNovelMain::IsAnyBusy());
    Frames(1);
    EXPECT_EQ(m->Engine()->GetText(), "はい");
    m->Engine()->Tap();
    Frames(2);
    EXPECT_FALSE(m->IsBusy());
    EXPECT_FALSE(ZnNovelMain::IsAnyBusy());
    EXPECT_FALSE(m->m_enableObj->IsActiveSelf());
}

TEST_F(ZnNovelMainTest, ALabelWithoutASceneEndsAtOnceAndIsReportedOnce) {
    expectedError = "書かれていない:777";
    Scenes("*a:1\nはい\n");
    ZnNovelMain& m = Novel();
    // The count is taken after Novel(), so anything reported while loading or booting does not
    // count against this label.
    const size_t before = worldPtr->GetErrors().size();
    // Both rounds have to end within a frame, but the second start of the same label adds no
    // report: the error list grows by 1 over the two starts, not by 2.
    for (int round = 0; round < 2; ++round) {
        m.StartNovel("書かれていない:777");
        Frames(1);
        EXPECT_FALSE(m.IsBusy()) << "the caller must not wait for a scene that is not there";
    }
    ASSERT_EQ(worldPtr->GetErrors().size(), before + 1);
    EXPECT_NE(worldPtr->GetErrors().back().find("書かれていない:777"), std::string::npos);
    // A label that never played must not enter the read list, or a scene added later under that
    // label would count as read on its first showing.
    EXPECT_FALSE(Readed().IsReaded("書かれていない:777"));
}

TEST_F(ZnNovelMainTest, GenericTextSceneOfTwentyLinesShowsFifteen) {
    Scenes("");
    ZnNovelMain& m = Novel();
    Util::GetGameData()->SetPlayerName("吉澤　健");
    std::vector<NovelDef::HANYOU_DATA> lines;
    std::vector<NovelDef::REPORT_DATA> sounds;
    for (int i = 0; i < 20; ++i) {
        lines.push_back(
            NovelDef::CreateHanyouCommentData(i % 2 ? "" : "吉澤", "行" + std::to_string(i)));
        sounds.push_back({NovelDef::REPORT_SE_LAVEL::UP_01});
    }
    m.SetUpHanyouText(lines, sounds);
    EXPECT_EQ(m.Engine()->GetParam("HanyouStrCount")->AsInt(), 15);
    // The lines now live in the engine's parameters. The player's own list is emptied so that they
    // cannot be added again to the next generic scene.
    EXPECT_TRUE(m.m_HanyouTexts.empty());
    const auto shown = ReadThrough(m);
    ASSERT_EQ(shown.size(), 15u);
    EXPECT_EQ(shown.front(), "吉澤：行0");
    EXPECT_EQ(shown[1], "行1") << "a line without a speaker is narration";
    EXPECT_EQ(shown.back(), "吉澤：行14");
}

TEST_F(ZnNovelMainTest, GenericSceneWithoutSoundsDoesNotReplayAnEarlierScenesSounds) {
    Scenes("");
    ZnNovelMain& m = Novel();
    // Two lines with one sound fill slot 00 with 2 and must write 0 to slot 01, not skip it, since
    // the parameters outlive the scene.
    m.SetUpHanyouText({NovelDef::CreateHanyouCommentData("a", "一"),
                       NovelDef::CreateHanyouCommentData("b", "二")},
                      {{NovelDef::REPORT_SE_LAVEL::DOWN_01}});  // one sound for two lines
    EXPECT_EQ(m.Engine()->GetParam("ReportSe00")->AsInt(), 2);
    EXPECT_EQ(m.Engine()->GetParam("ReportSe01")->AsInt(), 0)
        << "a short sound list leaves the rest silent";
    // The first scene is read to its end before the second is set up, so what the next checks find
    // are values left in the parameters and not a scene still playing.
    ReadThrough(m);
    // One line and no sounds: slot 00 held sound 2 and text slot 01 held 二 from the scene before.
    // Both have to be cleared even though this scene uses no second line.
    m.SetUpHanyouText({NovelDef::CreateHanyouCommentData("a", "三")});
    EXPECT_EQ(m.Engine()->GetParam("ReportSe00")->AsInt(), 0);
    EXPECT_EQ(m.Engine()->GetParam("HanyouStr01")->AsText(), "");
    EXPECT_EQ(ReadThrough(m).size(), 1u);
}

TEST_F(ZnNovelMainTest, GameTextsKeepTheirColoursButTypedNamesAreShownAsTyped) {
    Scenes("*a:1\n【{PlayerName}】{EXC_MESSAGE_00}\n");
    ZnNovelMain& m = Novel();
    // The name holds an opening colour tag, as a player could type it. Put in as markup it would
    // vanish from the name and colour what follows.
    Util::GetGameData()->SetPlayerName("<color=#ff0000>赤");
    m.ExcMessageSet(0, "<color=#0000ff>体力が回復した</color>");
    // Indexes 3 and -1 are outside the range and are dropped without a report. No parameter is
    // made for index 3, which the null check below shows.
    m.ExcMessageSet(3, "無視される");
    m.ExcMessageSet(-1, "これも");
    EXPECT_EQ(m.Engine()->GetParam("EXC_MESSAGE_03"), nullptr);
    m.StartNovel("a:1");
    Frames(1);
    // Plain takes markup away, so the tag can come through it only if the typed name went in as
    // literal characters. The message below is compared unstripped, because there the tags have to
    // stay real markup.
    EXPECT_EQ(RichText::Plain(m.Engine()->GetSpeaker()), "<color=#ff0000>赤");
    EXPECT_EQ(m.Engine()->GetText(), "<color=#0000ff>体力が回復した</color>");
    // The message has to hold while its line is on screen, and is emptied only once this tap has
    // ended the scene.
    m.Engine()->Tap();
    Frames(2);
    EXPECT_EQ(m.Engine()->GetParam("EXC_MESSAGE_00")->AsText(), "")
        << "extra messages are emptied after each scene";
}

TEST_F(ZnNovelMainTest, SkipsOnlyScenesAlreadyRead) {
    Scenes("*既読テスト:500\n一\n二\n三\n");
    ZnNovelMain& m = Novel();
    Settings().m_bNovelSkip = true;
    Settings().m_skipStatus = SettingData::SKIP_STATUS::LEVEL3;
    m.StartNovel("既読テスト:500");
    // 30 frames are well beyond the 10 in which the same scene skips through further down, so
    // still being busy means that no skip took place.
    Frames(30);
    EXPECT_TRUE(m.IsBusy()) << "a scene read for the first time waits for the reader";
    // The engine still answers unread while the list already holds the label. Whether a scene was
    // read is settled before the jump records it; the other way round, a first showing would find
    // itself in the list and skip.
    EXPECT_FALSE(m.Engine()->IsSceneRead());
    EXPECT_TRUE(Readed().IsReaded("既読テスト:500")) << "recorded at the jump";
    // The first play is still waiting at its text here, so this start also has to take over from a
    // running scene.
    m.StartNovel("既読テスト:500");
    EXPECT_TRUE(m.Engine()->IsSkipping());
    Frames(10);
    EXPECT_FALSE(m.IsBusy()) << "a read scene skips through at LEVEL3";
    Settings().m_bNovelSkip = false;
    // The label is read and the level is still LEVEL3, so the switch alone holds the skip back.
    m.StartNovel("既読テスト:500");
    Frames(30);
    EXPECT_TRUE(m.IsBusy()) << "with the switch off nothing skips";
}

// Skip asked for on unread text does nothing, and the screen says why: the switch turned on or
// Ctrl pressed during an unread scene shows the notice for a while; on a read scene it skips and
// no notice shows.
TEST_F(ZnNovelMainTest, SkipAskedOnUnreadTextShowsWhyItDoesNothing) {
    Scenes("*未読通知:500\n一\n二\n三\n");
    ZnNovelMain& m = Novel();
    // The display sits on the same object as the player, and the notice is its child, looked up by
    // path. Renaming an object on that path in the layout breaks this test.
    ZnNovelDisp* d = m.GetObject().GetComponent<ZnNovelDisp>();
    ASSERT_NE(d, nullptr);
    Object* notice = m.GetObject().FindChild("NovelUi/Buttons/SkipNotice");
    ASSERT_NE(notice, nullptr);
    // The switch starts off so that the presses below can be followed: on, off, and on again in
    // the read scene.
    Settings().m_bNovelSkip = false;
    m.StartNovel("未読通知:500");
    Frames(5);
    EXPECT_FALSE(notice->IsActiveSelf()) << "nothing asked yet";
    m.OnTouchSkipOnOffBtn();  // the switch on, on an unread scene
    Frames(1);
    EXPECT_TRUE(notice->IsActiveSelf());
    EXPECT_TRUE(m.IsBusy()) << "still waiting for the reader";
    // One frame more than the notice's length, so the check falls after its last frame and not on
    // it.
    Frames(ZnNovelDisp::SKIP_NOTICE_FRAMES + 1);
    EXPECT_FALSE(notice->IsActiveSelf()) << "the notice goes after a while";
    m.OnTouchSkipOnOffBtn();  // off again: no notice for that
    Frames(1);
    EXPECT_FALSE(notice->IsActiveSelf());
    // Ctrl pressed: the same notice.
    worldPtr->GetInput().QueueKey(Input::Key::Skip, true);
    // The key change is queued and takes effect in the next frame, which is why the notice is
    // checked only after it.
    Frames(1);
    EXPECT_TRUE(notice->IsActiveSelf());
    // The key is let go before the read scene starts. Held down, it would be a second reason to
    // skip, and the switch press below would prove nothing.
    worldPtr->GetInput().QueueKey(Input::Key::Skip, false);
    Frames(1);
    // A read scene skips and shows nothing.
    m.StartNovel("未読通知:500");
    Frames(1);
    EXPECT_FALSE(notice->IsActiveSelf()) << "the notice ends with its unread scene";
    // Two earlier presses left the switch off, so this third one turns it on. In a read scene the
    // engine skips at once, without waiting for a frame.
    m.OnTouchSkipOnOffBtn();
    EXPECT_TRUE(m.Engine()->IsSkipping());
    Frames(1);
    EXPECT_FALSE(notice->IsActiveSelf());
}

TEST_F(ZnNovelMainTest, SkipSpeedAndSwitchButtons) {
    Scenes("");
    ZnNovelMain& m = Novel();
    VnEngine::Config& c = m.Engine()->GetConfig();
    Settings().m_skipStatus = SettingData::SKIP_STATUS::LEVEL2;
    // StartNovel is what carries the chosen level over to the engine's pacing and the button text;
    // changing the setting alone is not enough. A lower pacing is a faster skip: 20, 5 and 0 for
    // the three levels.
    m.StartNovel(NovelDef::HANYOU_LABEL);
    EXPECT_EQ(c.m_nSkipPacing, 5);
    EXPECT_EQ(m.m_SkipBtnLavel[0]->GetText(), "Skip×2");
    Settings().m_skipStatus = SettingData::SKIP_STATUS::NONE;
    m.StartNovel(NovelDef::HANYOU_LABEL);
    // The 5 is left from the LEVEL2 start above. NONE has no pacing of its own, so only the button
    // text is emptied.
    EXPECT_EQ(c.m_nSkipPacing, 5) << "NONE leaves the pacing as it was";
    EXPECT_EQ(m.m_SkipBtnLavel[0]->GetText(), "");
    // The button steps through the levels in a ring that leaves NONE out. From NONE it goes to
    // LEVEL1 (20), two more presses reach pacing 0, and the next is back at LEVEL1.
    m.OnTouchSkipBtn();
    EXPECT_EQ(Settings().m_skipStatus, SettingData::SKIP_STATUS::LEVEL1);
    EXPECT_EQ(c.m_nSkipPacing, 20);
    m.OnTouchSkipBtn();
    m.OnTouchSkipBtn();
    EXPECT_EQ(c.m_nSkipPacing, 0);
    m.OnTouchSkipBtn();
    EXPECT_EQ(Settings().m_skipStatus, SettingData::SKIP_STATUS::LEVEL1);

    Settings().m_bNovelSkip = false;
    // One press has to change three things together: the saved setting, the engine's skip flag and
    // the speed button, which can be pressed only while the switch is on.
    m.OnTouchSkipOnOffBtn();
    EXPECT_TRUE(Settings().m_bNovelSkip);
    EXPECT_TRUE(c.m_bSkip);
    EXPECT_TRUE(m.m_skipBtn[0]->m_interactable);
    EXPECT_EQ(m.m_SkipOnOffBtnLavel[0]->GetText(), "SkipOn");
    m.OnTouchSkipOnOffBtn();
    EXPECT_FALSE(m.m_skipBtn[0]->m_interactable);
    EXPECT_EQ(m.m_SkipOnOffBtnLavel[0]->GetText(), "SkipOff");
}

// One scene per command line, so each case plays the command alone.
struct ChoiceCase {
    // One line of a sheet, played as a whole scene.
    const char* call;
    // Compared only for the SetSelectKind cases; a SetSelectAnswer case has to leave the kind as
    // it was before the run.
    Kind kind;
    Answer answer;
};

TEST_F(ZnNovelMainTest, QuestionAndAnswerCommands) {
    // The answer is the first digit found in the argument: 12 gives 1, x4 gives 4, and no argument
    // gives SELECT_NONE. The kind is read as a whole number, so 19 is taken as 19. 20 lies past
    // the last kind and, like 0, a word or no argument, gives NONE.
    const ChoiceCase cases[] = {
        {"@call SetSelectAnswer 12", Kind::NONE, Answer::SELECT_01},
        {"@call SetSelectAnswer 3", Kind::NONE, Answer::SELECT_03},
        {"@call SetSelectAnswer x4", Kind::NONE, Answer::SELECT_04},
        {"@call SetSelectAnswer", Kind::NONE, Answer::SELECT_NONE},
        {"@call SetSelectKind 7", Kind::AMANO_TAITYOU_00, Answer::SELECT_NONE},
        {"@call SetSelectKind 19", Kind::KAKOGAWA_TAITYOU_03, Answer::SELECT_NONE},
        {"@call SetSelectKind 0", Kind::NONE, Answer::SELECT_NONE},
        {"@call SetSelectKind 20", Kind::NONE, Answer::SELECT_NONE},
        {"@call SetSelectKind error", Kind::NONE, Answer::SELECT_NONE},
        {"@call SetSelectKind", Kind::NONE, Answer::SELECT_NONE},
    };
    // Case i becomes the scene c:i, so the number in a label leads back to its row in the table.
    std::string sheet;
    for (size_t i = 0; i < std::size(cases); ++i)
        sheet += "*c:" + std::to_string(i) + "\n" + cases[i].call + "\n";
    Scenes(sheet);
    ZnNovelMain& m = Novel();
    for (size_t i = 0; i < std::size(cases); ++i) {
        // Both are preset to values that no case sets, so a command that did nothing shows up as
        // SHIKANO_NOMIMONO or SELECT_02.
        m.m_selectKind = Kind::SHIKANO_NOMIMONO;
        m.m_Answer = Answer::SELECT_02;
        // SetSelectKind clears both; SetSelectAnswer only the answer.
        const bool kindCmd = std::string(cases[i].call).find("Kind") != std::string::npos;
        m.StartNovel("c:" + std::to_string(i));
        Frames(2);
        EXPECT_EQ(m.GetSelectKind(), kindCmd ? cases[i].kind : Kind::SHIKANO_NOMIMONO)
            << cases[i].call;
        EXPECT_EQ(m.GetSelectAnswer(), cases[i].answer) << cases[i].call;
    }
    m.InitSelectData();
    EXPECT_EQ(m.GetSelectKind(), Kind::NONE);
}

TEST_F(ZnNovelMainTest, PlayBgmStopsAtOnceOrFades) {
    audio->SetClipLength("audio/bgm/haikou", 120.0);
    Scenes(
        "*on:1\n@call PlayBGM haikou\n*off:2\n@call PlayBGM off\n*fade:3\n@call PlayBGM off 30\n"
        "*err:4\n@call PlayBGM\n");
    ZnNovelMain& m = Novel();
    SoundManager* sm = SoundManager::Get();
    ASSERT_NE(sm, nullptr);
    // The fade times and steps are arrays with one entry for each sound source type, indexed by
    // the enum's value.
    const size_t bgm = static_cast<size_t>(SoundManager::SOUCE_TYPE::BGM);
    auto playing = [&] { return sm->GetAudioSouce(SoundManager::SOUCE_TYPE::BGM)->IsPlaying(); };
    // These scenes hold a command and no text, so one frame runs the command and ends the scene.
    auto play = [&](const char* label) {
        m.StartNovel(label);
        Frames(1);
        EXPECT_FALSE(m.IsBusy()) << label;
    };

    play("on:1");
    EXPECT_TRUE(playing());
    // Runs while the music plays, since a missing argument taken for a stop could not be seen in
    // silence.
    play("err:4");
    EXPECT_TRUE(playing()) << "the empty cell (\"error\") leaves the music alone";
    EXPECT_EQ(sm->m_nFadeTime[bgm], 0);

    play("fade:3");
    // The frame inside play() already counts: 30 becomes 29. The step stays at the volume divided
    // by the full 30, so it does not change as the time runs down.
    EXPECT_EQ(sm->m_nFadeTime[bgm], 29) << "a 30-frame fade, one frame of it done";
    EXPECT_FLOAT_EQ(sm->m_nFadeVal[bgm], sm->GetVolume(SoundManager::SOUCE_TYPE::BGM) / 30.0f);
    EXPECT_TRUE(playing());
    // The remaining 29 frames bring the count from 29 to 0, and the music stops there, not
    // earlier.
    Frames(29);
    EXPECT_FALSE(playing());

    // The fade has ended the music, so it is started again; otherwise the stop below would have
    // nothing to stop.
    play("on:1");
    play("off:2");
    EXPECT_FALSE(playing()) << "\"off\" without frames stops at once";
    EXPECT_EQ(sm->m_nFadeTime[bgm], 0);
}

TEST_F(ZnNovelMainTest, GameCommandsReachTheRecordsAndTheScene) {
    // All the commands stand before the single text line, so one frame runs them in a row and then
    // the scene waits there. A command that held the scene up would leave the later checks unmet.
    Scenes(
        "*a:1\n@call DenpaDispOn\n@call SetRoomCondition 火事 on\n@call SetTaihuuSisterCall\n"
        "@call SetKajiBandouCall\n@call SetShikanoBouhanbuzerKaiwa\n@call CameraChange\n@call "
        "CameraChange 2\n"
        "@call SetPushSlide 4\n@call SetRoomCondition 火事 maybe\n@call SetKajiEff on\n@call "
        "SetKajiEff off\n一\n");
    ZnNovelMain& m = Novel();
    GameData* g = Util::GetGameData();
    m.StartNovel("a:1");
    Frames(1);
    EXPECT_TRUE(g->m_bDenpaOn);
    // The sheet first sets the fire with on and later sends the same command with maybe. The
    // unknown word must change nothing, so the fire is still there.
    EXPECT_EQ(g->GetRoomCondition(), ParamDef::ROOM_CONDITION::FIRE);
    EXPECT_TRUE(Util::GetScenarioData()->m_isTaihuuSisterCall);
    EXPECT_TRUE(g->m_isTaihuuNagagutu);
    EXPECT_TRUE(Util::GetScenarioData()->m_isKajiBandouCall);
    EXPECT_TRUE(g->m_isKajiMask);
    EXPECT_TRUE(Util::GetItemData()->IsExistFixedItem(3));
    // Switching the smoke off inside the scene only marks it for removal. The mark is acted on at
    // the scene's end, further down.
    EXPECT_TRUE(m.m_isKajiEffHide);
    // The log keeps the order of the calls, so this also checks that commands run in sheet order.
    // CameraChange without an argument is passed on as 0.
    EXPECT_EQ(hookLog,
              (std::vector<std::string>{"StatusBarUpdate", "StatusBarUpdate", "CameraChange 0",
                                        "CameraChange 2", "KajiEff on", "KajiEff off"}));
    // The notice of kind 4 is the novel's own to make.
    Object* slider = top->FindChild(PushSliderProc::OBJECT_NAME);
    ASSERT_NE(slider, nullptr) << "SetPushSlide 4 made no notice";
    EXPECT_TRUE(slider->GetComponent<PushSliderProc>()->m_isSetUp);
    // The tap leaves the scene's last line, and the two frames let the scene end and do its
    // clearing up.
    m.Engine()->Tap();
    Frames(2);
    EXPECT_FALSE(m.IsBusy());
    EXPECT_EQ(hookLog.back(), "KajiEff off soon")
        << "smoke switched off by the scene is removed when it ends";
    // The mark is cleared along with the removal, or the next scene to end would remove smoke it
    // never touched.
    EXPECT_FALSE(m.m_isKajiEffHide);
}

TEST_F(ZnNovelMainTest, BlackMaskIsRaisedAndASecondOneReplacesTheFirst) {
    Scenes(
        "*a:1\n@call CreateBlackMask 20\n@call CreateBlackMask 10\n一\n@call "
        "DestroyBlackMask\n二\n");
    ZnNovelMain& m = Novel();
    m.StartNovel("a:1");
    Frames(1);
    CommonBlackMask* mask = m.m_blackMask.Get();
    ASSERT_NE(mask, nullptr);
    // 10 belongs to the second command and 20 to the first, so the mask that is held is the newer
    // one.
    EXPECT_EQ(mask->m_fadeTime, 10);
    EXPECT_EQ(mask->GetObject().GetComponent<Canvas>()->m_sortOrder, 18);
    // Another frame passes before the count, so a removal that is put off within a frame is not
    // mistaken for a mask left behind.
    Frames(1);
    int masks = 0;
    // The player holds a single mask, so a first one that was dropped but not destroyed can be
    // found only by counting the children of the top object.
    for (size_t i = 0; i < top->GetChildCount(); ++i) {
        masks += top->GetChild(i)->GetComponent<CommonBlackMask>() != nullptr ? 1 : 0;
    }
    EXPECT_EQ(masks, 1) << "the first mask must not be left behind";
    m.Engine()->Tap();
    Frames(2);
    EXPECT_EQ(m.m_blackMask.Get(), nullptr);
}

TEST_F(ZnNovelMainTest, SortOrderIsPutBackWhenASceneEnds) {
    Scenes("*a:1\n一\n");
    ZnNovelMain& m = Novel();
    // The player's own order is read before SetSortOrder changes the order in use.
    const int32_t own = m.m_nDefultSortOrder;
    // An order set before the start holds for that one scene. A caller that wants it raised again
    // has to set it before the next start.
    m.SetSortOrder(20);
    m.StartNovel("a:1");
    EXPECT_EQ(m.GetSortOrder(), 20);
    ReadThrough(m);
    EXPECT_EQ(m.GetSortOrder(), own);
}

TEST_F(ZnNovelMainTest, ReaderTapsTheTextWindowAndTheChoiceButtons) {
    Scenes(
        "*a:1\n【鹿野】どうする？\n@select\n@option 飲む\n@call SetSelectAnswer 1\n@option "
        "飲まない\n"
        "@call SetSelectAnswer 2\n@endselect\nおわり\n");
    ZnNovelMain& m = Novel();
    m.StartNovel("a:1");
    Frames(1);
    Object* ui = m.m_enableObj.Get();
    // Taps as a reader would: finds the object, makes sure it is visible and uncovered, then
    // queues a touch at its centre. The ASSERTs in here leave only this lambda, so the test goes
    // on after a failed tap.
    auto tap = [&](const char* path) {
        Object* o = ui->FindChild(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->IsActiveInHierarchy()) << path;
        // The interface works in layout coordinates and touches in screen coordinates, so the
        // centre is converted for the input but not for the hit test below.
        const Vec2 c =
            worldPtr->GetScreen().LayoutToScreen(worldPtr->GetUi().GetWorldRect(*o).Center());
        // The object that is hit may be the target or something inside it, such as a button's
        // text, so its path has to begin with the target's path. rfind with position 0 gives 0
        // exactly then.
        ASSERT_EQ(worldPtr->GetUi()
                      .HitTest(worldPtr->GetUi().GetWorldRect(*o).Center())
                      ->GetPath()
                      .rfind(o->GetPath(), 0),
                  0u)
            << path << " is covered";
        // Press and release go into separate ticks, so that the interface sees the finger down in
        // one frame and up in the next.
        worldPtr->GetInput().QueueTouch(1, Input::Phase::Began, c);
        worldPtr->Tick();
        worldPtr->GetInput().QueueTouch(1, Input::Phase::Ended, c);
        worldPtr->Tick();
    };
    EXPECT_EQ(ui->FindChild("TextWindow/NamePlate/NameText")->GetComponent<Text>()->GetText(),
              "鹿野");
    tap("TextWindow");
    EXPECT_EQ(m.Engine()->GetState(), VnEngine::STATE::SELECT);
    EXPECT_EQ(ui->FindChild("Choices/Choice1/Text")->GetComponent<Text>()->GetText(), "飲まない");
    // The sheet offers two options, numbered from 0, so the third button stays hidden.
    EXPECT_FALSE(ui->FindChild("Choices/Choice2")->IsActiveSelf());
    // Choice1 is the second option, and its branch runs SetSelectAnswer 2. The scene then goes on
    // behind @endselect without another tap.
    tap("Choices/Choice1");
    EXPECT_EQ(m.GetSelectAnswer(), Answer::SELECT_02);
    EXPECT_EQ(m.Engine()->GetText(), "おわり");
    EXPECT_FALSE(ui->FindChild("Choices")->IsActiveSelf());
}

}  // namespace
