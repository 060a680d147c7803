/*
 * Checks the widgets that depend on the screen's shape or on a finger held down: the touch lock,
 * safe-area insets, camera size, the status bar mask and the long press. Tests set the screen or
 * queue touches first, then run frames so that the components can react, and read the results from
 * the widgets or from the shared TmpData. The inset and camera formulas are also called directly
 * as static functions, with no component involved.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestWorld.h"
#include "data/TmpData.h"
#include "util/Util.h"
#include "widgets/BlackStatusBarMask.h"
#include "widgets/CameraStableRatio.h"
#include "widgets/SafeAreaCanvas.h"
#include "widgets/SafeAreaMoveBottom.h"
#include "widgets/SafeAreaMoveTop.h"
#include "widgets/TouchStateManager.h"
#include "widgets/UGuiLongPress.h"

namespace {
class ScreenAndTouchTest : public WidgetTestWorld {};

TEST_F(ScreenAndTouchTest, TouchLockHidesAFingerThatIsOnTheScreen) {
    TouchStateManager* t = Util::GetTouchStateManager();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->IsPossible());
    world().GetInput().QueueTouch(3, Input::Phase::Began, {100, 200});
    Frames(1);
    auto s = t->getTouch();
    EXPECT_TRUE(s._touch_flag);
    EXPECT_EQ(s._touch_position, (Vec2{100, 200}));
    EXPECT_EQ(s._touch_phase, Input::Phase::Began);
    t->m_isPossible = false;  // screens lock by writing the switch
    // The lock works at once, with no frame in between, because getTouch looks at the switch when
    // it is called.
    EXPECT_FALSE(t->getTouch()._touch_flag);
    Frames(1);
    // A refresh during the lock must not bring the finger back.
    t->RefreshTouchState();
    EXPECT_FALSE(t->getTouch()._touch_flag);
    t->Enable(true);
    Frames(1);
    EXPECT_TRUE(t->getTouch()._touch_flag);
    // The finger never left the screen, so after unlocking it is reported as resting and not as a
    // new press.
    EXPECT_EQ(t->getTouch()._touch_phase, Input::Phase::Stationary);
    world().GetInput().QueueTouch(3, Input::Phase::Ended, {100, 200});
    // Two frames, so that the one that delivers the lift itself has passed.
    Frames(2);
    EXPECT_FALSE(t->getTouch()._touch_flag);
}

TEST_F(ScreenAndTouchTest, OneTouchStateSurvivesScenesAndCopiesInScenesAreDropped) {
    TouchStateManager* t = Util::GetTouchStateManager();
    EXPECT_EQ(Util::GetTouchStateManager(), t);
    // This scene brings its own copy. Afterwards one tagged object is left and it is still the
    // same pointer, so the newcomer gives way and not the persistent one.
    world().RegisterScene("with_copy", [](World& w) { w.Instantiate("prefab/TouchStateManager"); });
    world().LoadScene("with_copy");
    Frames(1);
    EXPECT_EQ(world().FindAllWithTag("TouchStateManager").size(), 1u);
    EXPECT_EQ(Util::GetTouchStateManager(), t);
    EXPECT_TRUE(t->GetObject().IsPersistent());
}

TEST_F(ScreenAndTouchTest, FullSafeAreaGivesNoInsetsAndBarsStayPut) {
    Object* canvas = world().CreateObject("Canvas", top);
    canvas->AddComponent<SafeAreaCanvas>();
    Object* bar = world().CreateObject("TopBar", canvas);
    bar->AddComponent<SafeAreaMoveTop>();
    Object* low = world().CreateObject("BottomBar", canvas);
    low->AddComponent<SafeAreaMoveBottom>();
    Frames(1);
    EXPECT_FLOAT_EQ(Util::GetTmpData()->GetTopSafeArea(), 0.0f);
    EXPECT_FLOAT_EQ(Util::GetTmpData()->GetBottomSafeArea(), 0.0f);
    EXPECT_EQ(bar->GetTransform().localPosition, (Vec3{0, 0, 0}));
    EXPECT_EQ(low->GetTransform().localPosition, (Vec3{0, 0, 0}));
}

TEST_F(ScreenAndTouchTest, BarsMoveOutOfTheNotchAndTheHomeIndicator) {
    Screen& s = world().GetScreen();
    s.SetSize(1440, 2560);  // exactly the layout's shape, at scale 2
    // The rectangle is x, y, width, height with y counted from the top. That leaves 120 px above
    // and 68 px below, which at scale 2 are 60 and 34 layout units.
    s.SetSafeArea({0, 120, 1440, 2560 - 120 - 68});
    Object* canvas = world().CreateObject("Canvas", top);
    canvas->AddComponent<SafeAreaCanvas>();
    Object* bar = world().CreateObject("TopBar", canvas);
    bar->AddComponent<SafeAreaMoveTop>();
    Object* low = world().CreateObject("BottomBar", canvas);
    low->AddComponent<SafeAreaMoveBottom>();
    Frames(1);
    EXPECT_FLOAT_EQ(Util::GetTmpData()->GetTopSafeArea(), 60.0f);
    EXPECT_FLOAT_EQ(Util::GetTmpData()->GetBottomSafeArea(), 34.0f);
    EXPECT_FLOAT_EQ(bar->GetTransform().localPosition.y, 60.0f);   // down
    EXPECT_FLOAT_EQ(low->GetTransform().localPosition.y, -34.0f);  // up
}

TEST_F(ScreenAndTouchTest, ANotchInsideTheLetterboxCostsNothing) {
    Screen& s = world().GetScreen();
    s.SetSize(1080, 2340);  // the 720 x 1280 area at scale 1.5 leaves 210 px above and below
    // 1280 x 1.5 = 1920, and (2340 - 1920) / 2 = 210. The 100 px at the top lie within that band
    // and cost nothing; at the bottom 300 - 210 = 90 px reach into the layout, and 90 / 1.5 = 60
    // units.
    s.SetSafeArea({0, 100, 1080, 2340 - 100 - 300});
    const auto in = SafeAreaCanvas::CalcInsets(s);
    EXPECT_FLOAT_EQ(in.top, 0.0f);
    EXPECT_FLOAT_EQ(in.bottom, 60.0f);  // 90 px into the layout area
}

// A screen size, the side to keep visible and the orthographic size expected for them.
struct CameraCase {
    float w, h;
    CameraStableAspect::BaseType type;
    float size;
};
class CameraSizeTest : public ::testing::TestWithParam<CameraCase> {};
TEST_P(CameraSizeTest, DesignAreaStaysVisible) {
    const auto& c = GetParam();
    EXPECT_NEAR(CameraStableAspect::CalcOrthographicSize(c.h / c.w, c.type, 1280, 1920, 100),
                c.size, 0.01f);
}
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraSizeTest,
    ::testing::Values(CameraCase{1080, 2340, CameraStableAspect::BaseType::Both, 13.87f},
                      CameraCase{1536, 2048, CameraStableAspect::BaseType::Both, 9.6f},
                      CameraCase{1280, 1920, CameraStableAspect::BaseType::Both, 9.6f},
                      CameraCase{1536, 2048, CameraStableAspect::BaseType::Width, 8.533f},
                      CameraCase{1080, 2340, CameraStableAspect::BaseType::Height, 9.6f}));

TEST_F(ScreenAndTouchTest, CameraFitterFollowsTheScreenWhenAskedTo) {
    world().GetScreen().SetSize(1080, 2340);
    Object* cam = world().CreateObject("Camera2D");
    auto* c = cam->AddComponent<CameraStableAspect>();
    // No frame has run yet: the size is already set when AddComponent returns.
    EXPECT_NEAR(c->_orthographicSize, 13.87f, 0.01f);
    world().GetScreen().SetSize(1536, 2048);
    Frames(1);
    EXPECT_NEAR(c->_orthographicSize, 13.87f, 0.01f);  // measured once
    c->_isAlwaysUpdate = true;
    Frames(1);
    EXPECT_NEAR(c->_orthographicSize, 9.6f, 0.01f);
}

TEST_F(ScreenAndTouchTest, StatusBarMaskFadesAndATimeOfZeroIsACut) {
    Object* o = world().Instantiate("prefab/common/BlackStatusBarMask", top);
    ASSERT_NE(o, nullptr);
    auto* m = o->GetComponent<BlackStatusBarMask>();
    m->On(30);
    EXPECT_TRUE(o->IsActiveSelf());
    Frames(15);
    // Half of the 30 frames give half the alpha; the tolerance allows for rounding in the repeated
    // additions.
    EXPECT_NEAR(m->GetAlpha(), 0.5f, 1e-5);
    Frames(15);
    EXPECT_FLOAT_EQ(m->GetAlpha(), 1.0f);
    EXPECT_EQ(m->m_step, BlackStatusBarMask::STEP::NONE);
    m->Off(0);
    // Even a cut needs one frame to take effect, and the end of the fade also switches the object
    // off.
    Frames(1);
    EXPECT_FLOAT_EQ(m->GetAlpha(), 0.0f);
    EXPECT_FALSE(o->IsActiveSelf());
    // Starts from the object that Off has just deactivated. A time of 0 must not turn the alpha
    // step into a division by zero, which the next check would show as infinity or NaN.
    m->On(0);
    EXPECT_TRUE(std::isfinite(m->m_addAlpha));
    Frames(1);
    EXPECT_FLOAT_EQ(m->GetAlpha(), 1.0f);
}

TEST_F(ScreenAndTouchTest, HoldingALongPressButtonRepeatsItsAction) {
    struct Case {
        bool firstPress;
        int minFires, maxFires;
    };
    // With callEventFirstPress the press itself fires once, so both bounds are one higher than
    // without it.
    for (const Case c : {Case{true, 5, 6}, Case{false, 4, 5}}) {
        Object* b = world().CreateObject("Plus", top);
        b->AddComponent<RectTransform>()->m_size = {120, 120};
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        auto* lp = b->AddComponent<UGuiLongPress>();
        lp->callEventFirstPress = c.firstPress;
        int fired = 0;
        lp->AddOnLongPress([&] { ++fired; });
        const Vec2 p =
            world().GetScreen().LayoutToScreen(world().GetUi().GetWorldRect(*b).Center());
        world().GetInput().QueueTouch(1, Input::Phase::Began, p);
        Frames(60);  // one second
        world().GetInput().QueueTouch(1, Input::Phase::Ended, p);
        Frames(1);
        EXPECT_FALSE(lp->pressed());
        EXPECT_GE(fired, c.minFires);
        EXPECT_LE(fired, c.maxFires);
        const int afterRelease = fired;
        Frames(30);
        // Another half second without a finger must add no calls.
        EXPECT_EQ(fired, afterRelease);
        // Both rounds put their button in the same place, so the first has to be gone before the
        // next finger comes down.
        b->Destroy();
        Frames(1);
    }
}
}  // namespace
