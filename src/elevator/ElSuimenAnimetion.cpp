#include "elevator/ElSuimenAnimetion.h"

#include "platform/engine/Object.h"

void ElSuimenAnimetion::Awake() {
    m_planes.clear();
    m_startPositions.clear();
    for (size_t i = 0; i < GetObject().GetChildCount(); ++i) {
        Object* p = GetObject().GetChild(i);
        m_planes.push_back(p);
        m_startPositions.push_back(p->GetTransform().localPosition);
    }
}

void ElSuimenAnimetion::OnEnable() {
    for (size_t i = 0; i < m_planes.size(); ++i)
        m_planes[i]->GetTransform().localPosition = m_startPositions[i];
    m_nFrontIndex = 0;
    m_isSkipFrame = true;
    m_nFrameCounter = 0;
}

void ElSuimenAnimetion::Update() {
    if (m_isSkipFrame) {
        m_isSkipFrame = false;
        return;
    }
    // The water moves on every second frame only: slow enough to read as a drift.
    if ((m_nFrameCounter++ % 2) != 0) return;
    for (Object* p : m_planes) p->GetTransform().localPosition.z -= MOVE_NUM;
    if (m_planes.size() < 2) return;
    Vec3& p0 = m_planes[0]->GetTransform().localPosition;
    Vec3& p1 = m_planes[1]->GetTransform().localPosition;
    const Vec3 s0 = m_startPositions[0], s1 = m_startPositions[1];
    if (m_nFrontIndex == 0 && p1.z <= s0.z) {
        p0 = {s1.x, s1.y, s1.z - MOVE_NUM};
        p1 = {s0.x, s0.y, s0.z - MOVE_NUM};
        m_nFrontIndex = 1;
    } else if (m_nFrontIndex == 1 && p0.z <= s0.z) {
        // Plane 0 is now the rear one; the same hand-over happens when it reaches the front.
        p0 = {s0.x, s0.y, s0.z - MOVE_NUM};
        p1 = {s1.x, s1.y, s1.z - MOVE_NUM};
        m_nFrontIndex = 0;
    }
}
