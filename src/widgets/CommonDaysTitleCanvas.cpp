/*
 * Plays a fixed chain of fades and pauses. Two faders, one for the black background and one for
 * the text, do the fading; Update polls the one that is running and starts the next when its turn
 * comes. The pauses between them share m_counter, which must be 0 on entering a pause because
 * Count only adds. The chain rests in DONE until the owner calls DestroyObj.
 */
#include "widgets/CommonDaysTitleCanvas.h"

#include "data/GameData.h"
#include "definitions/WordStrings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonImgAlphaDisp.h"

void CommonDaysTitleCanvas::Awake() {
    Object& o = GetObject();
    m_blackMaskAlpha = o.RequireChildComponent<CommonImgAlphaDisp>("BlackBg");
    m_DayTextAlpha = o.RequireChildComponent<CommonImgAlphaDisp>("DaysText");
    m_DaysText = o.RequireChildComponent<Text>("DaysText");
    m_isBlackMaskDispEnd = false;
    // Cleared here and not in Start, which would wipe out a SetDay made in between.
    m_isSetDay = false;
    m_step = STEP::BLACK_MASK_DISP_WAIT;
    m_counter = 0;
}

// The card starts on its first frame rather than at creation, so that an owner's SetDay right
// after creating it wins over the current day, and the faders (awoken with the card) are set.
void CommonDaysTitleCanvas::Start() {
    if (!m_isSetDay) {
        // Without game data the card shows day 1.
        const GameData* g = Util::GetGameData();
        m_DaysText->SetText(WordStrings::GetDaysTitleText(g ? g->GetNowDay() : 1));
    }
    StartFade(*m_blackMaskAlpha, true);
    m_step = STEP::BLACK_MASK_DISP_WAIT;
    m_counter = 0;
    m_isBlackMaskDispEnd = false;
}

void CommonDaysTitleCanvas::SetDay(int32_t day) {
    m_DaysText->SetText(WordStrings::GetDaysTitleText(day));
    m_isSetDay = true;
}

void CommonDaysTitleCanvas::DestroyObj() {
    GetObject().Destroy();
}

bool CommonDaysTitleCanvas::Count(int32_t n) {
    // The count is raised first and compared strictly: with n = 60 the first 60 calls return false
    // and the 61st true.
    return ++m_counter > n;
}

void CommonDaysTitleCanvas::StartFade(CommonImgAlphaDisp& fader, bool in) {
    fader.SpeedDown(FADE_SPEED_DOWN);
    if (in) {
        fader.SetDispStart();
    } else {
        fader.SetDispEnd();
    }
}

void CommonDaysTitleCanvas::Update() {
    switch (m_step) {
        case STEP::BLACK_MASK_DISP_WAIT:
            if (m_blackMaskAlpha->IsFinish()) {
                // Stays true through the later steps, so an owner that polls late still learns
                // that the black has fully covered the screen.
                m_isBlackMaskDispEnd = true;
                m_step = STEP::WAIT_00;
            }
            break;
        case STEP::WAIT_00:
            // No reset was needed on the way in, as Start left the counter at 0 and the mask's
            // fade does not count.
            if (Count(BLACK_WAIT_FRAME)) {
                m_counter = 0;
                StartFade(*m_DayTextAlpha, true);
                m_step = STEP::DAYS_TITLE_DISP_WAIT;
            }
            break;
        case STEP::DAYS_TITLE_DISP_WAIT:
            if (m_DayTextAlpha->IsFinish()) {
                m_counter = 0;
                m_step = STEP::WAIT_01;
            }
            break;
        case STEP::WAIT_01:
            if (Count(DAYS_TITLE_SHOW_FRAME)) {
                m_counter = 0;
                StartFade(*m_DayTextAlpha, false);
                m_step = STEP::DAYS_TITLE_HIDE_WAIT;
            }
            break;
        case STEP::DAYS_TITLE_HIDE_WAIT:
            if (m_DayTextAlpha->IsFinish()) {
                m_counter = 0;
                m_step = STEP::WAIT_02;
            }
            break;
        case STEP::WAIT_02:
            if (Count(BLACK_WAIT_FRAME)) {
                m_counter = 0;
                StartFade(*m_blackMaskAlpha, false);
                m_step = STEP::BLACK_MASK_HIDE_WAIT;
            }
            break;
        case STEP::BLACK_MASK_HIDE_WAIT:
            if (m_blackMaskAlpha->IsFinish()) m_step = STEP::DONE;
            break;
        case STEP::DONE:
            break;
    }
}
