/*
 * Checks a window's opening and closing frame by frame: its scale, its group alpha, whether it
 * takes touches, and whether its label shows. The fixture builds one body with a label under the
 * scene's top object, and the tests start a transition, tick the world a known number of frames
 * and read the state back. Nothing advances between ticks, so the frame counts are exact.
 */
#include <gtest/gtest.h>

#include "WidgetTestWorld.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
class WindowScaleDispTest : public WidgetTestWorld {
  protected:
    CommonWindowScaleDisp* disp = nullptr;
    Canvas* group = nullptr;
    Object* label = nullptr;
    void SetUp() override {
        // Must run first: it creates the world and the top object that the body is parented to.
        WidgetTestWorld::SetUp();
        Object* body = world().CreateObject("Body", top);
        body->AddComponent<RectTransform>()->m_size = {400, 300};
        group = body->AddComponent<Canvas>();
        label = world().CreateObject("Label", body);
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->SetText("<color=#ff0000>注意</color>");
        disp = body->AddComponent<CommonWindowScaleDisp>();
        // Registering the label here is what lets the scaled opening hide it and bring it back.
        disp->m_RichText.push_back(label->GetRef());
    }
    float Scale() const { return disp->GetObject().GetTransform().localScale.x; }
};

// The same frame count is expected for opening and for closing. With speedUp 0, a speedDown of 3
// gives 30 frames against 10 at zero, while speedUp 1 halves the 10 to 5.
struct SpeedCase {
    int speedUp;
    int speedDown;
    int frames;
};
class WindowSpeedTest : public WindowScaleDispTest,
                        public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(WindowSpeedTest, OpeningAndClosingTakeTheirFrames) {
    disp->m_SpeedUpNum = GetParam().speedUp;
    disp->m_SpeedDownNum = GetParam().speedDown;
    disp->SetDispStart(false);
    EXPECT_EQ(TicksUntil([&] { return disp->IsFinish(); }), GetParam().frames);
    disp->SetDispEnd();
    // TicksUntil tests the condition only after a tick, so a finished flag left over from the
    // opening would give 1 here, not the full count.
    EXPECT_EQ(TicksUntil([&] { return disp->IsFinish(); }), GetParam().frames);
    EXPECT_FLOAT_EQ(group->m_groupAlpha, 0.0f);
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}
INSTANTIATE_TEST_SUITE_P(Speeds, WindowSpeedTest,
                         ::testing::Values(SpeedCase{0, 0, 10}, SpeedCase{1, 0, 5},
                                           SpeedCase{0, 6, 60}, SpeedCase{0, 5, 50},
                                           SpeedCase{0, 3, 30}));

TEST_F(WindowScaleDispTest, OpeningGrowsAndFadesTogetherAndTakesNoTouchesUntilDone) {
    EXPECT_FLOAT_EQ(group->m_groupAlpha, 0.0f);  // invisible from creation
    disp->SetDispStart(false);
    EXPECT_FALSE(group->m_interactable);
    // Four of the default ten frames, hence 0.4 for both scale and alpha.
    Frames(4);
    EXPECT_NEAR(Scale(), 0.4f, 1e-6);
    EXPECT_NEAR(group->m_groupAlpha, 0.4f, 1e-6);
    EXPECT_FALSE(label->IsActiveSelf());
    Frames(6);
    EXPECT_TRUE(disp->IsFinish());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    EXPECT_FLOAT_EQ(group->m_groupAlpha, 1.0f);
    EXPECT_TRUE(group->m_interactable);
    // The label comes back with the text it had.
    EXPECT_TRUE(label->IsActiveSelf());
    EXPECT_EQ(label->GetComponent<Text>()->GetText(), "<color=#ff0000>注意</color>");
    disp->SetDispEnd();
    EXPECT_FALSE(group->m_interactable);
    // Ten frames complete the closing, yet touches stay off, unlike after an opening.
    Frames(10);
    EXPECT_FALSE(group->m_interactable);
}

TEST_F(WindowScaleDispTest, FadeOnlyLeavesScaleAndLabelsAlone) {
    // A scale that is neither 0 nor 1 reveals any write to it during the fade.
    disp->GetObject().GetTransform().localScale = {0.8f, 0.8f, 0.8f};
    disp->SetDispStart(true);
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_NEAR(group->m_groupAlpha, 0.5f, 1e-6);
    EXPECT_TRUE(label->IsActiveSelf());
    Frames(5);
    EXPECT_FLOAT_EQ(Scale(), 0.8f);
    EXPECT_TRUE(disp->IsFinish());
}

TEST_F(WindowScaleDispTest, SetDispFinishCompletesOnTheNextFrame) {
    disp->SetDispStart(false);
    // Two frames of ten leave the opening well short, so the full scale after one more tick comes
    // from SetDispFinish.
    Frames(2);
    disp->SetDispFinish();
    Frames(1);
    EXPECT_TRUE(disp->IsFinish());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}
}  // namespace
