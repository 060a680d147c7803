/*
 * Drives the Smoke image through m_step: 1 fades it in, 2 slowly swells and shrinks it, 3 fades it
 * out and destroys the object, and 0 is idle. DispStart and HideStart choose the step, Update
 * advances the counters, and Apply writes the resulting alpha and scale to the image.
 */
#include "elevator/ElKajiKemuriEff.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void ElKajiKemuriEff::Awake() {
    m_image = GetObject().RequireChildComponent<Image>("Smoke");
    Init();
}

void ElKajiKemuriEff::Init() {
    m_alpha = 0;
    m_alphaCounter = 0;
    m_scaleCounter = 0;
    m_pauseCounter = 0;
    m_frameCounter = 0;
    m_step = 0;
    m_isGrow = true;
    Apply();
}

void ElKajiKemuriEff::Apply() {
    m_image->m_color = {1, 1, 1, static_cast<float>(m_alpha) / 255.0f};
    const float s = GetScale();
    m_image->GetObject().GetTransform().localScale = {s, s, 1};
}

void ElKajiKemuriEff::DispStart(bool isSoon) {
    // Clears any earlier fade or swelling first, so a restart begins from alpha 0 and scale count
    // 0.
    Init();
    m_step = 1;
    if (isSoon) {
        m_alpha = 255;
        m_step = 2;
        Apply();
    }
}

void ElKajiKemuriEff::HideStart(bool isSoon) {
    m_alphaCounter = 0;
    m_step = 3;
    if (isSoon) GetObject().Destroy();
}

void ElKajiKemuriEff::Update() {
    switch (m_step) {
        case 1:
            // Alpha climbs 2, 4, 6 and so on to 254 on frame 127; frame 128 sets 255 and hands
            // over to the swelling.
            m_alphaCounter += 2;
            if (m_alphaCounter <= 254) {
                m_alpha = m_alphaCounter;
            } else {
                m_alpha = 255;
                m_step = 2;
            }
            Apply();
            break;
        case 2:
            // One tick every five frames. At either end the scale count is clamped, the direction
            // turns round and the size holds for PAUSE_TICKS ticks.
            if (++m_frameCounter % 5 != 0) return;
            if (m_pauseCounter > 0) {
                --m_pauseCounter;
                return;
            }
            m_scaleCounter += m_isGrow ? 1 : -1;
            if (m_scaleCounter >= SCALE_STEP_NUM || m_scaleCounter <= 0) {
                m_scaleCounter = m_isGrow ? SCALE_STEP_NUM : 0;
                m_isGrow = !m_isGrow;
                m_pauseCounter = PAUSE_TICKS;
            }
            Apply();
            break;
        case 3:
            ++m_alphaCounter;
            if (m_alphaCounter <= 254) {
                // Runs from 253 down to 0 over 254 frames, and the next frame destroys the object.
                // The scale count is left alone, so the smoke keeps its size while it fades.
                m_alpha = 254 - m_alphaCounter;
                Apply();
            } else {
                GetObject().Destroy();
                m_step = 0;
            }
            break;
        default:
            break;
    }
}
