/*
 * Swings the alpha of an image, or of a text when there is no image, between 0 and 1. Awake finds
 * the graphic, OnEnable restarts from transparent, and Update moves the value and writes it
 * through SetAlpha.
 */
#include "widgets/CommonAlphaFuwafuwa.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void CommonAlphaFuwafuwa::Awake() {
    m_image = GetObject().GetComponent<Image>();
    if (m_image == nullptr) m_text = GetObject().GetComponent<Text>();
    m_alpha = 0;
    m_WaitCounter = 0;
    m_isUp = true;
}

void CommonAlphaFuwafuwa::OnEnable() {
    m_alpha = 0;
    m_isUp = true;
    SetAlpha(m_alpha);
}

void CommonAlphaFuwafuwa::SetAlpha(float alpha) {
    const Color c{1, 1, 1, alpha};
    if (m_image)
        m_image->m_color = c;
    else if (m_text)
        m_text->m_color = c;
}

void CommonAlphaFuwafuwa::Update() {
    if (m_WaitCounter > 0) {
        --m_WaitCounter;
        return;
    }
    if (m_isUp) {
        m_alpha += ADD_ALPHA_NUM;
        // 62 steps reach about 0.992, and the 63rd passes 1 and is cut back to it.
        if (m_alpha > 1) {
            m_alpha = 1;
            m_isUp = false;
            m_WaitCounter = TOP_WAIT_FRAME;
        }
    } else {
        m_alpha -= ADD_ALPHA_NUM;
        if (m_alpha < 0) {
            m_alpha = 0;
            m_isUp = true;
        }
    }
    SetAlpha(m_alpha);
}
