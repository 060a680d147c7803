/*
 * Follows the explanation balloon and the black title through their fades, frame by frame. A
 * balloon is made directly through Util or by pressing an icon, which picks the text, places the
 * balloon near the finger and keeps a Ref to it; the release makes it fade away. The title walks
 * through a series of steps until IsDone. A balloon may destroy itself, so a raw pointer to it
 * must not be used past that moment.
 */
#include <gtest/gtest.h>

#include "WidgetTestWorld.h"
#include "definitions/WordStrings.h"
#include "util/Util.h"
#include "widgets/CommonBlackLargeTitleCanvas.h"
#include "widgets/CommonBlackTextWindow.h"
#include "widgets/CommonImgAlphaDisp.h"
#include "widgets/CommonWindowScaleDisp.h"
#include "widgets/IconBlackWindowSetumeiProc.h"

namespace {
using Icon = IconBlackWindowSetumeiProc;

class BalloonTest : public WidgetTestWorld {
  protected:
    // Counts living balloons among the direct children of top; one that is destroyed but still
    // listed as a child is left out.
    size_t Balloons() {
        size_t n = 0;
        for (size_t i = 0; i < top->GetChildCount(); ++i) {
            const Object* o = top->GetChild(i);
            n += o->IsAlive() && o->GetName() == "BlackTextWindow" ? 1 : 0;
        }
        return n;
    }
    Icon* MakeIcons() {
        Object* o = world().CreateObject("Icons", top);
        o->AddComponent<RectTransform>()->SetStretch();
        return o->AddComponent<Icon>();
    }
    // Tests give layout coordinates, while the queue takes screen ones. The frame lets the input
    // take in the touch before an icon is pressed, and the finger stays down because no end is
    // queued.
    void FingerAt(Vec2 layout) {
        world().GetInput().QueueTouch(1, Input::Phase::Began,
                                      world().GetScreen().LayoutToScreen(layout));
        Frames(1);
    }
};

TEST_F(BalloonTest, BalloonFadesInWithoutScalingAndWaitsForItsFadeInBeforeFadingOut) {
    CommonBlackTextWindow* w = Util::CreateBlackTextWindow("説明", 40, -120, false);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->GetObject().GetName(), "BlackTextWindow");
    EXPECT_EQ(w->m_ObjParent->GetTransform().localPosition, (Vec3{40, -120, 0}));
    EXPECT_EQ(w->m_Text->GetText(), "説明");
    Frames(4);
    w->DispEnd();  // still fading in
    Frames(5);
    // The fade-in lasts 10 frames. The end asked for at frame 4 is only noted, alpha climbs on by
    // 0.1 a frame to 0.9 at frame 9, and frame 10 completes it and moves to DISP_END.
    EXPECT_EQ(w->m_step, CommonBlackTextWindow::STEP::RESERVE_DISP_END);
    EXPECT_NEAR(w->m_scaleDisp->GetAlpha(), 0.9f, 1e-6);  // the fade-in goes on
    Frames(1);
    EXPECT_EQ(w->m_step, CommonBlackTextWindow::STEP::DISP_END);
    EXPECT_FLOAT_EQ(w->m_scaleDisp->GetAlpha(), 1.0f);
    EXPECT_EQ(TicksUntil([&] { return w->IsDone(); }), 10);
    EXPECT_EQ(w->GetObject().GetTransform().localScale, (Vec3{1, 1, 1}));
    EXPECT_TRUE(w->GetObject().IsAlive());  // kept: it was made without isDelete
}

TEST_F(BalloonTest, BalloonMadeToDeleteItselfIsGoneAfterItsFadeOut) {
    CommonBlackTextWindow* w = Util::CreateBlackTextWindow("説明", 0, 0, true);
    // Taken while the balloon lives. Once it has deleted itself, w dangles, so the wait below asks
    // the Ref.
    const Ref<CommonBlackTextWindow> ref = w->GetRefAs<CommonBlackTextWindow>();
    // One frame more than the fade-in needs, so the end is not held back.
    Frames(11);
    w->DispEnd();
    TicksUntil([&] { return !ref; });
    EXPECT_EQ(Balloons(), 0u);
}

// Finger and balloon are both measured from the centre of the screen, with y growing downwards.
struct PlaceCase {
    int icon;
    Vec2 finger;
    Vec2 balloon;
};
class BalloonPlaceTest : public ::testing::TestWithParam<PlaceCase> {};
TEST_P(BalloonPlaceTest, BalloonSitsBesideTheFingerAndStaysOnScreen) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(Icon::GetBalloonPosition(c.icon, c.finger), c.balloon);
}
// The icons form rows of three. Icons 0 to 5 put the balloon 200 below the finger, 6 to 8 put it
// 200 above. The left column keeps x at -130 or more, the right at 130 or less, and the middle
// follows the finger: icon 8 at (300, -300) gives (130, -500). Numbers outside 0 to 8 give the
// centre.
INSTANTIATE_TEST_SUITE_P(Grid, BalloonPlaceTest,
                         ::testing::Values(PlaceCase{0, {-300, -500}, {-130, -300}},
                                           PlaceCase{3, {-100, -400}, {-100, -200}},
                                           PlaceCase{1, {-300, -500}, {-300, -300}},
                                           PlaceCase{4, {250, -400}, {250, -200}},
                                           PlaceCase{2, {300, -500}, {130, -300}},
                                           PlaceCase{5, {100, -400}, {100, -200}},
                                           PlaceCase{6, {-300, -300}, {-130, -500}},
                                           PlaceCase{7, {10, -300}, {10, -500}},
                                           PlaceCase{8, {300, -300}, {130, -500}},
                                           PlaceCase{9, {300, -300}, {0, 0}},
                                           PlaceCase{-1, {300, -300}, {0, 0}}));

