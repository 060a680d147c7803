// The outcome presentation on the cabin scene: black fade, optional scene, report window,
// applying the lines while it is open, closing, the black fade lifting; and the rising numbers.
#include "CabinTestWorld.h"
#include "elevator/ElActionResultDisp.h"
#include "elevator/ElActionResultProc.h"
#include "elevator/ElResultDispCanvas.h"
#include "novel/ZnNovelMain.h"
#include "platform/engine/Ui.h"
#include "widgets/CommonAddParamNums.h"
#include "widgets/CommonBlackMask.h"

using AT = ElActionResultProc::ACTION_TYPE;
using STEP = ElActionResultDisp::STEP;

class ResultDispTest : public CabinTestWorld {
  protected:
    ElActionResultProc* proc = nullptr;
    ElActionResultDisp* disp = nullptr;

    void Create() {
        // A rest with no character and item number 0 is the outcome used by the tests of this
        // fixture. A second call replaces both pointers, so a test that wants a fresh outcome
        // destroys the old presentation first.
        proc = ElActionResultProc::CreateResultProc({AT::REST, CharaDefine::CHARA_KIND::NONE, 0});
        ASSERT_NE(proc, nullptr);
        disp = proc->GetObject().GetComponent<ElActionResultDisp>();
        ASSERT_NE(disp, nullptr)
            << "the outcome object comes from its layout, with its presentation";
    }
    // Ticks until the presentation reaches `step`; the number of frames it took.
    int Until(STEP step, int limit = 600) {
        // A step already reached costs no tick and returns 0.
        int n = 0;
        while (disp->m_step != step && n < limit) {
            W().Tick();
            ++n;
        }
        // The loop also ends at the limit, and this check is what tells a timeout from an arrival.
        EXPECT_EQ(disp->m_step, step);
        return n;
    }
};

TEST_F(ResultDispTest, ResultDispFadesReportsAppliesClosesAndLifts) {
    Game().SetPlayerParam(ParamDef::PLAYER_PARAM::ENERGY, 10);
    Create();
    // The reference is taken while the object lives; it turns false once the object is gone, which
    // the end of the test relies on, where a plain pointer could not be asked.
    Ref<Object> obj = proc->GetObject().GetRef();
    // 15 frames of fade and the first frame's start, 31 of waiting, then the window.
    const int toWindow = Until(STEP::RESULT_SHOW);
    // The window may come up between frame 46 and frame 52: the fade and the wait are the least it
    // can take, with up to six frames for the steps between them.
    EXPECT_GE(toWindow, 15 + 31);
    EXPECT_LE(toWindow, 15 + 31 + 6);
    ElResultDispCanvas* win = disp->GetResultCanvas();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->GetObject().GetParent(), W().Find("GameMainObj"));
    EXPECT_FALSE(proc->m_isApplied) << "nothing changes while the window grows";
    // The outcome is applied somewhere between RESULT_SHOW and CLOSE_BTN_WAIT, so the values and
    // the report's text are compared only after this second wait.
    Until(STEP::CLOSE_BTN_WAIT, 20);
    EXPECT_TRUE(proc->m_isApplied);
    EXPECT_EQ(win->GetText(), proc->m_resultText);
    EXPECT_NE(win->GetText().find("ターンが進んだ。"), std::string::npos);

    // Emptying the log first makes the count below cover the two clicks alone.
    audio->ClearPlayLog();
    win->m_closeBtn->Click();
    win->m_closeBtn->Click();  // the second tap of a double tap finds the window closing
    EXPECT_EQ(Played("select"), 1);
    Until(STEP::RESULT_FINISH, 30);
    EXPECT_EQ(W().Find("GameMainObj/ResultDispCanvas"), nullptr);
    // By RESULT_FINISH the item data is back to its default value, so nothing of this outcome's
    // item is left in the proc.
    EXPECT_EQ(proc->m_itemData, ElActionResultProc::ITEM_USE_DATA{});
    Ticks(10);
    EXPECT_EQ(disp->m_step, STEP::RESULT_FINISH) << "it waits for the dispatcher";

    // RESULT_FINISH does not end by itself, as the ten ticks above show. The test takes the
    // dispatcher's part here: it starts the lifting of the black, waits for DONE, and only then
    // destroys the object.
    disp->BlackMaskHideStart();
    Until(STEP::DONE, 40);
    disp->DestroyObj();
    W().Tick();
    EXPECT_FALSE(obj);
    EXPECT_EQ(W().Find("GameMainObj/CommonBlackMaskCanvas"), nullptr);
}

TEST_F(ResultDispTest, ResultDispPlaysTheFirstShoutsSceneBeforeTheReport) {
    Create();
    // The event is set after creation but before the first tick, so the presentation finds it when
    // the fade is over and turns to NOVEL_WAIT instead of the report.
    proc->SetEvent(ElActionResultProc::EVENT_LAVEL::SYOKAI_SAKEBU);
    Until(STEP::NOVEL_WAIT, 40);
    // The level is already cleared while the scene is still being waited for, not when it ends.
    EXPECT_EQ(proc->m_eventLavel, ElActionResultProc::EVENT_LAVEL::NONE) << "the scene plays once";
    ZnNovelMain* novel = ZnNovelMain::Get();
    ASSERT_NE(novel, nullptr);
    EXPECT_EQ(novel->GetSortOrder(), ElActionResultDisp::NOVEL_SORT_ORDER);
    // While the scene is on, no report comes up over it.
    for (int i = 0; i < 100 && novel->IsBusy(); ++i) {
        W().Tick();
        EXPECT_EQ(disp->GetResultCanvas(), nullptr);
    }
    // The first outcome is dropped in the middle of its scene, and the tick lets the destruction
    // take effect before Create makes the second one.
    disp->DestroyObj();
    W().Tick();

    // Without a level it goes straight from the fade to the report.
    Create();
    // Until would only look at the step it waits for; this loop checks each frame, so even a
    // single frame spent in NOVEL_WAIT fails.
    for (int i = 0; i < 300 && disp->m_step != STEP::RESULT_SHOW; ++i) {
        W().Tick();
        EXPECT_NE(disp->m_step, STEP::NOVEL_WAIT);
    }
}

