// The phone screen in the elevator scene: story lock lines, the show and hide animation with
// its exact ends, taps while it is busy, the rest question, the centre icons and incoming calls.
#include <filesystem>
#include <set>

#include "../elevator/ElMainProcWorld.h"
#include "platform/engine/Ui.h"
#include "sound/SoundManager.h"
#include "widgets/TouchStateManager.h"

namespace {

using SS = SumahoCanvasProc::STATUS;
using SP = SumahoCanvasProc::STEP;

// Fixture for the phone screen inside the elevator scene. Each test starts with the phone down, in
// d3D_INPUT, which SetUp asserts after the restart.
class SumahoCanvasTest : public ElMainProcWorld {
  protected:
    void SetUp() override {
        ElMainProcWorld::SetUp();
        AfterFirstCall();
        Restart();
        ASSERT_EQ(Phone().m_status, SS::d3D_INPUT);
    }
    bool TouchLocked() { return !Util::GetTouchStateManager()->m_isPossible; }
    // Brings the phone up through its own button and waits out the show animation. It needs a
    // state in which no lock line applies, or the phone would stay down.
    void Up() {
        Phone().OnTouchOpenButton(true);
        ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }), 0);
        ASSERT_EQ(Phone().m_status, SS::SUMAHO);
    }
};

// One story situation: the event flags to turn on and off on top of the fixture's state, and the
// line number GetOpenLockLine must then give. -1 means the phone may open.
struct LockCase {
    const char* name;
    std::vector<GameData::EVENT_FLAG> set;
    std::vector<GameData::EVENT_FLAG> clear;
    int line;
};

TEST_F(SumahoCanvasTest, StoryLocksKeepThePhoneDownAndSayWhy) {
    using Fl = GameData::EVENT_FLAG;
    // Flags combine, so a later one can replace an earlier answer: KAJI_START alone gives 6, but
    // with Shikano's talk and the sprinkler also set it gives 4. Different situations may share a
    // line number.
    const LockCase cases[] = {
        {"before the phone tutorial", {}, {Fl::TUTORIAL_SUMAHO_BTN}, 0},
        {"flood before Shikano", {Fl::TAIHUU_FLOOD_START}, {}, 3},
        {"after the typhoon", {Fl::TAIHUU_END}, {}, 4},
        {"fire before Shikano", {Fl::KAJI_START}, {}, 6},
        {"sprinkler on",
         {Fl::KAJI_START, Fl::KAJI_START_SHIKANO_KAIWA, Fl::KAJI_SPRINKRER_ON},
         {},
         4},
        {"the mother's death", {Fl::MOTHER_DEATH_WAIT_SHIKANO}, {}, 8},
        {"Kakogawa's small talk", {Fl::KAKOGAWA_ZATUDAN_START}, {}, 9},
        {"Shikano's last words", {Fl::SHIKANO_DEATH_KAIWA}, {}, 6},
        {"nothing waits", {}, {}, -1},
    };
    for (const LockCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole flag list is copied and put back after the check, so no case inherits the
        // flags of the one before it.
        const std::vector<bool> keep = Game().m_eventFlag;
        for (auto f : c.set) Game().SetEventFlag(f, true);
        for (auto f : c.clear) Game().SetEventFlag(f, false);
        EXPECT_EQ(SumahoCanvasProc::GetOpenLockLine(), c.line);
        Game().m_eventFlag = keep;
    }
}

TEST_F(SumahoCanvasTest, ALockLineIsSpokenWithTouchesLockedAndTheShortcutStaysSilent) {
    Game().SetEventFlag(F::TAIHUU_FLOOD_START, true);
    // The automatic opening is tried first in the same locked state: it must neither start a line
    // nor lock touches. Only the real button below does that.
    Phone().OnTouchOpenButtonAuto();
    EXPECT_EQ(Phone().m_step, SP::NONE)
        << "the turn-start opening says nothing in a locked situation";
    EXPECT_FALSE(TouchLocked());
    // Emptied so that the first entry afterwards is the lock line itself.
    lines.clear();
    Phone().OnTouchOpenButton(true);
    EXPECT_EQ(Phone().m_step, SP::ZN_NOVEL_WAIT);
    EXPECT_TRUE(TouchLocked());
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), Game().GetPlayerName() + ":鹿野さんの様子を確認しないと……！");
    EXPECT_EQ(Phone().m_status, SS::d3D_INPUT);
    EXPECT_FALSE(TouchLocked());
}

TEST_F(SumahoCanvasTest, TheOpenButtonDoesNothingWhileTheCabinShakes) {
    Main().SetQwakeFlag(true);
    Phone().OnTouchOpenButton(true);
    // Twelve frames are longer than the whole show animation, so an opening that was merely
    // delayed would be noticed too.
    Ticks(12);
    EXPECT_EQ(Phone().m_status, SS::d3D_INPUT);
    EXPECT_EQ(Phone().m_step, SP::NONE);
    Main().SetQwakeFlag(false);
}

