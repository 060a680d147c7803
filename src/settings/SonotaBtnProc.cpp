/*
 * Runs the others menu as a state machine in m_status, advanced by Update. ActiveSet starts the
 * fade in, which ends in NONE, the one state in which the buttons act. A button that opens a
 * screen keeps a Ref to it and enters the matching wait state; Update polls that screen, destroys
 * it when it is done and returns to NONE. SelectClose starts the fade out to FINISH, which is read
 * through IsFinish. A Yes to the suspend question instead loads the title and destroys the game's
 * main object.
 */
#include "settings/SonotaBtnProc.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/SaveManager.h"
#include "definitions/ScreenDef.h"
#include "definitions/WordStrings.h"
#include "notebook/TetyouAttIconView.h"
#include "notebook/TetyouCanvasProc.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "settings/SettingCanvasProc.h"
#include "util/Util.h"
#include "util/WebLinks.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
// The sort order the object draws with: its own canvas's, or the nearest one above it.
int32_t DrawnSortOrder(const Object& o) {
    // A canvas without m_overrideSorting does not decide the order, so the walk goes on past it.
    // If none up to the root overrides, the order is 0.
    for (const Object* p = &o; p != nullptr; p = p->GetParent()) {
        if (const Canvas* c = p->GetComponent<Canvas>(); c != nullptr && c->m_overrideSorting)
            return c->m_sortOrder;
    }
    return 0;
}
}  // namespace

void SonotaBtnProc::Awake() {
    Object& o = GetObject();
    m_GroupObj = o.RequireChild("Group");
    m_canvasGroup = o.RequireChildComponent<Canvas>("Group");
    m_TetyouBtn = o.RequireChild("Group/Window/TetyouBtn");
    m_tetyouAttIcon = o.RequireChildComponent<TetyouAttIconView>("Group/Window/TetyouBtn/AttIcon");
    using P = SonotaBtnProc;
    PhoneUiUtil::Bind<P>(o, "Group/Window/TetyouBtn", this, [](P& p) { p.OnTouchTetyouBtn(); });
    PhoneUiUtil::Bind<P>(o, "Group/Window/SettingBtn", this, [](P& p) { p.OnTouchSettingBtn(); });
    PhoneUiUtil::Bind<P>(o, "Group/Window/TyuudanBtn", this, [](P& p) { p.OnTouchTyuudan(); });
    PhoneUiUtil::Bind<P>(o, "Group/Window/HelpBtn", this, [](P& p) { p.OnTouchHelpBtn(); });
    PhoneUiUtil::Bind<P>(o, "Group/Window/CloseBtn", this, [](P& p) { p.SelectClose(); });
    m_status = STATUS::NONE;
    m_counter = 0;
    SetAlpha(0);
    m_GroupObj->SetActive(false);
}

void SonotaBtnProc::SetAlpha(float a) {
    m_canvasGroup->m_groupAlpha = std::clamp(a, 0.0f, 1.0f);
}

void SonotaBtnProc::RefreshAttIcon() {
    if (m_tetyouAttIcon != nullptr) m_tetyouAttIcon->IconUpdate();
}

// Restarts from alpha 0 and frame 0 whatever the status was, so it also reopens a menu that
// reached FINISH and had its panel switched off by IsFinish.
void SonotaBtnProc::ActiveSet() {
    SetAlpha(0);
    m_GroupObj->SetActive(true);
    m_counter = 0;
    m_status = STATUS::DISP_DO;
    RefreshAttIcon();
}

void SonotaBtnProc::SelectClose() {
    if (!IsIdle()) return;
    PhoneUiUtil::PlaySelect();
    m_counter = 0;
    m_status = STATUS::HIDE_DO;
}

// More than a query, since it switches the panel off. The status stays FINISH, so further calls
// keep returning true until ActiveSet.
bool SonotaBtnProc::IsFinish() {
    if (m_status != STATUS::FINISH) return false;
    m_GroupObj->SetActive(false);
    return true;
}

void SonotaBtnProc::SetTetyouBtnActive(bool flag) {
    m_TetyouBtn->SetActive(flag);
}

void SonotaBtnProc::RaiseAbove(Object& screen) const {
    Canvas* c = screen.GetComponent<Canvas>();
    if (c == nullptr) return;
    // The order is only ever raised: with the menu drawn at 5, a screen at 3 goes to 6 and one at
    // 20 stays at 20.
    c->m_sortOrder = std::max(c->m_sortOrder, DrawnSortOrder(GetObject()) + 1);
}

void SonotaBtnProc::OnTouchTetyouBtn() {
    if (!IsIdle()) return;
    PhoneUiUtil::PlaySelect();
    Object* o =
        Util::CreateWidgetObject(TetyouCanvasProc::RESOURCE, TetyouCanvasProc::OBJECT_NAME, false);
    TetyouCanvasProc* t = o != nullptr ? o->GetComponent<TetyouCanvasProc>() : nullptr;
    // The status is still NONE here, so the menu stays usable when the notebook cannot be built. A
    // wait state is entered only with a screen to wait for.
    if (t == nullptr) {
        if (o != nullptr) o->Destroy();
        return;
    }
    RaiseAbove(*o);
    m_tetyouCanvasProc = t->GetRefAs<TetyouCanvasProc>();
    m_status = STATUS::TETYOU_WAIT;
}

