/*
 * Runs the action window from fade-in to the single result it closes with. Awake() opens the tab
 * remembered in GameData, and the switch button rebuilds the other one. Update() then polls the
 * dialer and the plates each frame, and an accepted choice goes through StartClose(), which stores
 * the result and person and begins the fade-out that ends in m_isDone. A running tutorial, an open
 * pop-up or the wrong-number message holds choices back meanwhile. Fade-in and fade-out share
 * m_nAlphaCount.
 */
#include "phone/ActionListProc.h"

#include "data/GameData.h"
#include "data/TmpData.h"
#include "definitions/NovelDef.h"
#include "definitions/StoryScenes.h"
#include "definitions/WordStrings.h"
#include "novel/ZnNovelMain.h"
#include "phone/DayalInput.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using F = GameData::EVENT_FLAG;
using K = ActionListPlate::ACTION_LIST_KIND;

bool IsFlag(F f) {
    const GameData* g = Util::GetGameData();
    return g != nullptr && g->IsEventFlag(f);
}

// No novel player counts as idle, so a wait on it ends even when nothing could be played.
bool IsNovelIdle() {
    const ZnNovelMain* n = ZnNovelMain::Get();
    return n == nullptr || !n->IsBusy();
}
}  // namespace

void ActionListProc::Awake() {
    Object& o = GetObject();
    m_canvasGroup = o.GetComponent<Canvas>();
    m_ActionList = o.RequireChild("Window/ActionList");
    m_Dayal = o.RequireChild("Window/Dayal");
    m_DayalScript = o.RequireChildComponent<DayalInput>("Window/Dayal");
    m_titleText = o.RequireChildComponent<Text>("Window/TitleText");
    m_DenwaSetumeiText = o.RequireChildComponent<Text>("Window/ActionList/DenwaSetumeiText");
    m_ShortcutSetumeiText = o.RequireChildComponent<Text>("Window/ActionList/ShortcutSetumeiText");
    m_EmptyText = o.RequireChild("Window/ActionList/EmptyText");
    m_KirikaeBtnText = o.RequireChildComponent<Text>("Window/KirikaeBtn/Text");
    m_closeBtnText = o.RequireChildComponent<Text>("Window/CloseBtn/Text");
    PhoneUiUtil::Bind<ActionListProc>(o, "Window/CloseBtn", this,
                                      [](ActionListProc& p) { p.OnTouchCloseBtn(true); });
    PhoneUiUtil::Bind<ActionListProc>(o, "Window/KirikaeBtn", this,
                                      [](ActionListProc& p) { p.OnTouchKirikaeBtn(); });

    // The window starts invisible with the counter at 1, and Update() fades it in from there.
    if (m_canvasGroup) m_canvasGroup->m_groupAlpha = 0;
    m_nAlphaCount = 1;
    m_isClose = false;
    const GameData* g = Util::GetGameData();
    // OnTouchKirikaeBtn() saves the tab, so the window reopens on the one last switched to;
    // without game data it opens on the dialer.
    m_dispType = g ? g->GetActionDispType() : ACTION_DISP_TYPE::ACTION_DENWA;
    m_isDone = false;
    m_result = RESULT::NONE;
    m_charaKind = CHARA_KIND::NUM;
    m_DayalNumberText.clear();
    if (m_dispType == ACTION_DISP_TYPE::ACTION_LIST) {
        SetUpActionList();
    } else {
        SetUpDayal();
    }
    m_is119error = false;
    // Read once at opening, so a change of room condition while the window is up has no effect on
    // it. It bars talks and work but not calls.
    m_isNoUseShortCutAction =
        g != nullptr && g->GetRoomCondition() == ParamDef::ROOM_CONDITION::FIRE;
}

// Title and switch label follow m_dispType, so both set-up methods assign it before calling this.
void ActionListProc::SetTexts() {
    std::string t[5];
    WordStrings::GetActionListMenuText(t);
    m_titleText->SetText(m_dispType == ACTION_DISP_TYPE::ACTION_LIST ? t[0] : t[1]);
    m_DenwaSetumeiText->SetText(t[2]);
    m_ShortcutSetumeiText->SetText(t[3]);
    m_closeBtnText->SetText(t[4]);
    m_KirikaeBtnText->SetText(WordStrings::GetActionListKirikaeText(m_dispType));
}

