/*
 * Runs the phone screen as two linked states: m_status says whether the phone is up or down, and
 * m_step what it is busy with. The Select buttons check both, start a screen or an inner-voice
 * line, and mostly leave a wait step behind. Update then polls that step each frame, reads the
 * outcome and goes back to NONE or passes an action to ElActionManager. SetStatus starts the show
 * and hide animations, which StepAnimation carries through by frame count. Calls have their own
 * steps, and those that wait on the scene end when SetStatus overwrites m_step. Awake has to bind
 * the layout objects before anything else here is used.
 */
#include "phone/SumahoCanvasProc.h"

#include <algorithm>

#include "data/GameData.h"
#include "data/PendingTalk.h"
#include "definitions/WordStrings.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElMainProc.h"
#include "items/ItemCanvasProc.h"
#include "notebook/TetyouAttIconView.h"
#include "novel/ZnNovelMain.h"
#include "phone/ActionListProc.h"
#include "phone/DayalNameDisp.h"
#include "phone/PhoneUiUtil.h"
#include "phone/PlayerParamDisp.h"
#include "phone/StatusBarDisp.h"
#include "platform/engine/Input.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/TouchStateManager.h"

namespace {
using F = GameData::EVENT_FLAG;
using PS = GameData::PLAY_STATUS;
using K = ElActionManager::ACTION_KIND;
using C = CharaDefine::CHARA_KIND;
using PC = ParamDef::PLAYER_CONDITION;

// Without game data every flag reads as unset, so callers take the branch for something that has
// not happened yet.
bool IsFlag(F flag) {
    const GameData* g = Util::GetGameData();
    return g != nullptr && g->IsEventFlag(flag);
}

// Each lock needs a matching unlock. In this class the lock is taken just before CreateNoOpenNovel
// and released by Update when ZN_NOVEL_WAIT ends.
void LockTouch(bool locked) {
    if (TouchStateManager* t = Util::GetTouchStateManager()) t->m_isPossible = !locked;
}

// The notebook's "new" marks on the phone: on its others button and inside its menu.
void UpdateTetyouMarks(Object& o) {
    // The walk does not stop at the first view found, because the marks sit in more than one place
    // below the phone.
    if (TetyouAttIconView* v = o.GetComponent<TetyouAttIconView>()) v->IconUpdate();
    for (size_t i = 0; i < o.GetChildCount(); ++i) UpdateTetyouMarks(*o.GetChild(i));
}

// Accepts a missing canvas and clamps the alpha, so the fades can pass their computed value
// straight in.
void SetGroup(Canvas* c, float a) {
    if (c) c->m_groupAlpha = std::clamp(a, 0.0f, 1.0f);
}

void SetImageAlpha(Image* i, float a) {
    if (i) i->m_color.a = std::clamp(a, 0.0f, 1.0f);
}

// Without an action manager the action is dropped silently; the caller's own step changes still
// happen.
void Dispatch(K kind) {
    if (ElActionManager* m = ElActionManager::Get()) m->SetAction(kind);
}
}  // namespace

// Nothing is cached: each call searches the subtree again, so the result follows the current
// scene.
SumahoCanvasProc* SumahoCanvasProc::Get() {
    Object* top = Util::GetGameMainObj();
    if (top == nullptr) return nullptr;
    return top->GetComponentInChildren<SumahoCanvasProc>();
}