void SonotaBtnProc::OnTouchSettingBtn() {
    if (!IsIdle()) return;
    PhoneUiUtil::PlaySelect();
    SettingCanvasProc* s = SettingCanvasProc::Create();
    if (s == nullptr) return;
    RaiseAbove(s->GetObject());
    m_settinProc = s->GetRefAs<SettingCanvasProc>();
    m_status = STATUS::SETTING_WAIT;
}

void SonotaBtnProc::OnTouchTyuudan() {
    if (!IsIdle()) return;
    PhoneUiUtil::PlaySelect();
    std::array<std::string, 4> texts;
    WordStrings::GetGameEndPopUpText(texts);
    CommonPopUpWindow::PopUpData data;
    // Slots 0, 2 and 3 supply the title and the two labels; slot 1 is not read, as the menu has
    // its own question.
    data.TitleText = texts[0];
    data.SetumeiText = TYUUDAN_SETUMEI_TEXT;
    data.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
    data.YesBtnText = texts[2];
    data.NoBtnText = texts[3];
    CommonPopUpWindow* p = Util::CreatePopUpWindow(data);
    if (p == nullptr) return;
    // At least SORT_ORDER_TOP, and higher if the menu itself is drawn at or above that.
    p->SetSortOrder(std::max(CommonPopUpWindow::SORT_ORDER_TOP, DrawnSortOrder(GetObject()) + 1));
    m_popupWindow = p->GetRefAs<CommonPopUpWindow>();
    m_status = STATUS::POPUP_WAIT;
}

void SonotaBtnProc::OnTouchHelpBtn() {
    if (!IsIdle()) return;
    PhoneUiUtil::PlaySelect();
    // No screen is opened inside the game, so the status stays NONE and there is nothing to wait
    // for.
    Util::OpenWeb(WebLinks::HelpPageUrl());
}

void SonotaBtnProc::StepPopupWait() {
    CommonPopUpWindow* p = m_popupWindow.Get();
    if (p != nullptr && !p->IsDone()) return;
    // A pop-up that has vanished counts as No. The answer has to be read before the window is
    // destroyed below.
    const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
    if (p != nullptr) p->DestroyObj();
    m_popupWindow.Reset();
    if (!yes) {
        m_status = STATUS::NONE;
        return;
    }
    // Update does nothing in this state and IsIdle is false, so no button can act once the change
    // to the title has begun.
    m_status = STATUS::GAME_END_WAIT;
    // Without its loader there is no way to the title: the run is kept as it is rather than
    // reset under a scene that goes on.
    if (Util::CreateSceneLoader(ScreenDef::SCENE::TITLE, true) == nullptr) {
        m_status = STATUS::NONE;
        return;
    }
    // The run is dropped in memory only: what was saved last is what "continue" finds.
    SaveManager::DataInit();
    // Comes last, after the loader exists and the run is reset, because the menu itself may sit
    // below this object.
    if (Object* top = Util::GetGameMainObj()) top->Destroy();
}

void SonotaBtnProc::Update() {
    switch (m_status) {
        case STATUS::DISP_DO:
            ++m_counter;
            SetAlpha(ADD_ALPHA_NUM * static_cast<float>(std::min(m_counter, DISP_FRAME)));
            if (m_counter >= DISP_FRAME) {
                SetAlpha(1);
                m_status = STATUS::NONE;
            }
            break;
        case STATUS::HIDE_DO:
            ++m_counter;
            // Mirrors the fade in over the same frame count: frame 3 gives 0.7 here and 0.3 there.
            SetAlpha(1.0f - ADD_ALPHA_NUM * static_cast<float>(std::min(m_counter, DISP_FRAME)));
            if (m_counter >= DISP_FRAME) {
                SetAlpha(0);
                m_status = STATUS::FINISH;
            }
            break;
        case STATUS::TETYOU_WAIT: {
            TetyouCanvasProc* t = m_tetyouCanvasProc.Get();
            // An empty Ref means the notebook is already gone and ends the wait as IsDone does;
            // otherwise the menu would stay locked. SETTING_WAIT follows the same rule.
            if (t != nullptr && !t->IsDone()) break;
            RefreshAttIcon();
            if (t != nullptr) t->DestroyObj();
            m_tetyouCanvasProc.Reset();
            m_status = STATUS::NONE;
            break;
        }
        case STATUS::SETTING_WAIT: {
            SettingCanvasProc* s = m_settinProc.Get();
            if (s != nullptr && !s->IsDone()) break;
            if (s != nullptr) s->DestroyObj();
            m_settinProc.Reset();
            m_status = STATUS::NONE;
            break;
        }
        case STATUS::POPUP_WAIT:
            StepPopupWait();
            break;
        case STATUS::NONE:
        case STATUS::GAME_END_WAIT:
        case STATUS::FINISH:
            break;
    }
}
