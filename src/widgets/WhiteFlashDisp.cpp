/*
 * Fades the canvas group in, holds it and fades it out, one small change per Update. The step and
 * the counter hold the whole progress, and each change of step zeroes the counter for the next.
 */
#include "widgets/WhiteFlashDisp.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "widgets/WidgetUtil.h"

void WhiteFlashDisp::Awake() {
    m_canvasGroup = WidgetUtil::RequireGroup(GetObject());
    m_nCounter = 0;
    m_step = STEP::DISP;
    SetAlpha(0);
}

void WhiteFlashDisp::SetAlpha(float alpha) {
    if (m_canvasGroup) m_canvasGroup->m_groupAlpha = alpha;
}

void WhiteFlashDisp::DestroyObj() {
    GetObject().Destroy();
}

void WhiteFlashDisp::Update() {
    switch (m_step) {
        case STEP::DISP:
            ++m_nCounter;
            // Frames 1 to 9 give 0.1 to 0.9; the tenth sets exactly 1, free of float rounding.
            if (m_nCounter <= 9) {
                SetAlpha(0.1f * static_cast<float>(m_nCounter));
            } else {
                SetAlpha(1);
                m_nCounter = 0;
                m_step = STEP::WAIT;
            }
            break;
        case STEP::WAIT:
            ++m_nCounter;
            // The test follows the increment, so this step ends on its 21st update.
            if (m_nCounter > 20) {
                m_nCounter = 0;
                m_step = STEP::DISABLE;
            }
            break;
        case STEP::DISABLE:
            ++m_nCounter;
            if (m_nCounter <= 9) {
                SetAlpha(1 - 0.1f * static_cast<float>(m_nCounter));
            } else {
                SetAlpha(0);
                m_nCounter = 0;
                m_step = STEP::DONE;
            }
            break;
        case STEP::DONE:
            // The object stays, fully transparent, until its owner calls DestroyObj.
            break;
    }
}