// Several objects are bound more than once, as the object to switch on and off and as the
// component to fade or fill. The binding has to come before the state reset below, which already
// reads the mask's alpha and the buttons' height.
void SumahoCanvasProc::Awake() {
    Object& o = GetObject();
    m_SumahoGamenBtns = o.RequireChild("Gamen");
    m_SumahoGamenGroup = o.RequireChildComponent<Canvas>("Gamen");
    m_3DinputCanvas = o.RequireChild("Input3D");
    m_OpenBtn = o.RequireChildComponent<Button>("OpenBtn");
    m_OpenBtnImg = o.RequireChildComponent<Image>("OpenBtn");
    m_BlackMask = o.RequireChildComponent<Image>("BlackMask");
    m_CenterIcons = o.RequireChild("CenterIcons");
    m_CenterIconsGroup = o.RequireChildComponent<Canvas>("CenterIcons");
    m_SonotaCanvas = o.RequireChild("Sonota");
    m_PlayerParamBars = o.RequireChild("ParamBars");
    m_DayalText = o.RequireChildComponent<Text>("DayalText");
    m_DayalTextGroup = o.RequireChildComponent<Canvas>("DayalText");
    m_OutouBtn = o.RequireChildComponent<Button>("OutouBtn");
    m_DayalNameObj = o.RequireChild("DayalName");
    m_DayalNameDisp = o.RequireChildComponent<DayalNameDisp>("DayalName");
    m_DayalNameGroup = o.RequireChildComponent<Canvas>("DayalName");
    m_DayText = o.RequireChildComponent<Text>("CenterIcons/DayText");
    m_TurnText = o.RequireChildComponent<Text>("CenterIcons/TurnText");
    m_TimeText = o.RequireChildComponent<Text>("CenterIcons/TimeText");
    m_RoomConditionText = o.RequireChildComponent<Text>("CenterIcons/RoomConditionText");
    m_RoomConditionImg = o.RequireChildComponent<Image>("CenterIcons/RoomConditionImg");
    m_PlayerConditionText = o.RequireChildComponent<Text>("CenterIcons/PlayerConditionText");
    m_PlayerConditionImg = o.RequireChildComponent<Image>("CenterIcons/PlayerConditionImg");
    m_HintText = o.RequireChildComponent<Text>("Gamen/HintText");
    m_ShortCutImg = o.RequireChildComponent<Image>("Gamen/ShortCutBtn");

    using P = SumahoCanvasProc;
    // Each handler gets this phone as its argument. The open button passes true, so a tap plays
    // the select sound, while OnTouchOpenButtonAuto and PutDownForAction stay silent.
    PhoneUiUtil::Bind<P>(o, "OpenBtn", this, [](P& p) { p.OnTouchOpenButton(true); });
    PhoneUiUtil::Bind<P>(o, "Gamen/ActionBtn", this, [](P& p) { p.SelectActionBtn(); });
    PhoneUiUtil::Bind<P>(o, "Gamen/ItemBtn", this, [](P& p) { p.SelectItemBtn(); });
    PhoneUiUtil::Bind<P>(o, "Gamen/SkillBtn", this, [](P& p) { p.SelectSkillBtn(); });
    PhoneUiUtil::Bind<P>(o, "Gamen/RestBtn", this, [](P& p) { p.SelectRestBtn(); });
    PhoneUiUtil::Bind<P>(o, "Gamen/SonotaBtn", this, [](P& p) { p.SelectSonotaBtn(); });
    PhoneUiUtil::Bind<P>(o, "Gamen/ShortCutBtn", this, [](P& p) { p.OnTouchShortCutBtn(); });
    PhoneUiUtil::Bind<P>(o, "OutouBtn", this, [](P& p) { p.OnTouchOutouBtn(); });

    m_counter = 0;
    m_status = STATUS::d3D_INPUT;
    m_step = STEP::NONE;
    // The alpha set in the layout is the mask's full darkness, and both animations scale from it.
    // It must be read here, before SetStatus writes 0 into the same colour. With a layout alpha of
    // 0.6, the fifth of ten frames gives 0.3 in either direction.
    m_blackMaskAlpha = m_BlackMask->m_color.a;
    m_btnInteractable = true;
    m_SelectChara = C::NUM;
    m_DayalNumberText.clear();
    if (auto* rt = m_SumahoGamenBtns->GetComponent<RectTransform>()) m_nSumahoGamenY = rt->m_pos.y;
    // The phone starts down.
    PhoneUiUtil::SetActive(m_OutouBtn ? &m_OutouBtn->GetObject() : nullptr, false);
    // The parts are switched off directly and not through SetStatus, which would play the hide
    // animation and call the cabin input link.
    PhoneUiUtil::SetActive(m_SumahoGamenBtns, false);
    PhoneUiUtil::SetActive(&m_BlackMask->GetObject(), false);
    PhoneUiUtil::SetActive(m_CenterIcons, false);
    PhoneUiUtil::SetActive(m_SonotaCanvas, false);
    PhoneUiUtil::SetActive(m_PlayerParamBars, false);
    PhoneUiUtil::SetActive(&m_DayalText->GetObject(), false);
    PhoneUiUtil::SetActive(m_DayalNameObj, false);
    SetImageAlpha(m_OpenBtnImg, OPEN_BTN_DOWN_ALPHA);
    SetShortCutSprite();
}

// ---- texts

std::string SumahoCanvasProc::GetNoOpenText(int32_t index) {
    return PendingTalk::GetLockLineText(static_cast<PendingTalk::LOCK_LINE>(index));
}

// Decides in order: no game data lets the phone open, a missing TUTORIAL_SUMAHO_BTN flag locks it,
// and otherwise the row found by PendingTalk decides. OpenRequest takes a result of zero or more
// as a lock line.
int32_t SumahoCanvasProc::GetOpenLockLine() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return -1;
    PendingTalk::STATE state;
    state.inDream = g->GetPlayStatus() == PS::YUME_NO_NAKA;
    // The dream is exempt from the tutorial lock, which is why inDream is filled in before this
    // test.
    if (!state.inDream && !IsFlag(F::TUTORIAL_SUMAHO_BTN))
        return static_cast<int32_t>(PendingTalk::LOCK_LINE::SUMAHO_NO_OPEN);
    // Without an action manager the field keeps the default of the STATE struct.
    if (const ElActionManager* m = ElActionManager::Get())
        state.kakogawaSyokaiWait = m->IsKakogawaSyokaiWait();
    const PendingTalk::ROW* row = PendingTalk::Find(*g, state);
    return static_cast<int32_t>(row != nullptr ? row->lockLine : PendingTalk::LOCK_LINE::NONE);
}

