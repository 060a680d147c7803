#include "skills/SkillSelectedIconAnime.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void SkillSelectedIconAnime::Awake() {
    for (const auto& c : GetObject().GetComponents()) {
        if (auto* g = dynamic_cast<Graphic*>(c.get())) {
            m_graphic = g;
            break;
        }
    }
}

void SkillSelectedIconAnime::OnEnable() {
    // Every showing starts from the left, unseen: a plate chosen anew never shows the light
    // where the previous plate left it.
    m_nFrameCounter = 0;
    m_nAlphaCount = 0;
    SetX(START_X);
    ApplyAlpha();
}

float SkillSelectedIconAnime::GetX() const {
    return GetObject().GetTransform().localPosition.x;
}

void SkillSelectedIconAnime::SetX(float x) {
    GetObject().GetTransform().localPosition.x = x;
}

void SkillSelectedIconAnime::ApplyAlpha() {
    if (m_graphic != nullptr) m_graphic->m_color.a = GetAlpha();
}

void SkillSelectedIconAnime::Update() {
    if (++m_nFrameCounter < MOVE_FRAME) return;
    m_nFrameCounter = 0;
    // Positions are whole multiples of 5, so the float sums stay exact and the comparisons
    // below meet their edges on the step that reaches them.
    const float x = GetX() + ADD_X;
    if (x > FADE_OUT_X) {
        m_nAlphaCount = std::max(0, m_nAlphaCount - 1);
    } else if (x >= FADE_IN_X) {
        m_nAlphaCount = std::min(ALPHA_MAX_COUNT, m_nAlphaCount + 1);
    }
    SetX(x >= END_X ? RESTART_X : x);
    ApplyAlpha();
}
