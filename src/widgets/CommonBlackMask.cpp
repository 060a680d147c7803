/*
 * Fades a black image in, holds it, and fades it out on request. DispStart begins the fade, and
 * Update carries it through the hold to STEP_IDLE, where it stays until HideStart. IsDipsFinish
 * and IsHideFinish tell the caller when each half has ended.
 */
#include "widgets/CommonBlackMask.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void CommonBlackMask::Awake() {
    m_BlackImg = GetObject().RequireChildComponent<Image>("BlackImg");
    m_fadeTime = DEFAULT_TIME;
    m_waitTime = DEFAULT_TIME;
    m_counter = 0;
    m_step = STEP::STEP_NONE;
    SetAlpha(0);
}

void CommonBlackMask::SetUp(int32_t fadeTime, int32_t waitTime) {
    m_fadeTime = fadeTime;
    m_waitTime = waitTime;
}

void CommonBlackMask::HideStart() {
    // A repeated request is ignored, so a finished fade is not reopened. During a fade-in the
    // request is accepted, and the fade-out starts from the alpha reached so far.
    if (m_step == STEP::STEP_DISP_HIDE || m_step == STEP::STEP_DONE) return;
    m_step = STEP::STEP_DISP_HIDE;
}

void CommonBlackMask::SetAlpha(float alpha) {
    // The stored value is not clamped, only the one given to the image, so a step may overshoot
    // until Update sets the exact end value.
    m_nowAlpha = alpha;
    // The mask is a plain black rectangle; only its alpha changes.
    if (m_BlackImg) m_BlackImg->m_color = {0, 0, 0, std::clamp(alpha / ALPHA_MAX, 0.0f, 1.0f)};
}

void CommonBlackMask::DestroyObj() {
    GetObject().Destroy();
}

void CommonBlackMask::Update() {
    switch (m_step) {
        case STEP::STEP_DISP_START:
            // A fade time of 60 adds 4.25 a frame and reaches 255 after 60 frames. The step
            // changes in the frame after that.
            if (m_nowAlpha < ALPHA_MAX && m_fadeTime > 0) {
                SetAlpha(m_nowAlpha + ALPHA_MAX / static_cast<float>(m_fadeTime));
            } else {
                SetAlpha(ALPHA_MAX);
                m_counter = 0;
                m_step = STEP::STEP_WAIT;
            }
            break;
        case STEP::STEP_WAIT:
            ++m_counter;
            if (m_counter > m_waitTime) {
                m_counter = 0;
                m_step = STEP::STEP_IDLE;
            }
            break;
        case STEP::STEP_DISP_HIDE:
            if (m_nowAlpha > 0 && m_fadeTime > 0) {
                SetAlpha(m_nowAlpha - ALPHA_MAX / static_cast<float>(m_fadeTime));
            } else {
                SetAlpha(0);
                m_step = STEP::STEP_DONE;
            }
            break;
        default:
            break;
    }
}