// The turn is not clamped: 3 gives "3/10", and 12 would give "12/10".
std::string SumahoCanvasProc::GetTurnText(int32_t turn) {
    return std::to_string(turn) + "/" + std::to_string(TURN_MAX_NUM);
}

// Joins the words of the conditions that hold, in the fixed order of the loop. Cold and depression
// together give two words with one slash between them, and the separator is added only before a
// later word, so none trails. With no bad condition, or no game data, the text for NONE is used.
std::string SumahoCanvasProc::GetPlayerConditionText() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr || g->IsPlayerBadConditionNone())
        return WordStrings::GetPlayerConditionStr(PC::NONE);
    std::string s;
    for (PC c : {PC::COLD, PC::INJURY, PC::DEPRESSION}) {
        if (!g->IsPlayerCondition(c)) continue;
        if (!s.empty()) s += "/";
        s += WordStrings::GetPlayerConditionStr(c);
    }
    return s;
}

// ---- the open button

void SumahoCanvasProc::OnTouchOpenButton(bool isSe) {
    OpenRequest(isSe, false);
}

void SumahoCanvasProc::OnTouchOpenButtonAuto() {
    OpenRequest(false, true);
}

// Common path of the tap and the automatic opening. The tests run from the cheapest refusal to the
// lock line, so a request dropped by the first three neither speaks nor locks the touch input.
void SumahoCanvasProc::OpenRequest(bool isSe, bool isAuto) {
    if (!m_btnInteractable) return;
    if (const ElMainProc* mp = ElMainProc::Get(); mp && mp->IsQwake()) return;
    // A line or a toggle while the phone is busy (animating, a sub-screen or a line up) would
    // stack a second screen on the first; the request is dropped instead.
    if (m_step != STEP::NONE) return;
    const int32_t line = GetOpenLockLine();
    if (line >= 0) {
        // Leaves before LockTouch: no line is shown for the automatic form, so nothing would
        // follow to release the lock.
        if (isAuto) return;
        LockTouch(true);
        CreateNoOpenNovel(line);
        return;
    }
    Toggle(isSe);
}

// PutDownForAction comes here directly, past the checks in OpenRequest, so the idle test is made
// again. That caller has to set the step to NONE first, or the call does nothing.
void SumahoCanvasProc::Toggle(bool isSe) {
    if (m_step != STEP::NONE) return;
    if (isSe) PhoneUiUtil::PlaySelect();
    if (m_status == STATUS::SUMAHO) {
        SetStatus(STATUS::d3D_INPUT, 0);
    } else if (m_status == STATUS::d3D_INPUT) {
        // Raising the phone cancels a reserved hiding of the open button; otherwise the next plain
        // put-down would take the button away as well.
        m_reserveHideSumahoOpenBtn = false;
        // Clears a number or name left from a call and brings the open button back. m_status is
        // still d3D_INPUT here, so the screen buttons stay off until SetStatus turns them on.
        SetDenwaGamen(false, C::NUM);
        SetStatus(STATUS::SUMAHO, 0);
    }
}

// Shows the line under the player's name. It does not lock the touch input itself; callers here do
// that first.
void SumahoCanvasProc::CreateNoOpenNovel(int32_t index) {
    if (ZnNovelMain* n = ZnNovelMain::Get()) {
        const GameData* g = Util::GetGameData();
        n->SetUpHanyouText(
            {NovelDef::CreateHanyouCommentData(g ? g->GetPlayerName() : "", GetNoOpenText(index))});
    }
    // Set even when there is no novel screen, so that Update reaches ZN_NOVEL_WAIT, finds nothing
    // busy and releases the touch lock.
    m_step = STEP::ZN_NOVEL_WAIT;
}

// ---- status and animation

