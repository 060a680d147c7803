/*
 * Runs small UI animation components frame by frame and compares colour, scale, position and
 * rotation with expected values. A test puts a component on a fresh object, advances with Frames
 * or counts with TicksUntil, and reads the result from the object. Durations are exact frame
 * counts, so a changed step size or a start one frame later makes these tests fail.
 */
#include <gtest/gtest.h>

#include "WidgetTestWorld.h"
#include "widgets/BrMarckAnime.h"
#include "widgets/Common3dKaiten.h"
#include "widgets/CommonAlphaFuwafuwa.h"
#include "widgets/CommonFuwafuwa.h"
#include "widgets/CommonImgAlphaDisp.h"
#include "widgets/CommonSpriteChange.h"
#include "widgets/CommonWaitCounter.h"
#include "widgets/SelectedAnimetion.h"

namespace {
class AnimationsTest : public WidgetTestWorld {
  protected:
    Object* Make(const char* name) {
        Object* o = world().CreateObject(name, top);
        o->AddComponent<RectTransform>();
        return o;
    }
};

TEST_F(AnimationsTest, FaderKeepsTheTextColourAndChangesOnlyItsAlpha) {
    Object* o = Make("Label");
    Text* t = o->AddComponent<Text>();
    // Set before the fader is added: the fader hides the text at once and later returns to this
    // 0.8, not to 1.
    t->m_color = {1.0f, 0.5f, 0.25f, 0.8f};
    auto* f = o->AddComponent<CommonImgAlphaDisp>();
    EXPECT_FLOAT_EQ(t->m_color.a, 0.0f);
    f->m_SpeedDownNum = 3;
    f->SetDispStart();
    Frames(15);
    EXPECT_EQ(t->m_color.r, 1.0f);
    EXPECT_EQ(t->m_color.g, 0.5f);
    EXPECT_EQ(t->m_color.b, 0.25f);
    // A slow-down of 3 makes the fade last 30 frames, so 15 frames give half of 0.8, which is 0.4.
    EXPECT_NEAR(t->m_color.a, 0.8f * 0.5f, 1e-5);
    Frames(15);
    EXPECT_TRUE(f->IsFinish());
    EXPECT_FLOAT_EQ(t->m_color.a, 0.8f);
}

TEST_F(AnimationsTest, FaderWithSlowDownThreeTakes30FramesAndSkipStopsIt) {
    Object* o = Make("Pic");
    Image* img = o->AddComponent<Image>();
    auto* f = o->AddComponent<CommonImgAlphaDisp>();
    f->SpeedDown(3);
    f->SetDispStart();
    EXPECT_EQ(TicksUntil([&] { return f->IsFinish(); }), 30);
    f->SetDispEnd();
    Frames(10);
    // Ten frames into the fade-out, the skip shows the picture in full at once. The five frames
    // after it prove that the fade-out does not go on.
    f->SkipDisp();
    EXPECT_TRUE(f->IsFinish());
    EXPECT_FLOAT_EQ(img->m_color.a, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(img->m_color.a, 1.0f);
    f->SkipHide();
    EXPECT_FLOAT_EQ(img->m_color.a, 0.0f);
}

TEST_F(AnimationsTest, ScaleBreathingSwingsAroundItsBaseAndResetsWhenDisabled) {
    Object* o = Make("Badge");
    o->GetTransform().localScale = {2, 2, 2};
    auto* f = o->AddComponent<CommonFuwafuwa>();
    // Both start outside the swing, so the first frame replaces them.
    float highest = 0, lowest = 10;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        highest = std::max(highest, o->GetTransform().localScale.y);
        lowest = std::min(lowest, o->GetTransform().localScale.y);
    }
    EXPECT_NEAR(highest, 2.1f, 0.003f);
    EXPECT_NEAR(lowest, 1.9f, 0.003f);
    f->SetEnable(false);
    // Disabling restores the base scale before another frame runs, so the object is not left at a
    // size in mid-swing.
    EXPECT_EQ(o->GetTransform().localScale, (Vec3{2, 2, 2}));
    Frames(5);
    EXPECT_EQ(o->GetTransform().localScale, (Vec3{2, 2, 2}));
    f->SetEnable(true);
    Frames(1);
    EXPECT_LT(o->GetTransform().localScale.y, 2.0f);  // starts by going down
}

TEST_F(AnimationsTest, AlphaBreathingRestsThirtyFramesAtFull) {
    Object* o = Make("Hint");
    Image* img = o->AddComponent<Image>();
    o->AddComponent<CommonAlphaFuwafuwa>();
    // 0.016 a frame passes 1 on the 63rd frame; then 30 frames of rest.
    Frames(62);
    // 62 steps give 0.992; the 63rd would give 1.008 and is held at 1.
    EXPECT_LT(img->m_color.a, 1.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(img->m_color.a, 1.0f);
    Frames(30);
    EXPECT_FLOAT_EQ(img->m_color.a, 1.0f);
    Frames(1);
    EXPECT_LT(img->m_color.a, 1.0f);
    EXPECT_EQ(img->m_color.r, 1.0f);
}

TEST_F(AnimationsTest, SpinsTurnAtTheirPace) {
    Object* mark = Make("Mark");
    mark->AddComponent<SelectedAnimetion>();
    Object* model = Make("Model");
    model->AddComponent<Common3dKaiten>();
    Frames(40);
    EXPECT_FLOAT_EQ(mark->GetTransform().localRotation.z, -10.0f);  // a degree every 4 frames
    EXPECT_FLOAT_EQ(model->GetTransform().localRotation.y, 19.5f);  // 1.5 every 3 frames: 13 turns
    EXPECT_FLOAT_EQ(model->GetTransform().localRotation.x, 0.0f);
}

TEST_F(AnimationsTest, MarkerBobsThreeUnitsDownAndBackIn61Frames) {
    Object* o = Make("Arrow");
    auto* rt = o->GetComponent<RectTransform>();
    rt->m_pos = {0, 100};
    o->AddComponent<BrMarckAnime>();
    Frames(30);
    // y grows by 0.1 a frame, and a larger y is lower on the screen.
    EXPECT_NEAR(rt->m_pos.y, 103.0f, 1e-3);
    Frames(30);
    EXPECT_NEAR(rt->m_pos.y, 100.0f, 1e-3);
    // Frame 61 holds the start position, and the next descent begins on frame 62.
    Frames(1);
    EXPECT_NEAR(rt->m_pos.y, 100.0f, 1e-3);
    Frames(1);
    EXPECT_NEAR(rt->m_pos.y, 100.1f, 1e-3);
}

TEST_F(AnimationsTest, SpriteSwitchIgnoresNumbersOutsideItsList) {
    Object* o = Make("Icon");
    Image* img = o->AddComponent<Image>();
    auto* s = o->AddComponent<CommonSpriteChange>();
    s->m_sprite = {"images/a", "images/b"};
    s->SpriteChange(1);
    EXPECT_EQ(img->m_sprite, "images/b");
    // With two sprites the valid numbers are 0 and 1; one past the end and one before the start
    // both leave the picture as it was.
    s->SpriteChange(2);
    s->SpriteChange(-1);
    EXPECT_EQ(img->m_sprite, "images/b");
}

TEST(CommonWaitCounterTest, CountsCallsDownToZero) {
    struct Case {
        int frames;
        int callsUntilFinished;
    };
    for (const Case c : {Case{1, 1}, Case{0, 1}, Case{-5, 1}, Case{3, 3}}) {
        CommonWaitCounter w(c.frames);
        // IsFinish itself does the counting, so an extra call uses up a step. The count starts at
        // 1 to include the call that ends the loop: for 3, two calls return false and the third
        // returns true.
        int calls = 1;
        while (!w.IsFinish()) ++calls;
        EXPECT_EQ(calls, c.callsUntilFinished) << c.frames;
        EXPECT_TRUE(w.IsFinish());  // stays finished
    }
}
}  // namespace
