/*
 * Draws the phone's status bar from GameData: day, time, turn, signal, battery and up to one icon
 * per condition slot. Awake finds the parts, UpdateStatusBarDisp redraws them all in one pass, and
 * GetJoutaiSprites decides which condition icons are due. Get supplies the bar itself, creating it
 * under the phone when none is there.
 */
#include "phone/StatusBarDisp.h"

#include <algorithm>

#include "data/GameData.h"
#include "phone/BatteryDisp.h"
#include "phone/PhoneUiUtil.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"

void StatusBarDisp::Awake() {
    Object& o = GetObject();
    m_DayText = o.RequireChildComponent<Text>("DayText");
    m_TimeIcon = o.RequireChildComponent<Image>("TimeIcon");
    m_TurnText = o.RequireChildComponent<Text>("TurnText");
    m_DenpaIcon = o.RequireChildComponent<Image>("DenpaIcon");
    m_BatteryIcon = o.RequireChild("Battery");
    m_battery = o.RequireChildComponent<BatteryDisp>("Battery");
    for (int32_t i = 0; i < JOUTAI_ICON_NUM; ++i) {
        m_JoutaiIcon[static_cast<size_t>(i)] =
            o.RequireChildComponent<Image>("Joutai" + std::to_string(i));
    }
}

// The order of the pushes is the order of the slots: bad condition, then room, then m_isKehai.
// Absent ones leave no gap, so if m_isKehai alone is set, its icon takes slot 0.
std::vector<std::string> StatusBarDisp::GetJoutaiSprites(const StatusBarDisp& bar) {
    std::vector<std::string> out;
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return out;
    if (!g->IsPlayerBadConditionNone()) out.push_back(bar.m_TaityouSprite);
    const auto room = static_cast<size_t>(g->GetRoomCondition());
    // Room condition 0 has no icon, and a value beyond the table is skipped rather than read out
    // of bounds.
    if (room != 0 && room < bar.m_KankyouSprite.size()) out.push_back(bar.m_KankyouSprite[room]);
    if (g->m_isKehai) out.push_back(bar.m_KehaiSprite);
    return out;
}

void StatusBarDisp::UpdateStatusBarDisp() {
    const GameData* g = Util::GetGameData();
    // The null label means Awake has not run yet, so there is nothing to draw into.
    if (g == nullptr || m_DayText == nullptr) return;
    PhoneUiUtil::SetText(m_DayText, Util::GetNowDayStr());
    const auto time =
        std::clamp<size_t>(static_cast<size_t>(g->GetNowTime()), 0, m_TimeSprite.size() - 1);
    m_TimeIcon->SetSprite(m_TimeSprite[time]);
    PhoneUiUtil::SetText(m_TurnText,
                         std::to_string(g->GetNowTurn()) + "/" + std::to_string(TURN_MAX_NUM));
    m_DenpaIcon->SetSprite(m_sumahoDenpaSprite[g->IsSumahoDenpaOn() ? 1 : 0]);
    m_battery->UpdateBatteryDisp();
    // All slots are switched off first, so an icon from the last redraw does not remain when its
    // condition has ended.
    for (Image* icon : m_JoutaiIcon) PhoneUiUtil::SetActive(&icon->GetObject(), false);
    const std::vector<std::string> sprites = GetJoutaiSprites(*this);
    // Stops at whichever runs out first, the icons or the slots, so surplus icons are dropped.
    for (size_t i = 0; i < sprites.size() && i < m_JoutaiIcon.size(); ++i) {
        m_JoutaiIcon[i]->SetSprite(sprites[i]);
        PhoneUiUtil::SetActive(&m_JoutaiIcon[i]->GetObject(), true);
    }
}

StatusBarDisp* StatusBarDisp::Get() {
    SumahoCanvasProc* phone = SumahoCanvasProc::Get();
    if (phone == nullptr) return nullptr;
    Object& root = phone->GetObject();
    // The search covers the whole phone, so a bar placed there by the layout is used as well as
    // one made by an earlier call.
    if (auto* bar = root.GetComponentInChildren<StatusBarDisp>();
        bar != nullptr && bar->GetObject().IsAlive()) {
        return bar;
    }
    World& w = root.GetWorld();
    // A missing layout gives nullptr, as does a missing phone, so callers have to test the result.
    if (!w.GetResources().Exists(std::string(RESOURCE) + ".json")) return nullptr;
    Object* o = w.Instantiate(RESOURCE, &root);
    if (o == nullptr) return nullptr;
    o->SetName(OBJECT_NAME);
    o->GetTransform().localScale = {1, 1, 1};
    return o->GetComponent<StatusBarDisp>();
}
