/*
 * Counts the turns of the typhoon episode in the run record and tells from them whether it has
 * come or ended. The data is read as a copy, so a change holds only once SetTaihuuData writes it
 * back. Without game data the setters do nothing and the queries answer false or NONE.
 */
#include "elevator/ElTaihuuUtil.h"

#include "data/GameData.h"
#include "util/Util.h"

using F = GameData::EVENT_FLAG;

void ElTaihuuUtil::AddTaihuuParamNum() {
    AddTaihuuComeCount();
    AddTaihuuEndCount();
}

void ElTaihuuUtil::AddTaihuuComeCount() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    if (g->IsEventFlag(F::TAIHUU_COME) || !g->IsEventFlag(F::SYOKAI_KAKOGAWA_KAIWA) ||
        !g->IsEventFlag(F::TAIHUU_BANDOU_CALL)) {
        return;
    }
    GameData::TAIHUU_DATA d = g->GetTaihuuData();
    d.m_TaihuuComeCount += Util::GetRandomBelow(2);
    g->SetTaihuuData(d);
}

void ElTaihuuUtil::AddTaihuuEndCount() {
    GameData* g = Util::GetGameData();
    if (g == nullptr || !g->IsEventFlag(F::TAIHUU_FLOOD_START)) return;
    GameData::TAIHUU_DATA d = g->GetTaihuuData();
    ++d.m_TaihuuEndCount;
    g->SetTaihuuData(d);
}

bool ElTaihuuUtil::IsTaihuuCome() {
    const GameData* g = Util::GetGameData();
    return g != nullptr && g->GetTaihuuData().m_TaihuuComeCount > TAIHUU_COME_NUM;
}

bool ElTaihuuUtil::IsTaihuuEnd() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return false;
    // A count of 8 passes only when the draw is 2 (8 > 7), 9 passes on 1 or 2, and 10 on any draw.
    // Two calls in one turn can therefore disagree.
    return g->GetTaihuuData().m_TaihuuEndCount > TAIHUU_END_NUM - Util::GetRandomBelow(3);
}

void ElTaihuuUtil::SetTaihuuStatus(TAIHUU_STATUS status) {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    GameData::TAIHUU_DATA d = g->GetTaihuuData();
    d.m_TaihuuStatus = static_cast<int32_t>(status);
    g->SetTaihuuData(d);
}

ElTaihuuUtil::TAIHUU_STATUS ElTaihuuUtil::GetTaihuuStatus() {
    const GameData* g = Util::GetGameData();
    return g != nullptr ? static_cast<TAIHUU_STATUS>(g->GetTaihuuData().m_TaihuuStatus)
                        : TAIHUU_STATUS::NONE;
}
