// The others menu on its own (as the dead-phone menu and the office create it): its fade in and
// out, buttons that act only while it stands idle, the notebook, the settings window, the
// suspend question and the help page.
#include <functional>

#include "SettingsTestWorld.h"
#include "data/SettingData.h"
#include "notebook/TetyouAttIconView.h"
#include "notebook/TetyouCanvasProc.h"
#include "notebook/TetyouWordPlate.h"
#include "scenes/CommonSceneLoader.h"
#include "settings/SettingCanvasProc.h"
#include "settings/SonotaBtnProc.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using S = SonotaBtnProc::STATUS;

// Runs the others menu created on its own under the top object. SetUp creates it, which starts its
// fade in, so a test first waits for idle, then presses a button and follows the menu's status and
// the window that appears beside it. When that window closes, the menu destroys it and becomes
// idle again. The help button opens no window, so it is checked through the requests the recording
// system services have kept.
class SonotaBtnProcTest : public SettingsTestWorld {
  protected:
    SonotaBtnProc* menu = nullptr;

    void SetUp() override {
        SettingsTestWorld::SetUp();
        // Created after the base SetUp, which prepares the world the menu is put into and the
        // recorder that Opened reads.
        menu = Util::CreateSystemMenu();
        ASSERT_NE(menu, nullptr);
    }
    // A failed wait ends only this helper, not the test that called it; the failure is still
    // reported.
    void UntilIdle() {
        Until([this] { return menu->IsIdle(); });
    }
    Object* Btn(const std::string& name) {
        return menu->GetObject().FindChild("Group/Window/" + name);
    }
    float Alpha() const { return menu->m_canvasGroup->m_groupAlpha; }
    // Counts only requests of the kind "open", so other recorded requests do not disturb the
    // comparison.
    int Opened() const {
        int n = 0;
        for (const auto& r : system->GetRequests()) n += r.kind == "open" ? 1 : 0;
        return n;
    }
};

