/*
 * Runs a title sequence as a state machine with one step per fade or pause. SetUp must be called
 * to start it; Update then waits for the fade components to finish or for the shared counter to
 * run out before moving on. The owner can poll IsDone and has to call DestroyObj itself, because
 * the sequence does not remove its object.
 */
#include "widgets/CommonBlackLargeTitleCanvas.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "widgets/CommonImgAlphaDisp.h"
#include "widgets/CommonWindowScaleDisp.h"

void CommonBlackLargeTitleCanvas::Awake() {
    Object& o = GetObject();
    m_BlackMask = o.RequireChild("BlackMask");
    m_BlackMaskAlpha = o.RequireChildComponent<CommonWindowScaleDisp>("BlackMask");
    m_text = o.RequireChildComponent<Text>("TitleText");
    m_titleTextAlpha = o.RequireChildComponent<CommonImgAlphaDisp>("TitleText");
}

void CommonBlackLargeTitleCanvas::SetUp(const std::string& text, int32_t textShowTime,
                                        bool isBlackMaskShow) {
    m_counter = 0;
    m_textShowTime = textShowTime;
    m_isBlackMaskShow = isBlackMaskShow;
    m_text->SetText(text);
    if (m_isBlackMaskShow) {
        m_BlackMaskAlpha->SetDispStart(true);
        m_BlackMaskAlpha->m_SpeedDownNum = FADE_SPEED_DOWN;
        m_step = STEP::BLACKMASK_START;
    } else {
        // Without a mask the sequence starts directly with the title, leaving out the mask fade
        // and the first pause.
        m_BlackMask->SetActive(false);
        StartTextFade(true);
        m_step = STEP::TEXT_START;
    }
}

void CommonBlackLargeTitleCanvas::SetFontSize(int32_t size) {
    // A size of 0 or less keeps the current font size.
    if (size > 0) m_text->m_fontSize = static_cast<float>(size);
}

void CommonBlackLargeTitleCanvas::DestroyObj() {
    GetObject().Destroy();
}

bool CommonBlackLargeTitleCanvas::Count(int32_t n) {
    // The frame is added before the test, so 60 is reached on the 60th call, and 0 or less on the
    // first. The caller resets the counter.
    return ++m_counter >= n;
}

void CommonBlackLargeTitleCanvas::StartTextFade(bool in) {
    m_titleTextAlpha->m_SpeedDownNum = FADE_SPEED_DOWN;
    if (in) {
        m_titleTextAlpha->SetDispStart();
    } else {
        m_titleTextAlpha->SetDispEnd();
    }
}

void CommonBlackLargeTitleCanvas::Update() {
    switch (m_step) {
        case STEP::BLACKMASK_START:
            if (m_BlackMaskAlpha->IsFinish()) m_step = STEP::WAIT_00;
            break;
        case STEP::WAIT_00:
            if (Count(PAUSE_FRAME)) {
                // All the pauses share this counter, so it has to be back at 0 before the next one
                // begins.
                m_counter = 0;
                StartTextFade(true);
                m_step = STEP::TEXT_START;
            }
            break;
        case STEP::TEXT_START:
            if (m_titleTextAlpha->IsFinish()) {
                m_counter = 0;
                m_step = STEP::WAIT_01;
            }
            break;
        case STEP::WAIT_01:
            if (Count(m_textShowTime)) {
                m_counter = 0;
                StartTextFade(false);
                m_step = STEP::TEXT_HIDE;
            }
            break;
        case STEP::TEXT_HIDE:
            if (m_titleTextAlpha->IsFinish()) {
                m_counter = 0;
                // Without a mask there is nothing to fade out, so only the last pause remains.
                m_step = m_isBlackMaskShow ? STEP::WAIT_02 : STEP::WAIT_03;
            }
            break;
        case STEP::WAIT_02:
            if (Count(PAUSE_FRAME)) {
                m_counter = 0;
                m_BlackMaskAlpha->SetDispEnd();
                m_step = STEP::BLACKMASK_HIDE;
            }
            break;
        case STEP::BLACKMASK_HIDE:
            if (m_BlackMaskAlpha->IsFinish()) {
                m_counter = 0;
                m_step = STEP::WAIT_03;
            }
            break;
        case STEP::WAIT_03:
            // DONE is final until SetUp is called again: the default branch does nothing.
            if (Count(PAUSE_FRAME)) m_step = STEP::DONE;
            break;
        default:
            break;
    }
}