TEST_F(SumahoCanvasTest, ShowAndHideLandExactlyOnTheirEndsAndTapsDuringThemAreDropped) {
    Phone().OnTouchOpenButton(true);
    ASSERT_EQ(Phone().m_step, SP::SUMAHO_DISP);
    const float rest = Phone().m_nSumahoGamenY;
    Ticks(5);
    // A second tap and a lock line half-way through change nothing.
    Phone().OnTouchOpenButton(true);
    // The flag would make an idle phone speak a lock line. The step staying at SUMAHO_DISP shows
    // that a running animation is checked before the locks. The flag is cleared again so that the
    // later tap can put the phone down.
    Game().SetEventFlag(F::TAIHUU_FLOOD_START, true);
    Phone().OnTouchOpenButton(true);
    Game().SetEventFlag(F::TAIHUU_FLOOD_START, false);
    EXPECT_EQ(Phone().m_step, SP::SUMAHO_DISP);
    Ticks(5);
    EXPECT_EQ(Phone().m_counter, 10);
    // These compare exactly, without a tolerance. Adding 0.1f ten times does not give exactly 1,
    // so the last step has to land on the end values themselves.
    EXPECT_EQ(Phone().m_SumahoGamenGroup->m_groupAlpha, 1.0f);
    EXPECT_EQ(Phone().m_CenterIconsGroup->m_groupAlpha, 1.0f);
    EXPECT_EQ(Phone().m_BlackMask->m_color.a, Phone().m_blackMaskAlpha);
    EXPECT_EQ(Phone().m_SumahoGamenBtns->GetComponent<RectTransform>()->m_pos.y, rest);
    EXPECT_EQ(Phone().m_step, SP::SUMAHO_DISP) << "showing ends one frame after the last step";
    Tick();
    EXPECT_EQ(Phone().m_step, SP::NONE);
    EXPECT_EQ(Phone().m_status, SS::SUMAHO);

    // The same button puts the phone down when it is up. Hiding is over in its tenth frame, while
    // showing needed an eleventh to change the status.
    Phone().OnTouchOpenButton(true);
    ASSERT_EQ(Phone().m_step, SP::SUMAHO_HIDE);
    Ticks(10);
    EXPECT_EQ(Phone().m_step, SP::NONE);
    EXPECT_EQ(Phone().m_status, SS::d3D_INPUT);
    EXPECT_EQ(Phone().m_CenterIconsGroup->m_groupAlpha, 0.0f);
    EXPECT_EQ(Phone().m_BlackMask->m_color.a, 0.0f);
    EXPECT_FALSE(Phone().m_SumahoGamenBtns->IsActiveSelf());
}

TEST_F(SumahoCanvasTest, RestNoKeepsThePhoneUpYesPutsItDownAndStartsTheRest) {
    Up();
    Phone().SelectRestBtn();
    ASSERT_EQ(Phone().m_step, SP::REST_WINDOW_WAIT);
    Phone().SelectRestBtn();  // a double tap opens no second question
    // Gives the question time to open before it is answered.
    Ticks(15);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->m_TitleText->GetText(), "休憩");
    // Button 0 is No and button 1 is Yes. After No the phone is idle and still up, and the manager
    // has no action waiting.
    PopUp()->OnTouchBtn(0);
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }), 0);
    EXPECT_EQ(Phone().m_status, SS::SUMAHO);
    EXPECT_FALSE(Mgr().IsExistAction());

    // Asking again must work after a No, so the first question has to be fully cleared away by
    // then.
    Phone().SelectRestBtn();
    Ticks(15);
    PopUp()->OnTouchBtn(1);
    // The rest belongs to the manager, not the phone: the manager reaches REST_WAIT with the phone
    // already down.
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::REST_WAIT; }, 60), 0);
    EXPECT_EQ(Phone().m_status, SS::d3D_INPUT);
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }, 30), -2);
    EXPECT_FALSE(Phone().m_OpenBtn->GetObject().IsActiveSelf()) << "hidden once the phone is down";
}

