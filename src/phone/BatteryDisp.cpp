#include "phone/BatteryDisp.h"

#include "data/GameData.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"

void BatteryDisp::Awake() {
    Object& o = GetObject();
    m_icon = o.RequireChildComponent<Image>("Icon");
    m_RemainObj = o.RequireChildComponent<RectTransform>("Icon/Remain");
    m_perText = o.RequireChildComponent<Text>("PerText");
}

float BatteryDisp::GetRemainHeight(int32_t per) {
    return static_cast<float>(per) / 100.0f *
           (DEFALUT_REMAIN_HEIGHT / (MAX_BORDER_PER_NUM / 100.0f));
}

void BatteryDisp::UpdateBatteryDisp() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    SetBatteryPerNum(g->GetPlayerParam(ParamDef::PLAYER_PARAM::BATTERY));
}

void BatteryDisp::SetBatteryPerNum(int32_t per) {
    PhoneUiUtil::SetText(m_perText, std::to_string(per) + "%");
    Object& bar = m_RemainObj->GetObject();
    if (per < 4) {
        PhoneUiUtil::SetActive(&bar, false);
        if (per == MIN_BORDER_PER_NUM_00) {
            m_icon->SetSprite(m_batteriIcon[0]);
        } else if (per == MIN_BORDER_PER_NUM_01) {
            m_icon->SetSprite(m_batteriIcon[1]);
        } else {
            m_icon->SetSprite(m_batteriIcon[2]);
        }
        return;
    }
    // A charge that climbs back (a continued run refills it) gets the ordinary picture back;
    // otherwise a nearly-empty picture would sit under a full bar.
    m_icon->SetSprite(BATTERY_SPRITE);
    PhoneUiUtil::SetActive(&bar, true);
    const float prev = m_RemainObj->m_size.y;
    const float h = GetRemainHeight(per);
    m_RemainObj->m_size.y = h;
    // The bar hangs from its top edge; moving the top by the change keeps its foot in place.
    m_RemainObj->m_pos.y += prev - h;
}
