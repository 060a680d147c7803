#include "elevator/ElDustDispCanvas.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void ElDustDispCanvas::Awake() {
    RectTransform* rt = GetObject().RequireChildComponent<RectTransform>("Dust");
    m_x = &rt->m_pos.x;
    m_startX = *m_x + START_OFFSET;
    *m_x = m_startX;
}

float ElDustDispCanvas::GetX() const {
    return m_startX + static_cast<float>(m_nPosition) * MOVE_NUM;
}

void ElDustDispCanvas::Update() {
    if (++m_frameCounter % 4 != 0) return;
    // The position is counted in whole moves, so the drift never creeps off over a long night.
    m_nPosition += m_isRight ? 1 : -1;
    if (++m_nMoveCount >= MOVE_TICKS) {
        m_nMoveCount = 0;
        m_isRight = !m_isRight;
    }
    *m_x = GetX();
}