// Returns nullptr on failure and adds nothing to m_PlateObjs, so the caller can leave the row free
// for the next plate. The row must be 0..5, the size of PLATE_POSITION_Y.
ActionListPlate* ActionListProc::CreatePlate(ACTION_LIST_KIND kind, int32_t row) {
    Object* o = GetWorld().Instantiate(ActionListPlate::RESOURCE, m_ActionList);
    if (o == nullptr) return nullptr;
    o->SetName("ActionPlate" + std::to_string(static_cast<int32_t>(kind)));
    o->GetTransform().localScale = {1, 1, 1};
    auto* plate = o->GetComponent<ActionListPlate>();
    if (plate == nullptr) {
        GetWorld().ReportError(std::string(ActionListPlate::RESOURCE) +
                               ": no ActionListPlate component");
        // The object was already placed under the list, so it is removed rather than left there as
        // a plate that nobody tracks.
        o->Destroy();
        return nullptr;
    }
    plate->SetUp(kind, false);
    plate->SetPosition(PLATE_POSITION_X, PLATE_POSITION_Y[row], 0);
    m_PlateObjs.push_back(plate->GetRefAs<ActionListPlate>());
    return plate;
}

void ActionListProc::SetUpActionList() {
    m_dispType = ACTION_DISP_TYPE::ACTION_LIST;
    PhoneUiUtil::SetActive(m_Dayal, false);
    PhoneUiUtil::SetActive(m_ActionList, true);
    SetTexts();
    // Old plates go first; a rebuild would otherwise stack a second set on the same rows.
    DestroyPlates();
    const GameData* g = Util::GetGameData();
    auto enabled = [g](K k) { return g != nullptr && g->IsActionEnable(k); };
    int32_t row = 0;
    int32_t personPlates = 0;
    // Calls close up from row 0: if only the first and third are enabled, they take rows 0 and 1.
    for (K k : {K::DENWA_IMOUTO, K::DENWA_BANDOU, K::DENWA_AMANO}) {
        if (enabled(k) && CreatePlate(k, row)) {
            ++row;
            ++personPlates;
        }
    }
    // Talks start at row 3 however few calls there are, under their own heading. With both talks
    // shown, the work plate takes row 5, the last one.
    row = 3;
    for (K k : {K::KAIWA_SHIKANO, K::KAIWA_KAKOGAWA}) {
        if (enabled(k) && CreatePlate(k, row)) {
            ++row;
            ++personPlates;
        }
    }
    // Counted before the work plate joins the list. With two calls and one talk there are 3 plates
    // and row is 4, so 3 - (4 - 3) = 2 calls.
    const int32_t callPlates = static_cast<int32_t>(m_PlateObjs.size()) - (row - 3);
    // Only one work is offered at a time: the furthest one the story has opened.
    bool workPlate = false;
    for (K k : {K::ACTION_GAREKI, K::ACTION_DOOR, K::ACTION_TOTTE}) {
        if (enabled(k)) {
            workPlate = CreatePlate(k, row) != nullptr;
            // The search stops at the first enabled work even if its plate could not be made, so
            // an earlier work does not stand in for it.
            break;
        }
    }
    // A heading only over plates of its own; no plate at all says so instead of bare headings.
    m_DenwaSetumeiText->GetObject().SetActive(callPlates > 0);
    m_ShortcutSetumeiText->GetObject().SetActive(row > 3 || workPlate);
    m_EmptyText->SetActive(m_PlateObjs.empty());
    if (personPlates > 0 && !IsFlag(F::ACTION_LIST_TUTORIAL)) {
        // The flag is set before the novel starts, so the tutorial is not started again when the
        // list is next built. A list holding only work leaves it for later.
        if (GameData* gd = Util::GetGameData()) gd->SetEventFlag(F::ACTION_LIST_TUTORIAL, true);
        m_isTutorial = true;
        if (ZnNovelMain* n = ZnNovelMain::Get()) {
            n->StartNovel(ParamDef::NOVEL_READ_DATA{CharaDefine::CHARA_KIND::NONE,
                                                    NovelDefine::NOVEL_TYPE::TUTORIAL,
                                                    StoryScene::Tutorial::ACTION_LIST});
        }
    }
}