void SumahoCanvasProc::SetStatus(STATUS status, int32_t counter) {
    m_status = status;
    m_counter = counter;
    PhoneUiUtil::SetActive(m_PlayerParamBars, status == STATUS::SUMAHO);
    if (PlayerParamDisp* gages = PlayerParamDisp::GetPhoneGages())
        gages->GageEnable(status == STATUS::SUMAHO);
    if (status == STATUS::d3D_INPUT) {
        SetImageAlpha(m_OpenBtnImg, OPEN_BTN_DOWN_ALPHA);
        // The phone's parts stay active for now, because StepAnimation still has to fade them out
        // and switches them off at the end.
        m_step = STEP::SUMAHO_HIDE;
        // The cabin's input is enabled as the hide begins, whereas the Input3D object returns only
        // when the hide is finished.
        if (m_sceneLinks.CabinInputEnable) m_sceneLinks.CabinInputEnable(true);
    } else if (status == STATUS::SUMAHO) {
        // Goes off at the start of the raise, so it is not active beside the phone's own buttons.
        PhoneUiUtil::SetActive(m_3DinputCanvas, false);
        PhoneUiUtil::SetActive(m_SumahoGamenBtns, true);
        PhoneUiUtil::SetActive(&m_BlackMask->GetObject(), true);
        SetImageAlpha(m_OpenBtnImg, 1.0f);
        SetGroup(m_SumahoGamenGroup, 0);
        if (auto* rt = m_SumahoGamenBtns->GetComponent<RectTransform>()) {
            // Takes the current height as the resting one, so the buttons must be at rest here.
            // Starting a raise halfway through another would store a displaced height; Toggle
            // avoids this by acting only when idle.
            m_nSumahoGamenY = rt->m_pos.y;
            // Layout y grows downwards: the buttons start a little low and rise into place.
            rt->m_pos.y += SUMAHO_ICON_MOVE;
        }
        SetImageAlpha(m_BlackMask, 0);
        m_step = STEP::SUMAHO_DISP;
        if (m_sceneLinks.CabinInputEnable) m_sceneLinks.CabinInputEnable(false);
        PhoneUiUtil::SetActive(m_CenterIcons, true);
        SetGroup(m_CenterIconsGroup, 0);
        // The texts and pictures are filled in while the groups still have alpha 0, so no old
        // values show during the fade.
        SetCenterIcons();
        SetHint();
        SetShortCutSprite();
        UpdateTetyouMarks(GetObject());
    }
}

void SumahoCanvasProc::SetGroupAlpha(float a) {
    SetGroup(m_SumahoGamenGroup, a);
    SetGroup(m_CenterIconsGroup, a);
}

// One frame of the show or the hide. A show starts 20 low and rises by 2 a frame: after frame 5 it
// is 10 low at alpha 0.5, and at frame 10 it is in place at alpha 1. A hide runs the same steps
// the other way.
void SumahoCanvasProc::StepAnimation() {
    const bool showing = m_step == STEP::SUMAHO_DISP;
    ++m_counter;
    const int32_t c = m_counter;
    // Alpha from the frame count, so the first and last frames are exactly 0 and 1.
    const float t =
        static_cast<float>(std::min(c, SUMAHO_DISP_FRAME)) / static_cast<float>(SUMAHO_DISP_FRAME);
    SetGroupAlpha(showing ? t : 1.0f - t);
    auto* rt = m_SumahoGamenBtns->GetComponent<RectTransform>();
    if (rt) rt->m_pos.y += showing ? -SUMAHO_ICON_STEP : SUMAHO_ICON_STEP;
    SetImageAlpha(m_BlackMask,
                  showing ? m_blackMaskAlpha * t : m_blackMaskAlpha - m_blackMaskAlpha * t);
    if (c < SUMAHO_DISP_FRAME) return;
    if (!showing) {
        PhoneUiUtil::SetActive(m_3DinputCanvas, true);
        PhoneUiUtil::SetActive(m_SumahoGamenBtns, false);
        PhoneUiUtil::SetActive(&m_BlackMask->GetObject(), false);
        PhoneUiUtil::SetActive(m_CenterIcons, false);
        // The reserved hiding waits until here, so the open button stays visible while the phone
        // goes down.
        if (m_reserveHideSumahoOpenBtn) {
            EnableSumahoOpenBtn(false);
            m_reserveHideSumahoOpenBtn = false;
        }
    }
    // After a hide the buttons are already inactive, so resetting alpha and height is not seen. It
    // leaves the group ready for the next raise.
    SetGroup(m_SumahoGamenGroup, 1.0f);
    // Needed on both paths: a full hide ends 20 low, and the extra frame of a show moves 2 too far
    // up. The next SetStatus reads this height as the resting one.
    if (rt) rt->m_pos.y = m_nSumahoGamenY;
    if (!showing) {
        m_step = STEP::NONE;
        return;
    }
    // A show stays busy for one frame longer than a hide: at 10 it is fully visible but still in
    // its step, and at 11 it becomes idle.
    if (c <= SUMAHO_DISP_FRAME) return;
    m_step = STEP::NONE;
    // Sent only after the step is NONE, so the phone is already idle when the tutorial action is
    // set.
    if (!IsFlag(F::TUTORIAL_SUMAHO_GAMEN)) Dispatch(K::SUMAHO_GAMEN_TUTORIAL);
}

// ---- per frame

