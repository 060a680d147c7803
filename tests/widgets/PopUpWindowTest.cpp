/*
 * Follows a pop-up from its factory through opening, one answer and closing, and checks labels,
 * button layouts and draw order on the way. The step goes from opening to IDLE, where buttons take
 * touches, then to DISP_END when an answer is given, and to DONE once the window has closed. The
 * result is settled by the first answer, and callers wait for IsDone before they read it. Some
 * tests tap through the input system, others call the pop-up's handlers directly to get past the
 * buttons.
 */
#include <gtest/gtest.h>

#include "WidgetTestWorld.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using P = CommonPopUpWindow;

class PopUpWindowTest : public WidgetTestWorld {
  protected:
    // Empty button labels leave the pop-up's defaults in place. The null check is an EXPECT
    // because gtest's ASSERT macros need a function that returns void.
    P* Open(P::BTN_TYPE type, std::string title = "確認", std::string yes = "",
            std::string no = "") {
        P::PopUpData d;
        d.TitleText = std::move(title);
        d.SetumeiText = "アイテムを使用しますか？\n※ターンが進みます。";
        d.btnType = type;
        d.YesBtnText = std::move(yes);
        d.NoBtnText = std::move(no);
        P* p = Util::CreatePopUpWindow(d);
        EXPECT_NE(p, nullptr);
        return p;
    }
    Object* Child(P* p, const char* path) { return p->GetObject().FindChild(path); }
    std::string Label(P* p, const char* path) {
        return Child(p, path)->GetComponent<Text>()->GetText();
    }
    // Opens and waits until the buttons take touches.
    P* OpenReady(P::BTN_TYPE type) {
        P* p = Open(type);
        // Ten frames for the scaling and one more for the step to reach IDLE.
        Frames(11);
        EXPECT_EQ(p->m_step, P::STEP::IDLE);
        return p;
    }
};

TEST_F(PopUpWindowTest, FactoryNamesAndPlacesThePopUp) {
    P* p = Open(P::BTN_TYPE::YES_AND_NO);
    EXPECT_EQ(p->GetObject().GetName(), "PopUpWindow");
    EXPECT_EQ(p->GetObject().GetParent(), top);
    EXPECT_EQ(p->GetObject().GetTransform().localScale, (Vec3{1, 1, 1}));
    EXPECT_EQ(world().Find("GameObjTop/PopUpWindow/Window/YesBtn"), &p->m_YesBtn->GetObject());
    // NO is also the value before any answer, so it means something only after IsDone.
    EXPECT_EQ(p->GetResult(), P::RESULT::NO);
}

TEST_F(PopUpWindowTest, OpensInTenFramesThenAnswersYes) {
    P* p = Open(P::BTN_TYPE::YES_AND_NO);
    EXPECT_EQ(Label(p, "Window/TitleSpace/TitleText"), "確認");
    EXPECT_EQ(Label(p, "Window/YesBtn/Text"), "はい");  // the resource's own labels
    EXPECT_EQ(Label(p, "Window/NoBtn/Text"), "いいえ");
    EXPECT_FALSE(Child(p, "Window/CloseBtn")->IsActiveSelf());
    Frames(10);
    EXPECT_TRUE(p->m_windowScaleDisp->IsFinish());
    Frames(1);
    EXPECT_EQ(p->m_step, P::STEP::IDLE);
    Tap(&p->m_YesBtn->GetObject());
    EXPECT_EQ(p->m_step, P::STEP::DISP_END);
    EXPECT_FALSE(p->IsDone());
    // The answer is taken at the tap, but the window needs 10 more frames to close before the
    // pop-up counts as done.
    EXPECT_EQ(TicksUntil([&] { return p->IsDone(); }), 10);
    EXPECT_EQ(p->GetResult(), P::RESULT::YES);
    EXPECT_FALSE(p->IsClose());
    EXPECT_GE(CountPlays("audio/se/select"), 1);
    // A finished pop-up stays in the world so that its result can be read; whoever opened it
    // destroys it.
    p->DestroyObj();
    Frames(1);
    EXPECT_EQ(world().Find("GameObjTop/PopUpWindow"), nullptr);
}

TEST_F(PopUpWindowTest, TapsWhileOpeningAreNotTaken) {
    P* p = Open(P::BTN_TYPE::YES_AND_NO);
    Frames(3);
    Tap(&p->m_YesBtn->GetObject());
    // A count of 0 shows that the button itself refused the touch, not that the pop-up ignored a
    // click.
    EXPECT_EQ(p->m_YesBtn->GetClickCount(), 0);
    EXPECT_NE(p->m_step, P::STEP::DISP_END);
}