void ActionListProc::SetUpDayal() {
    m_dispType = ACTION_DISP_TYPE::ACTION_DENWA;
    DestroyPlates();
    PhoneUiUtil::SetActive(m_Dayal, true);
    PhoneUiUtil::SetActive(m_ActionList, false);
    SetTexts();
}

void ActionListProc::DestroyPlates() {
    for (auto& r : m_PlateObjs) {
        if (ActionListPlate* p = r.Get()) p->DestroyObj();
    }
    // Clearing the refs also makes FindPlate() return nullptr while the dialer is shown.
    m_PlateObjs.clear();
}

ActionListPlate* ActionListProc::FindPlate(ACTION_LIST_KIND kind) const {
    for (const auto& r : m_PlateObjs) {
        if (ActionListPlate* p = r.Get(); p != nullptr && p->GetListKind() == kind) return p;
    }
    return nullptr;
}

void ActionListProc::StartClose(RESULT result, CHARA_KIND chara) {
    m_isClose = true;
    // The counter restarts because the fade-in has been using it too.
    m_nAlphaCount = 1;
    m_result = result;
    m_charaKind = chara;
    // Nothing more may be chosen while the window fades: one result per window.
    if (m_canvasGroup) m_canvasGroup->m_interactable = false;
}

// If no window could be made, m_popup stays empty and the list goes on taking taps. A window that
// was made is destroyed by Update() once it is done.
void ActionListProc::OpenPopUp(const std::string& text) {
    CommonPopUpWindow::PopUpData d;
    d.SetumeiText = text;
    d.btnType = CommonPopUpWindow::BTN_TYPE::CLOSE_ONLY;
    if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d))
        m_popup = p->GetRefAs<CommonPopUpWindow>();
}

void ActionListProc::Update() {
    if (m_isDone) return;
    if (m_is119error) {
        // Everything waits for the message, the fade included, so a close pressed meanwhile starts
        // to show only afterwards.
        if (!IsNovelIdle()) return;
        m_is119error = false;
    }
    if (m_isClose) {
        if (m_canvasGroup)
            m_canvasGroup->m_groupAlpha = 1.0f - 0.1f * static_cast<float>(m_nAlphaCount);
        ++m_nAlphaCount;
        if (m_nAlphaCount > FADE_FRAME) m_isDone = true;
        return;
    }
    if (m_DayalScript->isDayal()) {
        const std::string number = m_DayalScript->GetDayalText();
        // Until CALL_SYOKAI_119_SUCCESE is set, only 119 passes: 110 brings the message and a
        // fresh try. Once it is set, whatever was dialled closes the window.
        if (!IsFlag(F::CALL_SYOKAI_119_SUCCESE) && number != FIRST_NUMBER) {
            if (ZnNovelMain* n = ZnNovelMain::Get()) {
                const GameData* g = Util::GetGameData();
                n->SetUpHanyouText({NovelDef::CreateHanyouCommentData(
                    g ? g->GetPlayerName() : "", WordStrings::Get119ErrorMessage())});
            }
            m_is119error = true;
            // Without the reset, isDayal() would report the same number again after the message.
            m_DayalScript->DayalFlagReset();
        } else {
            // A dialled number and a tapped call plate both end as DAYAL. The person tells them
            // apart: NUM here, with the number stored below, against a real person and an empty
            // number from a plate.
            StartClose(RESULT::DAYAL, CHARA_KIND::NUM);
            m_DayalNumberText = number;
            if (TmpData* t = Util::GetTmpData()) t->SetDyalNumber(number);
        }
    } else if (!m_isTutorial) {
        // While a pop-up is open the plates are not polled; they are read again on the frame after
        // it is destroyed.
        if ((m_popup.Get() != nullptr)) {
            if (CommonPopUpWindow* p = m_popup.Get(); p->IsDone()) {
                p->DestroyObj();
                m_popup = {};
            }
        } else {
            for (size_t i = 0; i < m_PlateObjs.size(); ++i) {
                ActionListPlate* plate = m_PlateObjs[i].Get();
                if (plate == nullptr || !plate->IsTouch()) continue;
                OnPlateTouch(*plate);
                // A pop-up or a close ends the frame: no second plate acts with it.
                if ((m_popup.Get() != nullptr) || m_isClose) return;
            }
        }
    }
    // This also frees the list when the tutorial was marked but there was no novel player to run
    // it.
    if (m_isTutorial && IsNovelIdle()) m_isTutorial = false;
    if (m_nAlphaCount <= FADE_FRAME) {
        if (m_canvasGroup) m_canvasGroup->m_groupAlpha = 0.1f * static_cast<float>(m_nAlphaCount);
        ++m_nAlphaCount;
    }
}

