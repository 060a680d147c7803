/*
 * Animates an arrow through its status: Enable(true) leads from SHOW to IDLE, Enable(false) from
 * HIDE to DISIBLE, where the object is switched off. Update moves m_fScaleRate one step per call,
 * and ApplyScale turns that rate into the object's size.
 */
#include "elevator/Arrow3dProc.h"

#include <algorithm>

#include "elevator/Arrow3dManager.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"

void Arrow3dProc::LoadLayout(LayoutReader& r) {
    int type = 0;
    r.Read("arrowType", type);
    // type starts at 0, so a value the read leaves untouched is rejected as well.
    if (type <= static_cast<int>(ARROW_TYPE::NONE) ||
        type >= static_cast<int>(ARROW_TYPE::TYPE_NUM)) {
        r.Fail("field \"arrowType\" must be 1 to 5");
    }
    m_type = static_cast<ARROW_TYPE>(type);
    r.Finish();
}

void Arrow3dProc::Awake() {
    // Must be taken before ApplyScale below sets the size to zero, or the arrow would have nothing
    // to grow back to.
    m_defult_scale = GetObject().GetTransform().localScale;
    m_arrowManager = Arrow3dManager::Get();
    m_fScaleRate = 0;
    ApplyScale();
    m_status = STATUS::DISIBLE;
    GetObject().SetActive(false);
}

float Arrow3dProc::GetScale() const {
    return GetObject().GetTransform().localScale.x;
}

void Arrow3dProc::ApplyScale() {
    GetObject().GetTransform().localScale = {m_defult_scale.x * m_fScaleRate,
                                             m_defult_scale.y * m_fScaleRate,
                                             m_defult_scale.z * m_fScaleRate};
}

void Arrow3dProc::Enable(bool b) {
    if (b) {
        // The rate is not reset here, so an arrow caught halfway through hiding grows on from its
        // current size.
        GetObject().SetActive(true);
        m_status = STATUS::SHOW;
    } else if (m_status != STATUS::DISIBLE) {
        m_status = STATUS::HIDE;
    }
}

// A scale of 0.5 gives a step of 0.05, so about 20 updates to full size. An x scale of zero or
// less takes the whole way in one step, which avoids the division.
void Arrow3dProc::Update() {
    // The step is 0.025 of the scene's scale units, so an arrow of scale s takes s / 0.025
    // frames; it is kept as a rate of that scale so all three axes stay in proportion.
    const float step = m_defult_scale.x > 0 ? ADD_SCALE_NUM / m_defult_scale.x : 1.0f;
    switch (m_status) {
        case STATUS::SHOW:
            m_fScaleRate = std::min(1.0f, m_fScaleRate + step);
            ApplyScale();
            if (m_fScaleRate >= 1.0f) m_status = STATUS::IDLE;
            break;
        case STATUS::HIDE:
            m_fScaleRate = std::max(0.0f, m_fScaleRate - step);
            ApplyScale();
            if (m_fScaleRate <= 0) {
                m_status = STATUS::DISIBLE;
                GetObject().SetActive(false);
            }
            break;
        default:
            break;
    }
}

void Arrow3dProc::OnDisable() {
    m_fScaleRate = 0;
    ApplyScale();
    m_status = STATUS::DISIBLE;
}

void Arrow3dProc::OnTouch() {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
    // The manager may not have been found in Awake, so it is looked up again.
    if (m_arrowManager == nullptr) m_arrowManager = Arrow3dManager::Get();
    if (m_arrowManager != nullptr) m_arrowManager->SetTouchType(m_type);
}
