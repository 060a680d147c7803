/*
 * Moves the fire closer through a counter kept in the game data, and reports when that counter has
 * passed its limit.
 */
#include "elevator/ElKajiUtil.h"

#include "data/GameData.h"
#include "util/Util.h"

using F = GameData::EVENT_FLAG;

void ElKajiUtil::AddKajiComeNum() {
    GameData* g = Util::GetGameData();
    if (g == nullptr || !g->IsEventFlag(F::KAKOGAWA_ZATUDAN_END) || g->IsEventFlag(F::KAJI_START))
        return;
    if (!Util::GetKakurituResult(70)) return;
    GameData::KAJI_DATA d = g->GetKajiData();
    ++d.m_KajiComeCount;
    g->SetKajiData(d);
}

bool ElKajiUtil::IsKajiStart() {
    const GameData* g = Util::GetGameData();
    // Strictly greater: a count of 10 is still false, 11 is true.
    return g != nullptr && g->GetKajiData().m_KajiComeCount > KAJI_COME_NUM;
}