TEST_F(ResultDispTest, ResultDispDestroyedMidwayLeavesNothingBehind) {
    Create();
    Until(STEP::CLOSE_BTN_WAIT);
    // Neither the close button nor BlackMaskHideStart has been used, so the report window and the
    // black mask are both still up and destroying the presentation has to take them along.
    disp->DestroyObj();
    W().Tick();
    EXPECT_EQ(W().Find("GameMainObj/ResultDispCanvas"), nullptr);
    EXPECT_EQ(W().Find("GameMainObj/CommonBlackMaskCanvas"), nullptr);
}

// The numbers need no outcome, so this test runs on the plain cabin world.
TEST_F(CabinTestWorld, ResultDispRisingNumberSignsColoursAndExactFades) {
    struct Case {
        int num;
        const char* text;
        CommonAddParamNums::NUM_STATUS status;
        float r, b;
    };
    // Zero is the edge case: it counts as MINUS and is red, but carries no sign, while a gain gets
    // a written "+" and blue.
    for (const Case c : {Case{-3, "-3", CommonAddParamNums::NUM_STATUS::MINUS, 1, 0},
                         Case{0, "0", CommonAddParamNums::NUM_STATUS::MINUS, 1, 0},
                         Case{5, "+5", CommonAddParamNums::NUM_STATUS::PLUS, 0, 1}}) {
        Object* o = Util::CreateWidgetObject(CommonAddParamNums::RESOURCE, "Num", false);
        ASSERT_NE(o, nullptr);
        auto* n = o->GetComponent<CommonAddParamNums>();
        n->SetPosition(100, 400, 0);
        n->SetNum(c.num);
        EXPECT_EQ(n->m_text->GetText(), c.text);
        EXPECT_EQ(n->m_numStatus, c.status);
        EXPECT_EQ(n->m_text->m_color.r, c.r);
        EXPECT_EQ(n->m_text->m_color.b, c.b);
        // A number starts invisible and fades in over the ticks that follow.
        EXPECT_EQ(n->GetAlpha(), 0.0f);
        Ticks(25);
        EXPECT_FLOAT_EQ(n->GetAlpha(), 1.0f);
        // The number has risen 20 steps of 0.3, from 400 to 394, although 25 ticks ran, so the
        // rise does not go on for as long as the number is shown.
        EXPECT_NEAR(n->GetY(), 400 - 20 * 0.3f, 1e-3f);
        Ref<Object> ref = o->GetRef();
        n->DestroyObj();
        // DestroyObj starts a fade instead of removing the number at once. Each tick takes a
        // twentieth of the alpha, so 19 ticks leave 1 - 19/20 = 0.05 and the twentieth removes the
        // object.
        Ticks(19);
        // This must stop the test on failure, since the next line reads the alpha through a
        // pointer into the object.
        ASSERT_TRUE(ref);
        EXPECT_NEAR(n->GetAlpha(), 0.05f, 1e-6f);
        W().Tick();
        EXPECT_FALSE(ref);
    }
}

TEST_F(ResultDispTest, ResultPanelShowsTheValuesAfterTheOutcomeClearOfTheReport) {
    Game().SetPlayerParam(ParamDef::PLAYER_PARAM::WATER, 50);
    Create();
    Until(STEP::CLOSE_BTN_WAIT);
    const int32_t water = Game().GetPlayerParam(ParamDef::PLAYER_PARAM::WATER);
    // Without a real change, the panel could show the value from before the outcome and still pass
    // the comparison below.
    ASSERT_LT(water, 50) << "a rest costs water";
    Object* panel = W().Find("GameMainObj/PlayerParamOnlyCanvas");
    ASSERT_NE(panel, nullptr);
    Object* window = panel->FindChild("Window");
    ASSERT_NE(window, nullptr);
    // Only the gauges: the panel's own close button and long-press hint are not shown.
    EXPECT_FALSE(window->FindChild("CloseBtn")->IsActiveInHierarchy());
    EXPECT_FALSE(window->FindChild("SetumeiText")->IsActiveInHierarchy());
    const auto text = [&](const std::string& path) {
        return window->FindChild(path)->GetComponent<Text>()->GetText();
    };
    // The third gauge is the water one; its text must equal the value read after the outcome was
    // applied.
    EXPECT_EQ(text("ParamDisp/Gages/Gage3/Value"), std::to_string(water));
    const Rect report =
        W().GetUi().GetWorldRect(*disp->GetResultCanvas()->GetObject().FindChild("Window"));
    for (int g = 1; g <= 6; ++g) {
        const std::string gage = "ParamDisp/Gages/Gage" + std::to_string(g);
        const Rect value = W().GetUi().GetWorldRect(*window->FindChild(gage + "/Value"));
        const Rect max = W().GetUi().GetWorldRect(*window->FindChild(gage + "/Max"));
        // The value and its maximum read apart ("80/80", never "8080"), the report leaves them
        // seen.
        EXPECT_LE(value.x + value.w, max.x) << gage;
        // y grows downwards, so a bottom edge at or above the report's top means that the two do
        // not cover each other.
        EXPECT_LE(max.y + max.h, report.y) << gage << " is under the report";
        EXPECT_LE(value.y + value.h, report.y) << gage << " is under the report";
    }
}