void SumahoCanvasProc::MenuKey() {
    UiSystem& ui = GetWorld().GetUi();
    auto button = [this](const char* path) -> Button* {
        Object* o = GetObject().FindChild(path);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    // Waits until the raise is over, or until a lock line shown in its place has ended. The flag
    // is cleared before the status test, so if the phone stayed down the wish is forgotten and
    // does not open the menu at some later raise.
    if (m_sonotaWhenUp && m_step == STEP::NONE) {
        m_sonotaWhenUp = false;
        if (Button* b = button("Gamen/SonotaBtn"); b != nullptr && m_status == STATUS::SUMAHO)
            ui.ClickIfReachable(*b);
        return;
    }
    if (!GetWorld().GetInput().GetKeyDown(Input::Key::Menu)) return;
    // A story scene takes the key for itself (its backlog).
    if (Object* o = GetWorld().FindWithTag(ZnNovelMain::TAG)) {
        if (const auto* n = o->GetComponent<ZnNovelMain>(); n != nullptr && n->IsBusy()) return;
    }
    // Escape does what a tap would: close the others menu, open it from the phone, or raise the
    // phone first. A button that a finger could not reach now is not pressed either.
    if (m_step == STEP::SONOTA_DISP) {
        if (Button* b = button("Sonota/Group/Window/CloseBtn")) ui.ClickIfReachable(*b);
        return;
    }
    if (m_step != STEP::NONE) return;
    if (m_status == STATUS::SUMAHO) {
        if (Button* b = button("Gamen/SonotaBtn")) ui.ClickIfReachable(*b);
    } else if (m_OpenBtn != nullptr && ui.ClickIfReachable(*m_OpenBtn)) {
        m_sonotaWhenUp = true;
    }
}

// The key is handled before the step, so the switch sees whatever step the key has left behind.
void SumahoCanvasProc::Update() {
    MenuKey();
    switch (m_step) {
        case STEP::NONE:
            break;
        case STEP::SUMAHO_DISP:
        case STEP::SUMAHO_HIDE:
            StepAnimation();
            break;
        case STEP::SONOTA_DISP:
            // The menu's end is decided by the scene link; the phone only hides the object and
            // becomes idle again.
            if (!m_sceneLinks.IsSonotaFinish || m_sceneLinks.IsSonotaFinish(*m_SonotaCanvas)) {
                UpdateTetyouMarks(GetObject());
                PhoneUiUtil::SetActive(m_SonotaCanvas, false);
                m_step = STEP::NONE;
            }
            break;
        case STEP::REST_WINDOW_WAIT: {
            CommonPopUpWindow* p = m_commonPopupWindow.Get();
            // A window that has disappeared counts as finished and as not confirmed, so the phone
            // cannot hang in this step.
            if (p != nullptr && !p->IsDone()) break;
            // The answer is read before DestroyObj, as the window is not to be used after that.
            const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
            if (p) p->DestroyObj();
            m_commonPopupWindow = {};
            m_step = STEP::NONE;
            if (yes) {
                Dispatch(K::REST);
                PutDownForAction();
            }
            break;
        }
        case STEP::ZN_NOVEL_WAIT: {
            const ZnNovelMain* n = nullptr;
            if (Object* o = GetWorld().FindWithTag(ZnNovelMain::TAG))
                n = o->GetComponent<ZnNovelMain>();
            // Also true when there is no novel screen at all, so the touch lock from the lock line
            // is released in any case.
            if (n == nullptr || !n->IsBusy()) {
                LockTouch(false);
                m_step = STEP::NONE;
            }
            break;
        }
        case STEP::ITEM_WAIT: {
            Object* item = m_itemCanvas.Get();
            const ItemCanvasProc* proc = item ? item->GetComponent<ItemCanvasProc>() : nullptr;
            // Waits only while an item screen exists and is not done; if the object or its
            // component is gone, the step ends as if no item had been used.
            if (proc != nullptr && !proc->IsDone()) break;
            m_step = STEP::NONE;
            const bool used = proc != nullptr && proc->IsUse();
            // Using an item costs the phone its place on screen, while just closing the list
            // leaves it up. The step has to be NONE already or be reset, which PutDownForAction
            // does itself.
            if (used) PutDownForAction();
            if (item) item->Destroy();
            m_itemCanvas = {};
            break;
        }
        case STEP::ACTION_WAIT:
            StepActionWait();
            break;
        case STEP::DENWA_NUMBER_DISP_WAIT:
            StepDayalWait();
            break;
        // Nothing to do per frame: the call belongs to the action by now, and a method that goes
        // through SetStatus ends this step.
        case STEP::DENWA_ACITON_WAIT:
            break;
        case STEP::TYAKUSHIN_DISP_WAIT:
            StepTyakushinDisp();
            break;
        // The first is left by OnTouchOutouBtn, the second is what IsTyakushinOutou reports, and
        // neither needs work per frame.
        case STEP::OUTOU_WAIT:
        case STEP::OUTOU_FINISH:
            break;
    }
}

// Expects the phone to be up, since Toggle would raise one that is down. The step is cleared first
// because Toggle ignores a busy phone.
void SumahoCanvasProc::PutDownForAction() {
    m_step = STEP::NONE;
    Toggle(false);
    m_reserveHideSumahoOpenBtn = true;
}

// Polls the action list. The result, number and character are copied before the list is destroyed,
// and a list that has vanished counts as no choice, which leaves the phone up and idle.
void SumahoCanvasProc::StepActionWait() {
    ActionListProc* a = m_ActionListProc.Get();
    if (a != nullptr && !a->IsDone()) return;
    const ActionListProc::RESULT result = a ? a->GetResult() : ActionListProc::RESULT::NONE;
    const std::string number = a ? a->GetDayalNumberText() : std::string();
    const C chara = a ? a->GetCharaKind() : C::NUM;
    if (a) a->DestroyObj();
    m_ActionListProc = {};
    using RS = ActionListProc::RESULT;
    m_step = STEP::NONE;
    if (result == RS::NONE) return;
    if (result == RS::DAYAL) {
        m_DayalNumberText = number;
        m_SelectChara = chara;
        SetDenwaGamen(true, chara);
        // NUM stands for no known character, so the dialled number is shown as text; otherwise the
        // name display is used. The chosen group starts at alpha 0 for the fade in StepDayalWait.
        if (chara == C::NUM) {
            PhoneUiUtil::SetText(m_DayalText, number);
            SetGroup(m_DayalTextGroup, 0);
        } else {
            m_DayalNameDisp->SetUp(chara);
            SetGroup(m_DayalNameGroup, 0);
        }
        m_dayalFadeCounter = 0;
        m_step = STEP::DENWA_NUMBER_DISP_WAIT;
        return;
    }
    K kind = K::NONE;
    switch (result) {
        case RS::KAIWA:
            // Any character other than KAKOGAWA_NOBUO leads to SELECT_SHIKANO, NUM included.
            kind = chara == C::KAKOGAWA_NOBUO ? K::SELECT_KAKOGAWA : K::SELECT_SHIKANO;
            break;
        case RS::SAGYOU_TOTTE:
            kind = K::HAND_RAIL;
            break;
        case RS::SAGYOU_DOOR:
            kind = K::ELEVATOR_DOOR;
            break;
        case RS::SAGYOU_GAREKI:
            kind = K::TENJOU_PANEL;
            break;
        default:
            break;
    }
    PutDownForAction();
    if (ElActionManager* m = ElActionManager::Get()) {
        m->SetAction(kind);
        m->SetActionSelectFromSumaho(true);
    }
}

// Fades in the number or the name over ten frames, then starts the call. m_SelectChara must keep
// its value until then, because it selects both the group to fade and the text handed over.
void SumahoCanvasProc::StepDayalWait() {
    ++m_dayalFadeCounter;
    const float t =
        static_cast<float>(std::min(m_dayalFadeCounter, DAYAL_FADE_FRAME)) / DAYAL_FADE_FRAME;
    SetGroup(m_SelectChara == C::NUM ? m_DayalTextGroup : m_DayalNameGroup, t);
    if (m_dayalFadeCounter < DAYAL_FADE_FRAME) return;
    if (ElActionManager* m = ElActionManager::Get()) {
        // The text is set before the DENWA_CALL action, so it is in place when the action starts.
        m->SetDenwaCallNumberText(
            m_SelectChara == C::NUM ? m_DayalNumberText : WordStrings::GetCharaName(m_SelectChara));
        m->SetAction(K::DENWA_CALL);
    }
    m_SelectChara = C::NUM;
    m_DayalNumberText.clear();
    m_step = STEP::DENWA_ACITON_WAIT;
}

// ---- screen buttons

bool SumahoCanvasProc::LockLineForSubScreen(bool withLavishChecks) {
    using L = PendingTalk::LOCK_LINE;
    L line = L::NONE;
    if (!IsFlag(F::SYOKAI_DENWA_CALL)) {
        line = L::NO_CALL_ITEM_REST;
    } else if (withLavishChecks && IsFlag(F::TAIHUU_FLOOD_START) && !IsFlag(F::TAIHUU_END)) {
        line = L::TAIHUU_ITEM;
    } else if (withLavishChecks && IsFlag(F::KAJI_START) && !IsFlag(F::KAJI_END)) {
        line = L::KAJI_ITEM;
    }
    if (line == L::NONE) return false;
    LockTouch(true);
    CreateNoOpenNovel(static_cast<int32_t>(line));
    return true;
}

void SumahoCanvasProc::SelectActionBtn() {
    if (m_step != STEP::NONE || m_status != STATUS::SUMAHO) return;
    PhoneUiUtil::PlaySelect();
    Object* o =
        Util::CreateWidgetObject(ActionListProc::RESOURCE, ActionListProc::OBJECT_NAME, false);
    ActionListProc* a = o ? o->GetComponent<ActionListProc>() : nullptr;
    // The step changes only once there is a list to wait for; on failure the phone stays idle and
    // usable.
    if (a == nullptr) return;
    m_ActionListProc = a->GetRefAs<ActionListProc>();
    m_step = STEP::ACTION_WAIT;
}

void SumahoCanvasProc::SelectItemBtn() {
    if (m_step != STEP::NONE || m_status != STATUS::SUMAHO) return;
    if (LockLineForSubScreen(true)) return;
    // Tested before the sound and the creation, so a missing prefab makes the button do nothing at
    // all.
    if (!GetWorld().GetResources().Exists(std::string(ITEM_RESOURCE) + ".json")) return;
    PhoneUiUtil::PlaySelect();
    Object* o = Util::CreateWidgetObject(ITEM_RESOURCE, ITEM_OBJECT_NAME, false);
    if (o == nullptr) return;
    m_itemCanvas = o->GetRef();
    m_step = STEP::ITEM_WAIT;
}

void SumahoCanvasProc::SelectSkillBtn() {
    if (m_step != STEP::NONE || m_status != STATUS::SUMAHO) return;
    // Without the extra checks, flood and fire do not block the skills; only the missing first
    // call does.
    if (LockLineForSubScreen(false)) return;
    if (!GetWorld().GetResources().Exists(std::string(SKILL_RESOURCE) + ".json")) return;
    PhoneUiUtil::PlaySelect();
    Util::CreateWidgetObject(SKILL_RESOURCE, SKILL_OBJECT_NAME, false);
}

void SumahoCanvasProc::SelectRestBtn() {
    if (m_step != STEP::NONE || m_status != STATUS::SUMAHO) return;
    if (LockLineForSubScreen(true)) return;
    PhoneUiUtil::PlaySelect();
    std::string texts[2];
    WordStrings::GetRestWindowText(texts);
    CommonPopUpWindow::PopUpData data;
    data.TitleText = texts[0];
    data.SetumeiText = texts[1];
    data.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
    CommonPopUpWindow* p = Util::CreatePopUpWindow(data);
    // Without a window the step stays NONE, as there would be no answer to wait for.
    if (p == nullptr) return;
    m_commonPopupWindow = p->GetRefAs<CommonPopUpWindow>();
    m_step = STEP::REST_WINDOW_WAIT;
}

void SumahoCanvasProc::SelectSonotaBtn() {
    if (m_step != STEP::NONE || m_status != STATUS::SUMAHO) return;
    PhoneUiUtil::PlaySelect();
    PhoneUiUtil::SetActive(m_SonotaCanvas, true);
    // The link is called after the menu object has been activated, and the step is set last.
    if (m_sceneLinks.SonotaOpen) m_sceneLinks.SonotaOpen(*m_SonotaCanvas);
    m_step = STEP::SONOTA_DISP;
}

void SumahoCanvasProc::OnTouchShortCutBtn() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    PhoneUiUtil::PlaySelect();
    // The setting lives in the game data; m_isShortCutBtnOn is only a copy that SetShortCutSprite
    // reads back from there.
    g->SetSumahoShortCut(!g->IsSumahoShortCut());
    SetShortCutSprite();
}

