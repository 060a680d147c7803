#include <gtest/gtest.h>

#include <functional>

#include "WidgetTestWorld.h"

namespace {
// Every layout of the shared widgets builds without a fault, and is made for thumbs and eyes
// on a 720 x 1280 portrait screen: text of 28 units or more, buttons 88 units high or more.
class LayoutsTest : public WidgetTestWorld, public ::testing::WithParamInterface<const char*> {};

TEST_P(LayoutsTest, BuildsAndIsReadableAndTappable) {
    Object* o = world().Instantiate(GetParam(), top);
    ASSERT_NE(o, nullptr) << (world().GetErrors().empty() ? "" : world().GetErrors().back());
    EXPECT_TRUE(world().GetErrors().empty());
    std::function<void(Object*)> walk = [&](Object* n) {
        if (const Text* t = n->GetComponent<Text>()) {
            EXPECT_GE(t->m_fontSize, 28.0f) << n->GetPath();
        }
        if (n->GetComponent<Button>()) {
            const Rect r = world().GetUi().GetWorldRect(*n);
            EXPECT_GE(r.h, 88.0f) << n->GetPath();
            EXPECT_GE(r.w, 88.0f) << n->GetPath();
        }
        for (size_t i = 0; i < n->GetChildCount(); ++i) walk(n->GetChild(i));
    };
    walk(o);
}
INSTANTIATE_TEST_SUITE_P(
    Widgets, LayoutsTest,
    ::testing::Values("prefab/common/CommonPopUpWindow",
                      "prefab/common/CommonBlackTextWindowCanvas",
                      "prefab/common/CommonBlackMaskCanvas", "prefab/common/WhiteFlashCanvas",
                      "prefab/common/CommonBlackLargeTitleCanvas", "prefab/common/SoundManager",
                      "prefab/common/BlackStatusBarMask", "prefab/TouchStateManager"));
}  // namespace