TEST_F(SonotaBtnProcTest, ComesUpUnderTheTopObjectAndFadesInAndOutInTenFrames) {
    EXPECT_EQ(menu->GetObject().GetParent(), top);
    EXPECT_EQ(menu->GetObject().GetName(), "SonotaButtonCanvas");
    EXPECT_EQ(menu->m_status, S::DISP_DO);
    EXPECT_TRUE(menu->m_GroupObj->IsActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Alpha grows by 0.1 a frame: 0.9 after nine frames with the status still DISP_DO, then 1.0
    // and NONE on the tenth.
    Frames(9);
    EXPECT_NEAR(Alpha(), 0.9f, 1e-6);
    EXPECT_EQ(menu->m_status, S::DISP_DO);
    Frames(1);
    EXPECT_FLOAT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(menu->m_status, S::NONE);

    Tap(Btn("CloseBtn"));  // the release lands on the second frame of the tap
    EXPECT_EQ(menu->m_status, S::HIDE_DO);
    EXPECT_FALSE(menu->IsFinish());
    ASSERT_GT(TicksUntil([this] { return menu->m_status == S::FINISH; }, 20), 0);
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(menu->m_GroupObj->IsActiveSelf())
        << "the panel hides when the owner sees it finished";
    // IsFinish is more than a query: when it finds the fade done it also switches the panel off.
    // That is why the panel is checked as active before this call and inactive after it.
    EXPECT_TRUE(menu->IsFinish());
    EXPECT_FALSE(menu->m_GroupObj->IsActiveSelf());
}

struct BusyCase {
    const char* name;
    // Takes the menu from idle into the busy state; the status beside it is what must hold right
    // after, with no frame run.
    std::function<void(SonotaBtnProc&)> bring;
    S status;
};

TEST_F(SonotaBtnProcTest, ButtonsDoNothingWhileFadingOrWhileSomethingOfItsOwnIsOpen) {
    const BusyCase cases[] = {
        {"fading in", [](SonotaBtnProc& m) { m.ActiveSet(); }, S::DISP_DO},
        {"fading out", [](SonotaBtnProc& m) { m.SelectClose(); }, S::HIDE_DO},
        {"the notebook open", [](SonotaBtnProc& m) { m.OnTouchTetyouBtn(); }, S::TETYOU_WAIT},
        {"the settings open", [](SonotaBtnProc& m) { m.OnTouchSettingBtn(); }, S::SETTING_WAIT},
        {"the suspend question up", [](SonotaBtnProc& m) { m.OnTouchTyuudan(); }, S::POPUP_WAIT},
    };
    for (const BusyCase& c : cases) {
        SCOPED_TRACE(c.name);
        UntilIdle();
        c.bring(*menu);
        ASSERT_EQ(menu->m_status, c.status);
        // Counted after the busy state is reached, so the menu's own window is included: with the
        // notebook open the count is 1 and has to stay 1, not become 2.
        const int notebooks = CountUnderTop("TetyouCanvas");
        const int settings = CountUnderTop("SettingCanvas");
        const int popups = CountUnderTop("PopUpWindow");
        const int opened = Opened();
        // The handlers are called directly, so it is the menu's own status that has to refuse them
        // and not a window lying over the buttons.
        menu->OnTouchTetyouBtn();
        menu->OnTouchSettingBtn();
        menu->OnTouchTyuudan();
        menu->OnTouchHelpBtn();
        menu->SelectClose();
        EXPECT_EQ(menu->m_status, c.status);
        EXPECT_EQ(CountUnderTop("TetyouCanvas"), notebooks);
        EXPECT_EQ(CountUnderTop("SettingCanvas"), settings);
        EXPECT_EQ(CountUnderTop("PopUpWindow"), popups);
        EXPECT_EQ(Opened(), opened);
        // Back to idle the way the player would get there.
        if (auto* t = menu->m_tetyouCanvasProc.Get()) t->OnTouchCloseBtn();
        // At most one of these three pointers is set, depending on the case. The settings window
        // and the pop-up must be IDLE before they accept their closing call.
        if (auto* s = menu->m_settinProc.Get()) {
            Until([s] { return s->m_step == SettingCanvasProc::STEP::IDLE; });
            s->OnTouchCloseBtn();
        }
        if (auto* p = menu->m_popupWindow.Get()) {
            Until([p] { return p->m_step == CommonPopUpWindow::STEP::IDLE; });
            // Button 0 is the answer that keeps the run; the check after the loop finds no scene
            // loader.
            p->OnTouchBtn(0);
        }
        // A faded-out menu does not return to idle by itself. IsFinish has to be polled until it
        // holds, then ActiveSet starts a new fade in, which the next round waits for.
        if (c.status == S::HIDE_DO) {
            Until([this] { return menu->IsFinish(); });
            menu->ActiveSet();
        }
    }
    EXPECT_EQ(world().FindWithTag(CommonSceneLoader::TAG), nullptr) << "nothing left the run";
}

TEST_F(SonotaBtnProcTest, TheNotebookOpensAboveTheMenuAndClosingItReturnsToTheMenu) {
    SettingData& s = *Util::GetSettingData();
    // The menu came up in SetUp before this word existed, so it is activated again to show the
    // mark.
    s.AddGetWord(0);
    menu->ActiveSet();
    UntilIdle();
    EXPECT_FLOAT_EQ(menu->m_tetyouAttIcon->m_img->m_color.a, 1.0f) << "a new word lights the mark";
    // Green is 69 / 255, about 0.27; an untinted white badge would have 1.
    EXPECT_NEAR(menu->m_tetyouAttIcon->m_img->m_color.g, 0x45 / 255.0f, 1e-3f)
        << "in its layout's red, not white";
    EXPECT_FALSE(menu->m_tetyouAttIcon->m_img->m_sprite.empty()) << "a round badge, not a square";
    Tap(Btn("TetyouBtn"));
    ASSERT_EQ(menu->m_status, S::TETYOU_WAIT);
    TetyouCanvasProc* t = Window<TetyouCanvasProc>("TetyouCanvas");
    ASSERT_NE(t, nullptr);
    EXPECT_GT(t->GetObject().GetComponent<Canvas>()->m_sortOrder,
              menu->GetObject().GetComponent<Canvas>()->m_sortOrder);
    // The window pointer is good only until the menu destroys the notebook, so everything asked of
    // it comes before the wait for idle below.
    Until([t] { return t->m_step == TetyouCanvasProc::STEP::IDLE; });
    // Looking at the new word clears the mark; the menu's mark follows when the notebook shuts.
    t->FindPlate(0)->OnTouch();
    Frames(1);
    EXPECT_FALSE(s.IsExistNewWord());
    Tap(&t->GetObject(), "Window/CloseBtn");
    Until([this] { return menu->IsIdle(); });
    EXPECT_EQ(CountUnderTop("TetyouCanvas"), 0) << "the menu destroys the notebook it opened";
    EXPECT_FLOAT_EQ(menu->m_tetyouAttIcon->m_img->m_color.a, 0.0f);
}

TEST_F(SonotaBtnProcTest, TheSettingsWindowIsDestroyedWhenItIsDone) {
    UntilIdle();
    Tap(Btn("SettingBtn"));
    ASSERT_EQ(menu->m_status, S::SETTING_WAIT);
    SettingCanvasProc* s = Window<SettingCanvasProc>("SettingCanvas");
    ASSERT_NE(s, nullptr);
    Until([s] { return s->m_step == SettingCanvasProc::STEP::IDLE; });
    Tap(&s->GetObject(), "Window/CloseBtn");
    Until([this] { return menu->IsIdle(); });
    EXPECT_EQ(CountUnderTop("SettingCanvas"), 0);
}

TEST_F(SonotaBtnProcTest, TheSuspendQuestionAsksAndNoKeepsTheRun) {
    UntilIdle();
    // A day other than 0, since suspending resets the day to 0 and a run lost by mistake would
    // otherwise not show.
    game().SetNowDay(4);
    Tap(Btn("TyuudanBtn"));
    ASSERT_EQ(menu->m_status, S::POPUP_WAIT);
    CommonPopUpWindow* p = Window<CommonPopUpWindow>("PopUpWindow");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_TitleText->GetText(), "中断");
    EXPECT_EQ(p->m_SetumeiText->GetText(), "ゲームを中断してスタート画面に戻りますか？");
    EXPECT_EQ(p->m_YesBtnText->GetText(), "はい");
    EXPECT_EQ(p->m_NoBtnText->GetText(), "いいえ");
    EXPECT_GT(p->GetObject().GetComponent<Canvas>()->m_sortOrder,
              menu->GetObject().GetComponent<Canvas>()->m_sortOrder);
    Until([p] { return p->m_step == CommonPopUpWindow::STEP::IDLE; });
    Tap(&p->GetObject(), "Window/NoBtn");
    // Answering no must leave nothing behind: the pop-up is gone, no scene loader was created, and
    // the day and the top object are as before.
    Until([this] { return menu->IsIdle(); });
    EXPECT_EQ(CountUnderTop("PopUpWindow"), 0);
    EXPECT_EQ(world().FindWithTag(CommonSceneLoader::TAG), nullptr);
    EXPECT_EQ(game().GetNowDay(), 4);
    EXPECT_TRUE(top->IsAlive());
}

TEST_F(SonotaBtnProcTest, HelpOpensTheGamesHelpPage) {
    UntilIdle();
    Tap(Btn("HelpBtn"));
    ASSERT_EQ(Opened(), 1);
    EXPECT_EQ(system->GetRequests().back().a, WebLinks::HelpPageUrl());
    // Unlike the other buttons, help leaves the menu idle, as there is no window of its own to
    // wait for.
    EXPECT_EQ(menu->m_status, S::NONE);
}

}  // namespace
