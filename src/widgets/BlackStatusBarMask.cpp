/*
 * Fades a black image in or out by counting frames. On and Off set the starting alpha, and
 * StartFade sets the length, the alpha step and the direction. Update then advances the fade,
 * writes the exact end value when the count reaches the time, and returns to NONE. The object is
 * activated by On and stays active through Off's fade until its last frame.
 */
#include "widgets/BlackStatusBarMask.h"

#include <algorithm>

#include "data/TmpData.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"

void BlackStatusBarMask::Awake() {
    m_mask = GetObject().GetComponent<Image>();
    if (m_mask == nullptr) m_mask = GetObject().AddComponent<Image>();
    Init();
}

void BlackStatusBarMask::Init() {
    m_time = 0;
    m_count = 0;
    m_step = STEP::NONE;
    m_addAlpha = 0;
}

float BlackStatusBarMask::GetAlpha() const {
    return m_mask ? m_mask->m_color.a : 0.0f;
}

void BlackStatusBarMask::SetAlpha(float a) {
    if (m_mask) m_mask->m_color = {0, 0, 0, std::clamp(a, 0.0f, 1.0f)};
}

void BlackStatusBarMask::StartFade(int32_t time, STEP step) {
    m_time = std::max(0, time);
    m_count = 0;
    // 1 / 0 would make the alpha step infinite and the first alpha NaN.
    m_addAlpha = m_time > 0 ? 1.0f / static_cast<float>(m_time) : 1.0f;
    m_step = step;
}

void BlackStatusBarMask::On(int32_t time) {
    SetAlpha(0);
    StartFade(time, STEP::DISP);
    // The strip covers the unsafe area when there is one, else the height it was laid out with.
    if (const TmpData* tmp = Util::GetTmpData(); tmp && tmp->GetTopSafeArea() > 0) {
        // The height only grows: a strip laid out taller than the safe area keeps its height.
        if (auto* rt = GetObject().GetComponent<RectTransform>())
            rt->m_size.y = std::max(rt->m_size.y, tmp->GetTopSafeArea());
    }
    GetObject().SetActive(true);
}

void BlackStatusBarMask::Off(int32_t time) {
    SetAlpha(1);
    StartFade(time, STEP::HIDE);
}

void BlackStatusBarMask::Update() {
    switch (m_step) {
        case STEP::DISP:
            ++m_count;
            // Alpha is worked out from the count instead of being added up, so rounding errors do
            // not build up. A time of 4 gives 0.25, 0.5, 0.75 and 1.
            SetAlpha(m_addAlpha * static_cast<float>(m_count));
            if (m_count >= m_time) {
                SetAlpha(1);
                m_step = STEP::NONE;
            }
            break;
        case STEP::HIDE:
            ++m_count;
            SetAlpha(1 - m_addAlpha * static_cast<float>(m_count));
            if (m_count >= m_time) {
                SetAlpha(0);
                m_step = STEP::NONE;
                GetObject().SetActive(false);
            }
            break;
        case STEP::NONE:
            break;
    }
}
