/*
 * Fades a graphic by recomputing its alpha from a frame counter. SetDispStart and SetDispEnd set
 * the first value and arm the counter, Update advances it, and the return to IDLE is what IsFinish
 * reports.
 */
#include "widgets/CommonImgAlphaDisp.h"

#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void CommonImgAlphaDisp::LoadLayout(LayoutReader& r) {
    r.Read("speedDown", m_SpeedDownNum);
    r.Finish();
}

void CommonImgAlphaDisp::Awake() {
    m_status = STATUS::IDLE;
    m_img = GetObject().GetComponent<Image>();
    if (m_img == nullptr) m_text = GetObject().GetComponent<Text>();
    // Must be read before SetAlpha(0) below overwrites the graphic's alpha.
    if (const Graphic* g = Target()) m_motoColor = g->m_color;
    m_nCounter = 0;
    SetAlpha(0);
}

Graphic* CommonImgAlphaDisp::Target() const {
    if (m_img) return m_img;
    return m_text;
}

void CommonImgAlphaDisp::SetAlpha(float alpha) {
    if (Graphic* g = Target()) {
        // The argument is a fraction of the original alpha: 0.5 on a colour with alpha 0.8 gives
        // 0.4. The whole colour is rewritten, so a tint set elsewhere after Awake is lost.
        g->m_color = m_motoColor;
        g->m_color.a = m_motoColor.a * alpha;
    }
}

void CommonImgAlphaDisp::SetDispStart() {
    m_status = STATUS::DISP_START;
    m_nCounter = 0;
    SetAlpha(0);
}

void CommonImgAlphaDisp::SetDispEnd() {
    m_nCounter = 0;
    m_status = STATUS::DISP_END;
    SetAlpha(1);
}

void CommonImgAlphaDisp::SkipDisp() {
    SetAlpha(1);
    m_status = STATUS::IDLE;
}

void CommonImgAlphaDisp::SkipHide() {
    SetAlpha(0);
    m_status = STATUS::IDLE;
}

void CommonImgAlphaDisp::Update() {
    if (m_status == STATUS::IDLE) return;
    const int32_t d = m_SpeedDownNum;
    // A slow-down of 6 gives 60 frames, with done at about 0.5 on frame 30; 0 means normal speed.
    const int32_t length = d != 0 ? DISP_FRAME * d : DISP_FRAME;
    const float step = d != 0 ? ADD_SCALE_NUM / static_cast<float>(d) : ADD_SCALE_NUM;
    ++m_nCounter;
    const bool in = m_status == STATUS::DISP_START;
    if (m_nCounter < length) {
        const float done = step * static_cast<float>(m_nCounter);
        SetAlpha(in ? done : 1 - done);
        return;
    }
    SetAlpha(in ? 1.0f : 0.0f);
    m_status = STATUS::IDLE;
}