void ActionListProc::OnPlateTouch(ActionListPlate& plate) {
    PhoneUiUtil::PlaySelect();
    const K kind = plate.GetListKind();
    auto finished = [](K k) { return ActionListPlate::IsWorkFinished(k); };
    switch (kind) {
        case K::DENWA_IMOUTO:
        case K::DENWA_BANDOU:
        case K::DENWA_AMANO:
            StartClose(RESULT::DAYAL, ActionListPlate::ConvActionToCharaKind(kind));
            break;
        case K::KAIWA_SHIKANO:
            if (m_isNoUseShortCutAction) {
                OpenPopUp(WordStrings::GetActionListNoUseText());
            } else {
                StartClose(RESULT::KAIWA, CHARA_KIND::SHIKANO_YUKO);
            }
            break;
        case K::KAIWA_KAKOGAWA:
            if (m_isNoUseShortCutAction) {
                OpenPopUp(WordStrings::GetActionListNoUseText());
            } else if (IsFlag(F::KAKOGAWA_RIDATU)) {
                OpenPopUp(WordStrings::GetKakogawaRidatuActionSelectText());
            } else {
                StartClose(RESULT::KAIWA, CHARA_KIND::KAKOGAWA_NOBUO);
            }
            break;
        case K::ACTION_TOTTE:
        case K::ACTION_DOOR:
        case K::ACTION_GAREKI:
            // Finished is tested before the fire bar, so work already done gives its own message
            // in a fire as well.
            if (finished(kind)) {
                OpenPopUp(WordStrings::GetSelectSagyouFinishText());
            } else if (m_isNoUseShortCutAction) {
                OpenPopUp(WordStrings::GetActionListNoUseText());
            } else {
                StartClose(kind == K::ACTION_TOTTE  ? RESULT::SAGYOU_TOTTE
                           : kind == K::ACTION_DOOR ? RESULT::SAGYOU_DOOR
                                                    : RESULT::SAGYOU_GAREKI,
                           CHARA_KIND::NUM);
            }
            break;
        default:
            break;
    }
}

void ActionListProc::OnTouchCloseBtn(bool isSe) {
    // A second press while closing would replace the stored result and restart the fade.
    if (m_isClose || m_isDone) return;
    if (isSe) PhoneUiUtil::PlaySelect();
    StartClose(RESULT::NONE, CHARA_KIND::NUM);
}

void ActionListProc::OnTouchKirikaeBtn() {
    if (m_isClose || m_isDone) return;
    PhoneUiUtil::PlaySelect();
    if (m_dispType == ACTION_DISP_TYPE::ACTION_DENWA) {
        SetUpActionList();
    } else {
        SetUpDayal();
    }
    // Saved after the rebuild, because the set-up methods are what change m_dispType.
    if (GameData* g = Util::GetGameData()) g->SetActionDispType(m_dispType);
}

void ActionListProc::DestroyObj() {
    GetObject().Destroy();
}