void SumahoCanvasProc::SetShortCutSprite() {
    const GameData* g = Util::GetGameData();
    m_isShortCutBtnOn = g != nullptr && g->IsSumahoShortCut();
    // ON is the lit picture, OFF the dimmed one.
    if (m_ShortCutImg) m_ShortCutImg->m_color.a = m_isShortCutBtnOn ? 1.0f : 0.45f;
}

// ---- calls

void SumahoCanvasProc::SetDenwaGamen(bool flag, C chara) {
    PhoneUiUtil::SetActive(m_SumahoGamenBtns, !flag && m_status == STATUS::SUMAHO);
    PhoneUiUtil::SetActive(&m_OpenBtn->GetObject(), !flag);
    PhoneUiUtil::SetActive(m_CenterIcons, !flag && m_status == STATUS::SUMAHO);
    PhoneUiUtil::SetActive(m_PlayerParamBars, !flag && m_status == STATUS::SUMAHO);
    if (flag && chara != C::NUM) {
        PhoneUiUtil::SetActive(&m_DayalText->GetObject(), false);
        PhoneUiUtil::SetActive(m_DayalNameObj, true);
    } else {
        PhoneUiUtil::SetActive(&m_DayalText->GetObject(), flag);
        PhoneUiUtil::SetActive(m_DayalNameObj, false);
    }
}