TEST_F(PopUpWindowTest, CloseOnlyShowsOneCentredCloseButtonAnsweringNo) {
    P* p = Open(P::BTN_TYPE::CLOSE_ONLY);
    EXPECT_FALSE(Child(p, "Window/YesBtn")->IsActiveSelf());
    EXPECT_EQ(Label(p, "Window/NoBtn/Text"), "閉じる");
    Frames(11);
    const Rect no = world().GetUi().GetWorldRect(p->m_NoBtn->GetObject());
    const Rect window = world().GetUi().GetWorldRect(*p->m_popupParent);
    // With Yes and Close hidden, the No button serves as the close button and moves to the
    // window's centre line.
    EXPECT_FLOAT_EQ(no.Center().x, window.Center().x);
    Tap(&p->m_NoBtn->GetObject());
    TicksUntil([&] { return p->IsDone(); });
    EXPECT_EQ(p->GetResult(), P::RESULT::NO);
    EXPECT_FALSE(p->IsClose());
}

TEST_F(PopUpWindowTest, GivenLabelsAndAnEmptyTitle) {
    P* p = Open(P::BTN_TYPE::YES_AND_NO, "", "使う", "やめる");
    EXPECT_FALSE(p->m_TitleSpace->IsActiveSelf());
    EXPECT_EQ(Label(p, "Window/YesBtn/Text"), "使う");
    EXPECT_EQ(Label(p, "Window/NoBtn/Text"), "やめる");
    // A given No label wins over the close-only default too.
    P* q = Open(P::BTN_TYPE::CLOSE_ONLY, "確認", "", "わかった");
    EXPECT_EQ(Label(q, "Window/NoBtn/Text"), "わかった");
}

TEST_F(PopUpWindowTest, CloseButtonEndsWithIsCloseAndNo) {
    P* p = Open(P::BTN_TYPE::YES_AND_NO_AND_CLOSE);
    ASSERT_NE(p->m_CloseBtn, nullptr);
    EXPECT_TRUE(p->m_CloseBtn->GetObject().IsActiveSelf());
    Frames(11);
    Tap(&p->m_CloseBtn->GetObject());
    TicksUntil([&] { return p->IsDone(); });
    // The close button and the No button both give NO; IsClose is what tells them apart.
    EXPECT_TRUE(p->IsClose());
    EXPECT_EQ(p->GetResult(), P::RESULT::NO);
}

TEST_F(PopUpWindowTest, TwoTapsInOneFrameGiveOneAnswer) {
    P* p = OpenReady(P::BTN_TYPE::YES_AND_NO);
    const Screen& s = world().GetScreen();
    // Touches are queued in screen coordinates, while GetWorldRect answers in layout units, so the
    // centres are converted.
    const Vec2 yes =
        s.LayoutToScreen(world().GetUi().GetWorldRect(p->m_YesBtn->GetObject()).Center());
    const Vec2 no =
        s.LayoutToScreen(world().GetUi().GetWorldRect(p->m_NoBtn->GetObject()).Center());
    Input& in = world().GetInput();
    // Both fingers go down in one frame and lift in one frame, with Yes queued first. The No
    // button's click count stays 0, so the second tap is dropped before it reaches the pop-up.
    in.QueueTouch(1, Input::Phase::Began, yes);
    in.QueueTouch(2, Input::Phase::Began, no);
    Frames(1);
    in.QueueTouch(1, Input::Phase::Ended, yes);
    in.QueueTouch(2, Input::Phase::Ended, no);
    Frames(1);
    TicksUntil([&] { return p->IsDone(); });
    EXPECT_EQ(p->GetResult(), P::RESULT::YES);
    EXPECT_EQ(p->m_NoBtn->GetClickCount(), 0);
}

TEST_F(PopUpWindowTest, AnAnswerWhileClosingOrAfterChangesNothing) {
    P* p = OpenReady(P::BTN_TYPE::YES_AND_NO_AND_CLOSE);
    // 1 answers Yes. The direct call skips the button, which lets later calls arrive in states
    // where a real tap might not.
    p->OnTouchBtn(1);
    Frames(3);
    p->OnTouchBtn(0);  // a second press reaching the pop-up during its closing
    p->OnTouchCloseBtn();
    // 3 frames have passed and 8 remain, 11 in all; a closing begun again by the calls above would
    // need more than 8 from here.
    EXPECT_EQ(TicksUntil([&] { return p->IsDone(); }), 8);  // the closing was not restarted
    p->OnTouchBtn(0);
    EXPECT_EQ(p->GetResult(), P::RESULT::YES);
    EXPECT_FALSE(p->IsClose());
    EXPECT_EQ(p->m_step, P::STEP::DONE);
}

TEST_F(PopUpWindowTest, SortOrderPutsItAboveOtherCanvases) {
    P* p = OpenReady(P::BTN_TYPE::YES_AND_NO);
    p->SetSortOrder(P::SORT_ORDER_TOP);
    Object* cover = world().CreateObject("Cover");
    // The cover fills the screen and is created after the pop-up, so without a higher sort order
    // on the pop-up it could take the hit at the Yes button.
    cover->AddComponent<Canvas>()->m_sortOrder = 15;
    cover->AddComponent<RectTransform>()->SetStretch();
    cover->AddComponent<Image>();
    const Vec2 c = world().GetUi().GetWorldRect(p->m_YesBtn->GetObject()).Center();
    EXPECT_EQ(world().GetUi().HitTest(c), &p->m_YesBtn->GetObject());
}
}  // namespace
