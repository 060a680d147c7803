/*
 * Steps the black mask and the white flash frame by frame and checks their exact lengths, alpha
 * values and end states. Each test builds its widget through Util, advances the world and then
 * reads the widget's own fields. A mask goes dark through DispStart, or at once through
 * SetAlphaMax, and clears through HideStart.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "WidgetTestWorld.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/WhiteFlashDisp.h"

namespace {
class BlackMaskTest : public WidgetTestWorld {
  protected:
    // The image's alpha runs from 0 to 1, while m_nowAlpha runs on a scale of 255.
    float ImageAlpha(CommonBlackMask* m) { return m->m_BlackImg->m_color.a; }
};

TEST_F(BlackMaskTest, SixtySixtyMaskShowsIn122FramesAndHidesIn61) {
    CommonBlackMask* m = Util::CreateBlackMask(60, 60);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetObject().GetName(), "CommonBlackMaskCanvas");
    EXPECT_EQ(m->GetObject().GetParent(), top);
    m->DispStart();
    Frames(60);
    EXPECT_FLOAT_EQ(m->m_nowAlpha, 255.0f);  // black after 60 frames
    EXPECT_EQ(m->m_step, CommonBlackMask::STEP::STEP_DISP_START);
    // The wait of 60 is still unfinished after 61 frames; the next one ends it, so 60 + 61 + 1 =
    // 122.
    Frames(61);
    EXPECT_FALSE(m->IsDipsFinish());
    Frames(1);
    EXPECT_TRUE(m->IsDipsFinish());
    m->HideStart();
    // Hiding has no wait: the fade of 60 plus one frame.
    EXPECT_EQ(TicksUntil([&] { return m->IsHideFinish(); }), 61);
    EXPECT_FLOAT_EQ(ImageAlpha(m), 0.0f);
}

TEST_F(BlackMaskTest, NegativeTimesMeanSixtyEach) {
    // One negative time replaces both, so the 30 is dropped too.
    CommonBlackMask* m = Util::CreateBlackMask(-1, 30);
    EXPECT_EQ(m->m_fadeTime, 60);
    EXPECT_EQ(m->m_waitTime, 60);
}

TEST_F(BlackMaskTest, ZeroTimesCutWithoutDividingByZero) {
    CommonBlackMask* m = Util::CreateBlackMask(0, 0);
    m->DispStart();
    Frames(1);
    EXPECT_FLOAT_EQ(m->m_nowAlpha, 255.0f);
    EXPECT_FLOAT_EQ(ImageAlpha(m), 1.0f);
    Frames(1);
    EXPECT_TRUE(m->IsDipsFinish());
    m->HideStart();
    Frames(1);
    EXPECT_TRUE(m->IsHideFinish());
    EXPECT_TRUE(std::isfinite(m->m_nowAlpha));
    EXPECT_FLOAT_EQ(m->m_nowAlpha, 0.0f);
}

TEST_F(BlackMaskTest, HideDoesNotRestartOnceStartedOrFinished) {
    CommonBlackMask* m = Util::CreateBlackMask(10, 0);
    m->SetAlphaMax();
    EXPECT_FLOAT_EQ(ImageAlpha(m), 1.0f);
    m->HideStart();
    Frames(5);
    // Taken 5 frames into a fade of 10; a hide begun again from full black would stand above it
    // after one more frame.
    const float half = m->m_nowAlpha;
    m->HideStart();
    Frames(1);
    EXPECT_LT(m->m_nowAlpha, half);
    TicksUntil([&] { return m->IsHideFinish(); });
    m->HideStart();
    EXPECT_TRUE(m->IsHideFinish());
    Frames(3);
    EXPECT_FLOAT_EQ(m->m_nowAlpha, 0.0f);
}

TEST_F(BlackMaskTest, AlphaIsStoredAsGivenAndShownClamped) {
    CommonBlackMask* m = Util::CreateBlackMask(60, 60);
    m->SetAlpha(300);
    EXPECT_FLOAT_EQ(m->m_nowAlpha, 300.0f);
    EXPECT_FLOAT_EQ(ImageAlpha(m), 1.0f);
    m->SetAlpha(-20);
    EXPECT_FLOAT_EQ(ImageAlpha(m), 0.0f);
}

TEST_F(BlackMaskTest, WhiteFlashRisesHoldsAndFallsIn41Frames) {
    WhiteFlashDisp* f = Util::CreateWhiteFlash();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetObject().GetName(), "WhiteFlash");
    int white = 0;
    for (int i = 1; i <= 40; ++i) {
        Frames(1);
        const float a = f->m_canvasGroup->m_groupAlpha;
        // Frames 10 to 31 are white, which leaves 32 to 41 for the fall.
        if (a >= 1.0f) ++white;
        EXPECT_FALSE(f->IsDone()) << i;
    }
    EXPECT_EQ(white, 22);  // 10 up reaches white, then the hold of 21
    Frames(1);
    EXPECT_TRUE(f->IsDone());
    EXPECT_FLOAT_EQ(f->m_canvasGroup->m_groupAlpha, 0.0f);
}
}  // namespace