// Expects a real character: with NUM, SetDenwaGamen would show the number text while the fade runs
// on the hidden name. The mask goes to full black at once, beyond its layout alpha, and the answer
// button appears only after the fade.
void SumahoCanvasProc::SetDenwaTyakushinDisp(C chara) {
    SetDenwaGamen(true, chara);
    m_DayalNameDisp->SetUp(chara);
    SetGroup(m_DayalNameGroup, 0);
    PhoneUiUtil::SetActive(&m_BlackMask->GetObject(), true);
    SetImageAlpha(m_BlackMask, 1.0f);
    m_dayalFadeCounter = 0;
    m_step = STEP::TYAKUSHIN_DISP_WAIT;
}

void SumahoCanvasProc::StepTyakushinDisp() {
    ++m_dayalFadeCounter;
    const float t =
        static_cast<float>(std::min(m_dayalFadeCounter, DAYAL_FADE_FRAME)) / DAYAL_FADE_FRAME;
    SetGroup(m_DayalNameGroup, t);
    if (m_dayalFadeCounter < DAYAL_FADE_FRAME) return;
    const GameData* g = Util::GetGameData();
    if (SoundManager* s = SoundManager::Get()) {
        // Only the default main music is stopped for the ring tone; any other kind keeps playing.
        // OnTouchOutouBtn makes the same test, so it restarts just what was stopped here.
        if (g != nullptr && g->GetMainBgmKind() == GameData::MAIN_BGM_KIND::DEFAULT) s->StopBGM();
        s->StopBGM2();
        s->PlayBGM2("tyakushin_call");
        s->LoopBGM2(true);
    }
    PhoneUiUtil::SetActive(&m_OutouBtn->GetObject(), true);
    m_step = STEP::OUTOU_WAIT;
}

