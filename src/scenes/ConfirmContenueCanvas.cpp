/*
 * Drives the continue confirmation as a small state machine. Awake wires the labels and buttons,
 * Start fills the labels and opens the window, and Update moves on as the scale animation
 * finishes. Both buttons end in Answer, which accepts input only while the window is idle, so
 * touches during the opening or closing animation do nothing. The answer is stored before the
 * closing begins and stays readable until the owner calls DestroyObj.
 */
#include "scenes/ConfirmContenueCanvas.h"

#include "data/GameData.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

void ConfirmContenueCanvas::Awake() {
    Object& o = GetObject();
    m_scaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    m_daysText = o.RequireChildComponent<Text>("Window/DaysText");
    m_nameText = o.RequireChildComponent<Text>("Window/NameText");
    using C = ConfirmContenueCanvas;
    PhoneUiUtil::Bind<C>(o, "Window/OkBtn", this, [](C& c) { c.OnTouchOk(); });
    PhoneUiUtil::Bind<C>(o, "Window/CancelBtn", this, [](C& c) { c.OnTouchCancel(); });
    m_step = STEP::DISP_START;
    m_result = RESULT::CANCEL;
}

// The labels are filled before the window opens: the opening hides rich-text labels while it
// scales and puts back the text they had when it started.
void ConfirmContenueCanvas::Start() {
    // Without game data both labels keep the text they already had, and the window still opens.
    if (const GameData* g = Util::GetGameData()) {
        m_daysText->SetText(
            WordStrings::GetDayTimeText(g->GetNowDay(), g->GetNowTime(), g->GetNowTurn()));
        // The name is the player's own typing: shown exactly as typed, never read as markup.
        const std::string name = g->IsEventFlag(GameData::EVENT_FLAG::INPUT_NAME)
                                     ? RichText::Escape(g->GetPlayerName())
                                     : std::string(NO_NAME_TEXT);
        m_nameText->SetText(name + "\n" + Util::GetPlayTimeText(g->GetTotalPlayTime()));
    }
    m_scaleDisp->SetDispStart(false);
    m_step = STEP::DISP_START;
}

// Leaving IDLE here is what makes a second touch harmless: its call fails the check and cannot
// overwrite m_result.
void ConfirmContenueCanvas::Answer(RESULT result) {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    m_result = result;
    m_step = STEP::HIDE_SETTING;
}

void ConfirmContenueCanvas::OnTouchOk() {
    Answer(RESULT::START);
}
void ConfirmContenueCanvas::OnTouchCancel() {
    Answer(RESULT::CANCEL);
}

void ConfirmContenueCanvas::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_scaleDisp->IsFinish()) m_step = STEP::IDLE;
            break;
        // The closing is started once, one step before its end is polled, so HIDE_WAIT does not
        // take the finished opening for a finished closing.
        case STEP::HIDE_SETTING:
            m_scaleDisp->SetDispEnd();
            m_step = STEP::HIDE_WAIT;
            break;
        case STEP::HIDE_WAIT:
            if (m_scaleDisp->IsFinish()) m_step = STEP::DONE;
            break;
        default:
            break;
    }
}

void ConfirmContenueCanvas::DestroyObj() {
    GetObject().Destroy();
}
