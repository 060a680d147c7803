/*
 * Runs the title logo through a frame-counted sequence: fade in, wait, show the touch prompt, then
 * idle until told to fade out. DispStart and HideStart only set the step and reset the counter;
 * Update does the work, one step per frame. All timed steps share m_counter, so each change
 * between them sets it to 0.
 */
#include "scenes/TitleLogoDisp.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void TitleLogoDisp::Awake() {
    Object& o = GetObject();
    m_titleLogo = o.RequireChildComponent<Image>("Logo");
    m_touchTheScrrenObj = o.RequireChild("TouchTheScreen");
    m_touchTheScrrenObj->SetActive(false);
    m_counter = 0;
    m_step = STEP::NONE;
    SetLogoAlpha(0);
}

void TitleLogoDisp::SetLogoAlpha(float alpha) {
    // The colour stays white, so only the opacity of the picture changes.
    m_titleLogo->m_color = {1, 1, 1, alpha};
}

float TitleLogoDisp::GetLogoAlpha() const {
    return m_titleLogo->m_color.a;
}

void TitleLogoDisp::DispStart() {
    m_counter = 0;
    m_step = STEP::LOGO_DISP_START;
}

void TitleLogoDisp::HideStart() {
    // Only a logo that is shown (or coming in) goes; a second call while it fades does nothing.
    if (m_step == STEP::LOGO_HIDE_START || m_step == STEP::DONE || m_step == STEP::NONE) return;
    // The prompt goes at once, while the logo fades over the following frames.
    m_touchTheScrrenObj->SetActive(false);
    m_counter = 0;
    m_step = STEP::LOGO_HIDE_START;
}

void TitleLogoDisp::Update() {
    switch (m_step) {
        case STEP::LOGO_DISP_START:
            ++m_counter;
            if (m_counter <= FADE_FRAME) {
                SetLogoAlpha(static_cast<float>(m_counter) * ADD_ALPHA);
            } else {
                // Sets full opacity exactly, whatever the sum of the fade steps came to.
                SetLogoAlpha(1);
                m_counter = 0;
                m_step = STEP::WAIT;
            }
            break;
        case STEP::WAIT:
            // The prompt itself appears one update after this wait ends, in the next step.
            if (++m_counter > PROMPT_WAIT_FRAME) {
                m_counter = 0;
                m_step = STEP::TOUCH_THE_SCREEN_DISP;
            }
            break;
        case STEP::TOUCH_THE_SCREEN_DISP:
            m_touchTheScrrenObj->SetActive(true);
            m_step = STEP::IDLE;
            break;
        case STEP::LOGO_HIDE_START:
            ++m_counter;
            if (m_counter <= FADE_FRAME) {
                SetLogoAlpha(1 - static_cast<float>(m_counter) * ADD_ALPHA);
            } else {
                SetLogoAlpha(0);
                m_counter = 0;
                m_step = STEP::DONE;
            }
            break;
        // NONE, IDLE and DONE do nothing here; only a call to DispStart or, from IDLE, HideStart
        // moves on.
        default:
            break;
    }
}