void SumahoCanvasProc::OnTouchOutouBtn() {
    // Only a ringing phone can be answered; a second tap changes nothing.
    if (m_step != STEP::OUTOU_WAIT) return;
    const GameData* g = Util::GetGameData();
    if (SoundManager* s = SoundManager::Get()) {
        if (g != nullptr && g->GetMainBgmKind() == GameData::MAIN_BGM_KIND::DEFAULT) {
            s->PlayBGM(g->GetMainBgmStr());
            s->LoopBGM(true);
        }
        s->StopBGM2();
    }
    PhoneUiUtil::PlaySelect();
    m_step = STEP::OUTOU_FINISH;
    PhoneUiUtil::SetActive(&m_OutouBtn->GetObject(), false);
}

// Ends the call display without a visible hide: starting at frame 10, the next Update finishes it
// and removes the black mask. The answer button is already hidden by OnTouchOutouBtn.
void SumahoCanvasProc::DisibleTyakuShinDisp() {
    SetDenwaGamen(false, C::NUM);
    SetStatus(STATUS::d3D_INPUT, SUMAHO_DISP_FRAME);
}

void SumahoCanvasProc::DisibleSumahoGamenOnResult() {
    SetDenwaGamen(false, C::NUM);
    // The result can arrive while the phone is still ringing, and neither SetDenwaGamen nor
    // SetStatus hides this button.
    PhoneUiUtil::SetActive(&m_OutouBtn->GetObject(), false);
    SetStatus(STATUS::d3D_INPUT, SUMAHO_DISP_FRAME);
    PhoneUiUtil::SetActive(m_PlayerParamBars, false);
}

// Starts at frame 0, so unlike the two methods above it plays the whole ten-frame hide.
void SumahoCanvasProc::DisbleSumahoCanvas() {
    SetDenwaGamen(false, C::NUM);
    SetStatus(STATUS::d3D_INPUT, 0);
}

// ---- shown by the elevator scene

void SumahoCanvasProc::Enable(bool flag) {
    if (auto* c = GetObject().GetComponent<Canvas>()) c->SetEnabled(flag);
    StatusBarUpdate();
}

void SumahoCanvasProc::EnableSumahoOpenBtn(bool flag) {
    PhoneUiUtil::SetActive(&m_OpenBtn->GetObject(), flag);
}

// Both values are needed: the button's own flag stops taps, and m_btnInteractable also stops
// OnTouchOpenButtonAuto, which does not go through the button.
void SumahoCanvasProc::InteractableOpenBtn(bool flag) {
    m_btnInteractable = flag;
    m_OpenBtn->m_interactable = flag;
}

void SumahoCanvasProc::StatusBarUpdate() {
    if (StatusBarDisp* bar = StatusBarDisp::Get()) bar->UpdateStatusBarDisp();
    SetCenterIcons();
}

void SumahoCanvasProc::SetCenterIcons() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    PhoneUiUtil::SetText(m_DayText, std::to_string(g->GetNowDay()));
    PhoneUiUtil::SetText(m_TurnText, GetTurnText(g->GetNowTurn()));
    PhoneUiUtil::SetText(m_TimeText, WordStrings::GetTimeText(g->GetNowTime()));
    PhoneUiUtil::SetText(m_RoomConditionText,
                         WordStrings::GetRoomConditionStr(g->GetRoomCondition()));
    PhoneUiUtil::SetText(m_PlayerConditionText, GetPlayerConditionText());
    // The pictures carry their own colours; the layout's tint would only darken them.
    if (m_PlayerConditionImg) {
        m_PlayerConditionImg->SetSprite(
            m_PlayerConditionSprite[g->IsPlayerBadConditionNone() ? 0 : 1]);
        m_PlayerConditionImg->m_color = Color{1, 1, 1, 1};
    }
    if (m_RoomConditionImg) {
        const auto room = static_cast<size_t>(g->GetRoomCondition());
        // An index outside the table falls back to picture 0. A negative condition is covered too,
        // since the cast to size_t turns it into a huge number.
        m_RoomConditionImg->SetSprite(
            m_RoomConditionSprite[room < m_RoomConditionSprite.size() ? room : 0]);
        m_RoomConditionImg->m_color = Color{1, 1, 1, 1};
    }
}

void SumahoCanvasProc::SetHint() {
    const GameData* g = Util::GetGameData();
    if (g != nullptr)
        PhoneUiUtil::SetText(m_HintText, WordStrings::GetHintText(g->GetHintTextKind()));
}
