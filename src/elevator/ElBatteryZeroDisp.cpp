/*
 * Counts frames in Update and flips the Icon child when the count reaches BLINK_FRAME. The buzz
 * plays only on flips that show the icon, so it comes on every second flip, until SetFinish stops
 * the counting.
 */
#include "elevator/ElBatteryZeroDisp.h"

#include "platform/engine/Object.h"
#include "sound/SoundManager.h"

namespace {
void Se(const char* name) {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE(name);
}
}  // namespace

void ElBatteryZeroDisp::Awake() {
    m_icon = GetObject().RequireChild("Icon");
    m_icon->SetActive(true);
    m_counter = 0;
    m_isFinish = false;
    Se("mobile-phone-pickup1");
}

bool ElBatteryZeroDisp::IsIconShown() const {
    return m_icon != nullptr && m_icon->IsActiveSelf();
}

void ElBatteryZeroDisp::Update() {
    if (m_isFinish) return;
    if (++m_counter < BLINK_FRAME) return;
    m_counter = 0;
    const bool show = !m_icon->IsActiveSelf();
    m_icon->SetActive(show);
    if (show) Se("mobile-phone-pickup1");
}

void ElBatteryZeroDisp::SetFinish() {
    m_isFinish = true;
    // The icon may be in its hidden half at this moment, so it is switched on explicitly; Update
    // will not touch it again.
    m_icon->SetActive(true);
    Se("electro-cardiogram2");
}
