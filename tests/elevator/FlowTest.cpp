// Whole action flows across the phone, the dispatcher and the driver: a number dialled on the
// phone becomes a call and a spent turn, the sister's call of the mother's death runs on into its
// second scene, and a talk with Shikano from the cabin goes without a fade.
#include "ElMainProcWorld.h"
#include "phone/ActionListProc.h"
#include "phone/CommonActionSoloWindow.h"
#include "platform/engine/Ui.h"
#include "widgets/CommonBlackMask.h"

namespace {

using SS = SumahoCanvasProc::STATUS;
using SP = SumahoCanvasProc::STEP;

// AfterFirstCall comes before Restart, so the tests begin from a restart made in that state. A
// test that sets further flags restarts once more, as the last one does.
class FlowTest : public ElMainProcWorld {
  protected:
    void SetUp() override {
        ElMainProcWorld::SetUp();
        AfterFirstCall();
        Restart();
    }
};

TEST_F(FlowTest, ANumberDialledOnThePhoneBecomesACallAndEndsTheTurnWithThePhoneDown) {
    const int turn = Game().GetNowTurn();
    Phone().OnTouchOpenButton(true);
    // TicksUntil gives the number of ticks it took, so a result above zero means that the phone
    // got there after some waiting.
    ASSERT_GT(TicksUntil([this] { return Phone().IsIdle(); }), 0);
    Phone().SelectActionBtn();
    ASSERT_EQ(Phone().m_step, SP::ACTION_WAIT);
    ActionListProc* list = Phone().m_ActionListProc.Get();
    ASSERT_NE(list, nullptr);
    // The pointer taken above is compared after the second tap; a new list would have another
    // address.
    Phone().SelectActionBtn();  // a second tap opens no second list
    EXPECT_EQ(Phone().m_ActionListProc.Get(), list);
    // The dialer's answer, as the keypad leaves it.
    list->m_result = ActionListProc::RESULT::DAYAL;
    list->m_DayalNumberText = "119";
    list->m_charaKind = CharaDefine::CHARA_KIND::NUM;
    // No tick runs between these four writes, so the phone finds the result, number and kind
    // complete when it sees the list done.
    list->m_isDone = true;
    Tick();
    ASSERT_EQ(Phone().m_step, SP::DENWA_NUMBER_DISP_WAIT);
    EXPECT_EQ(Phone().m_DayalText->GetText(), "119");
    EXPECT_TRUE(Phone().m_DayalText->GetObject().IsActiveSelf());
    // The number travels from the list to the phone's display and on to the dispatcher, where the
    // call begins. The phone then waits in its own step for the outcome.
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::DENWA_CALL_SE_WAIT; }, 30), 0);
    EXPECT_EQ(Mgr().m_DenwaCallNumberText, "119");
    EXPECT_EQ(Phone().m_step, SP::DENWA_ACITON_WAIT);
    ASSERT_GT(TicksUntil([&] { return Game().GetNowTurn() != turn; }), 0);
    EXPECT_EQ(Phone().m_status, SS::d3D_INPUT) << "the outcome puts the phone down";
    UntilSettled();
    EXPECT_TRUE(Phone().IsIdle());
}

TEST_F(FlowTest, TheMothersDeathCallRunsOnIntoItsSecondSceneAndLeavesShikanoWaiting) {
    const int turn = Game().GetNowTurn();
    Mgr().SetAction(K::MOTHER_DEATH_CALL);
    Tick();
    ASSERT_EQ(Mgr().m_step, MS::TYAKUSIN_START_WAIT);
    // Exactly 20 ticks pass before the dispatcher waits for an answer, so a change to this delay
    // fails here.
    EXPECT_EQ(TicksUntil([this] { return Mgr().m_step == MS::TYAKUSIN_OUTOU_WAIT; }), 20);
    EXPECT_EQ(Phone().m_step, SP::TYAKUSHIN_DISP_WAIT);
    ASSERT_GT(TicksUntil([this] { return Phone().m_step == SP::OUTOU_WAIT; }, 30), 0);
    // Without a touch, 30 more ticks must change nothing.
    Ticks(30);
    EXPECT_EQ(Mgr().m_step, MS::TYAKUSIN_OUTOU_WAIT) << "the call waits for an answer";
    Phone().OnTouchOutouBtn();
    // The flag is raised while the dispatcher is still in its novel step, so the loop stops in the
    // middle of the flow and the second scene can be seen playing.
    ASSERT_GT(TicksUntil([this] { return Game().IsEventFlag(F::MOTHER_DEATH_WAIT_SHIKANO); }), 0);
    EXPECT_EQ(Mgr().m_step, MS::ZN_NOVEL_WAIT) << "the second scene plays on";
    EXPECT_EQ(Mgr().m_tyakusinKind, ElActionManager::TYAKUSIN_KIND::NONE);
    UntilSettled();
    EXPECT_EQ(Game().GetNowTurn(), turn) << "an incoming call costs no turn";
    EXPECT_EQ(SumahoCanvasProc::GetOpenLockLine(), 8) << "Shikano must be answered first";
}

TEST_F(FlowTest, TalkingToShikanoFromTheCabinSkipsTheFadeAndSpendsTheTurn) {
    // The flags are set before the restart, and the arrows are checked after it: Shikano's is
    // there and the door's is not.
    Flags({F::SHIKANO_KAIWA_SYOKAI, F::SHIKANO_KAIWA_2});
    Restart();
    ASSERT_TRUE(Arrow(A::SHIKANO));
    EXPECT_FALSE(Arrow(A::ELEVATOR_DOOR)) << "the door is Shikano's place once she is met";
    const int turn = Game().GetNowTurn();
    Touch(A::SHIKANO);
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::SOLO_ACTION_WAIT; }), 0);
    ASSERT_TRUE(Mgr().m_actionSoloWindow);
    Ticks(15);
    // Choice 1 in the window leads on to the talk.
    Mgr().m_actionSoloWindow->OnTouch(1);
    ASSERT_GT(TicksUntil([this] { return Mgr().m_step == MS::KAIWA_ACTION_WAIT; }), 0);
    EXPECT_FALSE(Mgr().m_blackMask) << "no fade: the player already stands at the door";
    Tick();
    // One tick is enough to reach sub-step 2, which leaves no time for a fade.
    EXPECT_EQ(Mgr().m_nSubStep, 2);
    ASSERT_GT(TicksUntil([&] { return Game().GetNowTurn() != turn; }), 0);
}

}  // namespace
