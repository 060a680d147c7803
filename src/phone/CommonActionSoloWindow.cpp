/*
 * Asks Yes or No about one action and reports the answer once the window has finished closing.
 * SetUp() fills the plate and starts the opening, then Update() walks m_step through the opening,
 * an optional tutorial, the wait for an answer and the closing. OnTouch() supplies the answer that
 * moves it from IDLE to HIDE_WAIT. Awake() must come before SetUp(), as it finds the parts and
 * clears the tutorial mark.
 */
#include "phone/CommonActionSoloWindow.h"

#include "data/GameData.h"
#include "definitions/NovelDef.h"
#include "novel/ZnNovelMain.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

void CommonActionSoloWindow::Awake() {
    Object& o = GetObject();
    m_actionPlate = o.RequireChildComponent<ActionListPlate>("Window/ActionPlate");
    m_scaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    PhoneUiUtil::Bind<CommonActionSoloWindow>(o, "Window/YesBtn", this,
                                              [](CommonActionSoloWindow& w) { w.OnTouch(1); });
    PhoneUiUtil::Bind<CommonActionSoloWindow>(o, "Window/NoBtn", this,
                                              [](CommonActionSoloWindow& w) { w.OnTouch(0); });
    // NO stands until Yes is pressed, so the result means an answer only once IsDone() is true.
    m_result = RESULT::NO;
    m_isSagyouTutorial = false;
}

void CommonActionSoloWindow::SetUp(ActionListPlate::ACTION_LIST_KIND action) {
    m_actionPlate->SetUp(action, true);
    m_scaleDisp->SetDispStart(false);
    m_step = STEP::DISP_WAIT;
    GameData* g = Util::GetGameData();
    if (action == ActionListPlate::ACTION_LIST_KIND::ACTION_TOTTE && g != nullptr &&
        !g->IsEventFlag(GameData::EVENT_FLAG::SYOKAI_HAND_RAIL)) {
        // Marked at set-up, before the tutorial has played, so a later window for the same action
        // skips it.
        g->SetEventFlag(GameData::EVENT_FLAG::SYOKAI_HAND_RAIL, true);
        m_isSagyouTutorial = true;
        Util::UpdateHintText();
    }
}

void CommonActionSoloWindow::Update() {
    switch (m_step) {
        case STEP::DISP_WAIT:
            // The tutorial and the buttons both wait for the opening to finish.
            if (!m_scaleDisp->IsFinish()) break;
            if (m_isSagyouTutorial) {
                m_isSagyouTutorial = false;
                if (ZnNovelMain* n = ZnNovelMain::Get()) {
                    n->SetSortOrder(TUTORIAL_SORT_ORDER);
                    n->StartNovel(ParamDef::NOVEL_READ_DATA{CharaDefine::CHARA_KIND::NONE,
                                                            NovelDefine::NOVEL_TYPE::TUTORIAL,
                                                            TUTORIAL_NOVEL_NUMBER});
                }
                m_step = STEP::TUTORIAL_WAIT;
            } else {
                m_step = STEP::IDLE;
            }
            break;
        case STEP::TUTORIAL_WAIT:
            // With no novel player the wait ends at once and the buttons still come alive.
            if (const ZnNovelMain* n = ZnNovelMain::Get(); n == nullptr || !n->IsBusy())
                m_step = STEP::IDLE;
            break;
        case STEP::HIDE_WAIT:
            if (m_scaleDisp->IsFinish()) m_step = STEP::DONE;
            break;
        default:
            break;
    }
}

void CommonActionSoloWindow::OnTouch(int32_t num) {
    // Presses during the opening, the tutorial or the closing are dropped, not queued.
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    m_result = num == 1 ? RESULT::YES : RESULT::NO;
    // The closing starts before the step changes, because HIDE_WAIT polls the same IsFinish() that
    // was already true for the opening.
    m_scaleDisp->SetDispEnd();
    m_step = STEP::HIDE_WAIT;
}

void CommonActionSoloWindow::DestroyObj() {
    GetObject().Destroy();
}