TEST_F(BalloonTest, PressShowsTheIconsTextAndReleaseFadesItAway) {
    Icon* icons = MakeIcons();
    // The touch must come first, because PointerDown is given an icon number but no position. The
    // layout's centre is (360, 640), so (60, 140) becomes (-300, -500).
    FingerAt({60, 140});
    icons->PointerDown(static_cast<int32_t>(Icon::ICON_TYPE::LIFE));
    CommonBlackTextWindow* w = icons->m_window.Get();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_Text->GetText(), WordStrings::GetIconBlackWindowText(Icon::ICON_TYPE::LIFE));
    // Finger at (-300, -500) from the centre: clamped to -130, and 200 below it.
    EXPECT_EQ(w->m_ObjParent->GetTransform().localPosition, (Vec3{-130, -300, 0}));
    icons->PointerUp(0);
    TicksUntil([&] { return !icons->m_window; });
    EXPECT_EQ(Balloons(), 0u);
    // The balloon destroyed itself; the kept handle must not reach it.
    icons->PointerUp(0);
    icons->PointerDown(1);
    EXPECT_EQ(Balloons(), 1u);
}

TEST_F(BalloonTest, SecondPressReplacesTheBalloonAtOnce) {
    Icon* icons = MakeIcons();
    icons->PointerDown(0);
    Frames(3);
    // Copied first, because the second press puts the new balloon into m_window.
    const Ref<CommonBlackTextWindow> first = icons->m_window;
    icons->PointerDown(4);
    // No frame has run since the press, so the first balloon went without a fade-out.
    EXPECT_FALSE(first);
    EXPECT_EQ(Balloons(), 1u);
    EXPECT_EQ(icons->m_window->m_Text->GetText(),
              WordStrings::GetIconBlackWindowText(Icon::ICON_TYPE::SPIRIT));
}

TEST_F(BalloonTest, DisabledIconsShowNothingAndLastRenderGoesOnTop) {
    Icon* icons = MakeIcons();
    icons->Enable(false);
    icons->PointerDown(0);
    EXPECT_EQ(Balloons(), 0u);
    icons->Enable(true);
    // Set before the press, and the balloon made by that press then carries sort order 13 on its
    // canvas.
    icons->SetSortLastRender();
    icons->PointerDown(12);  // not an icon: an empty balloon in the middle
    ASSERT_TRUE(icons->m_window);
    EXPECT_EQ(icons->m_window->m_Text->GetText(), "");
    EXPECT_EQ(icons->m_window->GetObject().GetComponent<Canvas>()->m_sortOrder, 13);
}

class LargeTitleTest : public WidgetTestWorld {
  protected:
    // Counts frames from the moment of the call, so it can measure the whole sequence or just the
    // rest of it.
    int RunToDone(CommonBlackLargeTitleCanvas* t) {
        return TicksUntil([&] { return t->IsDone(); });
    }
};

TEST_F(LargeTitleTest, WithTheMaskTheSequenceTakesItsFrames) {
    auto* t = Util::CreateBlackLargeTitle("一日目", 0, true);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetObject().GetName(), "CommonBlackLargeTitleCanvas");
    EXPECT_EQ(t->m_text->GetText(), "一日目");
    // The mask step is entered on creation, before a frame has run.
    EXPECT_EQ(t->m_step, CommonBlackLargeTitleCanvas::STEP::BLACKMASK_START);
    // mask 60 + 1, pause 60, text in 60 + 1, shown 1, text out 60 + 1, pause 60, mask 60 + 1,
    // pause 60
    EXPECT_EQ(RunToDone(t), 422);
}

TEST_F(LargeTitleTest, ShowTimeZeroStillPassesThroughItsStepInOneFrame) {
    // The three titles run side by side in the same frames, so their end frames can be compared
    // directly.
    auto* zero = Util::CreateBlackLargeTitle("A", 0, false);
    auto* one = Util::CreateBlackLargeTitle("B", 1, false);
    auto* thirty = Util::CreateBlackLargeTitle("C", 30, false);
    EXPECT_FALSE(zero->m_BlackMask->IsActiveSelf());
    // -1 marks a title that is not done yet, and testing for it keeps the first finishing frame
    // from being overwritten.
    int zeroAt = -1, oneAt = -1, thirtyAt = -1;
    for (int i = 1; i <= 400; ++i) {
        Frames(1);
        if (zeroAt < 0 && zero->IsDone()) zeroAt = i;
        if (oneAt < 0 && one->IsDone()) oneAt = i;
        if (thirtyAt < 0 && thirty->IsDone()) thirtyAt = i;
    }
    EXPECT_EQ(zeroAt, 182);
    EXPECT_EQ(oneAt, zeroAt);
    // A show time of 0 costs one frame, just as 1 does, so 30 ends 29 frames later, at 182 + 29 =
    // 211.
    EXPECT_EQ(thirtyAt, zeroAt + 29);
}

TEST_F(LargeTitleTest, WithoutTheMaskItEndsSixtyFramesAfterTheTextIsGone) {
    auto* t = Util::CreateBlackLargeTitle("終", 10, false);
    t->SetFontSize(30);
    EXPECT_FLOAT_EQ(t->m_text->m_fontSize, 30.0f);
    // Stops on the frame that enters WAIT_03, so the 60 below covers that pause and none of the
    // fade-out.
    TicksUntil([&] { return t->m_step == CommonBlackLargeTitleCanvas::STEP::WAIT_03; });
    EXPECT_FLOAT_EQ(t->m_text->m_color.a, 0.0f);
    EXPECT_EQ(RunToDone(t), 60);
}
}  // namespace
