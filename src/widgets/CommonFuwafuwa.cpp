/*
 * Swings an object's scale between two bounds around a base read once from y. All three axes take
 * the same step, but only y is compared with the bounds.
 */
#include "widgets/CommonFuwafuwa.h"

#include "platform/engine/Object.h"

void CommonFuwafuwa::CaptureBase() {
    // A second capture in mid-swing would take a displaced scale for the base.
    if (m_isInputYpos) return;
    m_nPos = GetObject().GetTransform().localScale.y;
    m_isInputYpos = true;
}

void CommonFuwafuwa::SetEnable(bool enable) {
    CaptureBase();
    m_bEnable = enable;
    if (!enable) {
        GetObject().GetTransform().localScale = {m_nPos, m_nPos, m_nPos};
        m_bUp = false;
    }
}

void CommonFuwafuwa::Update() {
    if (!m_bEnable) return;
    CaptureBase();
    Vec3& s = GetObject().GetTransform().localScale;
    if (m_bUp) {
        if (s.y < m_nPos + MOVE_NUM_MAX) {
            s = {s.x + ADD_NUM, s.y + ADD_NUM, s.z + ADD_NUM};
        } else {
            // Turning takes a frame of its own, without movement.
            m_bUp = false;
        }
    } else {
        if (s.y > m_nPos - MOVE_NUM_MAX) {
            s = {s.x - ADD_NUM, s.y - ADD_NUM, s.z - ADD_NUM};
        } else {
            m_bUp = true;
        }
    }
}