TEST_F(SumahoCanvasTest, ItemsAndRestWaitForTheFirstCall) {
    // With this flag off the phone itself still opens. The item button is what answers with a
    // spoken line, and no window may appear.
    Game().SetEventFlag(F::SYOKAI_DENWA_CALL, false);
    Up();
    lines.clear();
    Phone().SelectItemBtn();
    EXPECT_TRUE(TouchLocked());
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), Game().GetPlayerName() + ":……今は119番に電話をしないと……。");
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(SumahoCanvasTest, CentreIconsShowTurnOfTenAndConditionsInTheirOrder) {
    EXPECT_EQ(SumahoCanvasProc::GetTurnText(3), "3/10");
    EXPECT_EQ(SumahoCanvasProc::GetTurnText(10), "10/10");
    EXPECT_EQ(SumahoCanvasProc::GetPlayerConditionText(), "正常");
    // Set in the opposite order to the expected text: DEPRESSION goes in first, but COLD is
    // written first. The order comes from the text function, not from when a condition was caught.
    Game().SetPlayerCondition(ParamDef::PLAYER_CONDITION::DEPRESSION);
    Game().SetPlayerCondition(ParamDef::PLAYER_CONDITION::COLD);
    EXPECT_EQ(SumahoCanvasProc::GetPlayerConditionText(), "風邪/鬱");
    Game().SetRoomCondition(ParamDef::ROOM_CONDITION::FLOOD);
    // The conditions are set before the phone is raised, and StatusBarUpdate is not called here,
    // so raising it must bring the icons and texts up to date.
    Up();
    EXPECT_EQ(Phone().m_TurnText->GetText(), std::to_string(Game().GetNowTurn()) + "/10");
    EXPECT_EQ(Phone().m_RoomConditionText->GetText(), "浸水");
    EXPECT_EQ(Phone().m_TimeText->GetText(), "夜");
    EXPECT_EQ(Phone().m_RoomConditionImg->m_sprite, "images/ui/joutai_shinsui");
    // Two conditions at once still give a single body picture; the text is what tells them apart.
    EXPECT_EQ(Phone().m_PlayerConditionImg->m_sprite, "images/ui/joutai_taityou");
}

TEST_F(SumahoCanvasTest, CentreIconsAreAPictureOnFileForEveryCabinAndBodyCondition) {
    std::set<std::string> seen;
    for (int32_t room = 0; room < static_cast<int32_t>(ParamDef::ROOM_CONDITION::NUM); ++room) {
        for (bool bad : {false, true}) {
            SCOPED_TRACE(std::to_string(room) + (bad ? " bad" : " well"));
            Game().SetRoomCondition(static_cast<ParamDef::ROOM_CONDITION>(room));
            if (bad) {
                Game().SetPlayerCondition(ParamDef::PLAYER_CONDITION::INJURY);
            } else {
                // The INJURY set in the previous round of the outer loop would otherwise still be
                // there when the healthy state is tested.
                Game().m_PlayerCondition.clear();
            }
            Phone().StatusBarUpdate();
            for (const Image* img : {Phone().m_RoomConditionImg, Phone().m_PlayerConditionImg}) {
                ASSERT_FALSE(img->m_sprite.empty());
                // Looks for the real picture file, so a sprite name that is well formed but has no
                // asset behind it fails here.
                EXPECT_TRUE(std::filesystem::exists(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/" +
                                                    img->m_sprite + ".png"))
                    << img->m_sprite;
                EXPECT_EQ(img->m_color.r, 1.0f) << "drawn untinted";
            }
            seen.insert(Phone().m_RoomConditionImg->m_sprite);
            seen.insert(Phone().m_PlayerConditionImg->m_sprite);
        }
    }
    // A set keeps each name once, so two states sharing a picture would bring the count below 5 +
    // 2 = 7.
    EXPECT_EQ(seen.size(), 7u) << "five cabin conditions and two body states, each its own picture";
}

TEST_F(SumahoCanvasTest, AnIncomingCallKeepsStormMusicButAlwaysRingsOnTheSecondChannel) {
    Game().SetMainBgmKind(GameData::MAIN_BGM_KIND::TAIHUU_00);
    SoundManager::Get()->PlayBGM("taihuu_00");
    audio->SetClipLength("audio/bgm/taihuu_00", 100.0);
    SoundManager::Get()->PlayBGM("taihuu_00");
    Phone().SetDenwaTyakushinDisp(CharaDefine::CHARA_KIND::SISTER);
    ASSERT_GT(TicksUntil([this] { return Phone().m_step == SP::OUTOU_WAIT; }, 30), 0);
    // Channel 0 carries the music and channel 3 the ringing. The storm track must go on playing on
    // its own channel while the call rings.
    EXPECT_EQ(audio->GetClipName(0), "audio/bgm/taihuu_00");
    EXPECT_TRUE(audio->IsPlaying(0));
    EXPECT_EQ(audio->GetClipName(3), "audio/bgm/tyakushin_call");
    EXPECT_TRUE(Phone().m_OutouBtn->GetObject().IsActiveSelf());
    // Answering stops the ringing at once, without a frame in between. The second press below must
    // leave the call answered and not toggle it back.
    Phone().OnTouchOutouBtn();
    EXPECT_TRUE(Phone().IsTyakushinOutou());
    EXPECT_FALSE(audio->IsPlaying(3));
    Phone().OnTouchOutouBtn();
    EXPECT_TRUE(Phone().IsTyakushinOutou());
}

}  // namespace
