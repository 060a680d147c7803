/*
 * Shows a signed number that fades in while rising and, after DestroyObj, fades out while sinking
 * and destroys its object. One frame counter drives both directions, and ApplyAlpha derives the
 * alpha from it.
 */
#include "widgets/CommonAddParamNums.h"

#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void CommonAddParamNums::Awake() {
    m_text = GetObject().GetComponentInChildren<Text>();
    m_rect = GetObject().GetComponent<RectTransform>();
    // Later methods use both pointers without a null test, so a faulty layout has to stop here.
    if (m_text == nullptr || m_rect == nullptr) {
        throw LayoutError(GetObject().GetSourceFile(), GetObject().GetPath(),
                          "a rising number needs a RectTransform and a Text");
    }
    m_nCounter = 0;
    m_isDestroy = false;
    ApplyAlpha();
}

void CommonAddParamNums::ApplyAlpha() {
    // 0.05 is 1 / COUNTER_MAX, so the two must change together: a count of 10 gives 0.5, and 20
    // gives 1.
    m_text->m_color.a = static_cast<float>(m_nCounter) * 0.05f;
}

float CommonAddParamNums::GetAlpha() const {
    return m_text->m_color.a;
}
float CommonAddParamNums::GetY() const {
    return m_rect->m_pos.y;
}

void CommonAddParamNums::SetNum(int32_t num) {
    // Zero counts as MINUS and shows as a red "0". A negative number brings its own sign, and the
    // current alpha is kept in both branches.
    if (num <= 0) {
        m_numStatus = NUM_STATUS::MINUS;
        m_text->SetText(std::to_string(num));
        m_text->m_color = {1, 0, 0, m_text->m_color.a};
    } else {
        m_numStatus = NUM_STATUS::PLUS;
        m_text->SetText("+" + std::to_string(num));
        m_text->m_color = {0, 0, 1, m_text->m_color.a};
    }
}

void CommonAddParamNums::SetPosition(float x, float y, float z) {
    (void)z;  // a screen label: only the layout plane counts
    m_rect->m_pos = {x, y};
}

void CommonAddParamNums::DestroyObj() {
    // The fade-out starts from the full count even if the fade-in was still running, so it lasts
    // 20 frames.
    m_nCounter = COUNTER_MAX;
    m_isDestroy = true;
}

void CommonAddParamNums::Update() {
    // Layout y grows downwards: rising is a smaller y.
    if (!m_isDestroy) {
        if (m_nCounter >= COUNTER_MAX) return;
        ++m_nCounter;
        ApplyAlpha();
        m_rect->m_pos.y -= MOVE_Y_NUM;
        return;
    }
    --m_nCounter;
    ApplyAlpha();
    m_rect->m_pos.y += MOVE_Y_NUM;
    if (m_nCounter <= 0) GetObject().Destroy();
}
