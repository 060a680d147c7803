#include <gtest/gtest.h>

#include <sstream>

#include "runner/ScriptRunner.h"

namespace {
// The headless program end to end: a script opens a pop-up through a debug call, taps YES by
// its path like a finger, and dumps the answer.
TEST(PopUpScriptTest, ScriptOpensAPopUpTapsYesAndReadsTheAnswer) {
    RunnerOptions o;
    o.script = std::string(SHINDO7_TEST_FIXTURES) + "/widgets/popup_yes.script";
    std::ostringstream out, err;
    ASSERT_EQ(RunHeadless(o, out, err), 0) << err.str();
    const std::string text = out.str();
    EXPECT_NE(text.find("\"yes\":\"GameObjTop/PopUpWindow/Window/YesBtn\""), std::string::npos)
        << text;
    EXPECT_NE(text.find("{\"done\":true,\"isClose\":false,\"result\":\"YES\"}"), std::string::npos)
        << text;
    EXPECT_NE(text.find("\"m_result\":\"YES\""), std::string::npos) << text;
}

TEST(PopUpScriptTest, TappingBeforeTheWindowHasOpenedIsRefused) {
    RunnerOptions o;
    o.script = std::string(SHINDO7_TEST_FIXTURES) + "/widgets/popup_too_early.script";
    std::ostringstream out, err;
    EXPECT_EQ(RunHeadless(o, out, err), 2);
    EXPECT_NE(err.str().find("script:2: GameObjTop/PopUpWindow/Window/YesBtn is not interactable"),
              std::string::npos)
        << err.str();
}
}  // namespace
