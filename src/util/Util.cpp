/*
 * Looks up the current world whenever data components, tagged objects, widgets, random draws or
 * the time are asked for. A missing world or object gives nullptr, an empty string, zero or the
 * lower bound instead of a failure, so callers of the pointer getters have to check for null.
 * Draws come from two separate streams of the world, one for the rules and one for the
 * presentation. The day text and the phone hint are worked out from GameData, and the hint is
 * written back to it.
 */
#include "util/Util.h"

#include <algorithm>
#include <cmath>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/ScenarioData.h"
#include "data/SkillGameData.h"
#include "data/TetyouData.h"
#include "data/TmpData.h"
#include "platform/engine/World.h"
#include "util/GameContext.h"

namespace {
// The data components share the one object tagged "GameData", so nullptr can mean no world, no
// such object or no T on it.
template <class T>
T* FromGameDataObject() {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    Object* o = w->FindWithTag("GameData");
    return o ? o->GetComponent<T>() : nullptr;
}

Object* ByTag(const char* tag) {
    World* w = Util::GetWorld();
    return w ? w->FindWithTag(tag) : nullptr;
}
}  // namespace

// The game's one door to the world it runs in: everything outside the engine that has no object
// of its own to ask reaches the world (and through it the game's context) here.
World* Util::GetWorld() {
    return World::Current();
}

// The checked cast also gives nullptr when the world carries a context of another type.
GameContext* Util::GetGameContext() {
    World* w = Util::GetWorld();
    return w ? dynamic_cast<GameContext*>(w->GetContext()) : nullptr;
}

GameData* Util::GetGameData() {
    return FromGameDataObject<GameData>();
}
ItemData* Util::GetItemData() {
    return FromGameDataObject<ItemData>();
}
SkillGameData* Util::GetSkillData() {
    return FromGameDataObject<SkillGameData>();
}
TmpData* Util::GetTmpData() {
    return FromGameDataObject<TmpData>();
}
TetyouData* Util::GetTetyouData() {
    return FromGameDataObject<TetyouData>();
}
PeopleData* Util::GetPeopleData() {
    return FromGameDataObject<PeopleData>();
}
ScenarioData* Util::GetScenarioData() {
    return FromGameDataObject<ScenarioData>();
}

Object* Util::GetElevatorObject() {
    return ByTag("ElevatorObj");
}
Object* Util::GetPlayerObject() {
    return ByTag("PlayerObj");
}
Object* Util::GetGameMainObj() {
    return ByTag("GameObjTop");
}

Object* Util::GetZnNovelObj() {
    // The search goes by tag, while the object created below is only given a name here, so its
    // resource has to supply the tag for a later call to find it.
    if (Object* o = ByTag("ZnNovelObj")) return o;
    return CreateWidgetObject("prefab/ZnNovelObj", "ZnNovelObj", true);
}

std::string Util::GetPeopleIconSprite(int32_t id) {
    std::string num = std::to_string(id);
    // Pads one-digit ids to two digits: 7 ends in "07", 12 in "12".
    if (id <= 9) num = "0" + num;
    return "images/people_icon/icon_sonota_chara_" + num;
}

Object* Util::CreateWidgetObject(const std::string& resource, const std::string& name,
                                 bool resetPosition, bool atRoot) {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    Object* parent = atRoot ? nullptr : GetGameMainObj();
    Object* o = w->Instantiate(resource, parent);
    if (o == nullptr) return nullptr;
    o->SetName(name);
    o->GetTransform().localScale = {1, 1, 1};
    // Without the flag, the position that came with the resource is kept.
    if (resetPosition) o->GetTransform().localPosition = {0, 0, 0};
    return o;
}

namespace {
int32_t DrawInclusive(Random& r, int32_t min, int32_t max) {
    // A one-value range still takes its draw, so a run's draws do not shift with the values.
    if (max < min) return min;
    // RangeInt leaves out its upper bound, hence max + 1: a range of 3 to 5 becomes RangeInt(3,
    // 6). The sum is made in 64 bits because INT32_MAX + 1 would overflow 32, and is capped before
    // it is narrowed again.
    return r.RangeInt(min, static_cast<int32_t>(std::min<int64_t>(int64_t{max} + 1, INT32_MAX)));
}
}  // namespace

int32_t Util::GetRandom(int32_t min, int32_t max) {
    World* w = Util::GetWorld();
    return w == nullptr ? min : DrawInclusive(w->GetRandom(), min, max);
}

// Must stay on the presentation's stream: drawing from GetRandom() here would shift the results
// the rules get afterwards.
int32_t Util::GetPresentationRandom(int32_t min, int32_t max) {
    World* w = Util::GetWorld();
    return w == nullptr ? min : DrawInclusive(w->GetPresentationRandom(), min, max);
}

int32_t Util::GetPresentationRandomBelow(int32_t n) {
    if (n <= 0) return 0;
    return GetPresentationRandom(0, n - 1);
}

float Util::GetPresentationRandomReal(float min, float max) {
    World* w = Util::GetWorld();
    return w == nullptr ? min : w->GetPresentationRandom().RangeFloat(min, max);
}

bool Util::GetKakurituResult(int32_t per) {
    // There are 101 possible draws, so per = 50 succeeds on 51 of them and per = 0 still succeeds
    // on a draw of 0. With no world the draw reads as 0, and any per from 0 up succeeds.
    return GetRandom(0, 100) <= per;
}

int32_t Util::GetRandomBelow(int32_t n) {
    // Checked before n - 1 is formed, which would overflow for the lowest int32_t. An n of 1
    // passes and still takes a draw, although the result can only be 0.
    if (n <= 0) return 0;
    return GetRandom(0, n - 1);
}

float Util::GetEngineTime() {
    World* w = Util::GetWorld();
    return w ? static_cast<float>(w->GetTime().GetTime()) : 0.0f;
}

// Takes either a dialled number or a character's name, compared exactly. "171" gives NUM instead
// of a character, and unknown text gives the same answer as "119", so a caller can't tell those
// two apart.
CharaDefine::CHARA_KIND Util::ConvDenwaNumToCharaKind(const std::string& text) {
    using C = CharaDefine::CHARA_KIND;
    if (text == "119") return C::BANDO_TUYOSHI;
    if (text == "171") return C::NUM;
    if (text == CharaDef::BANDO_TUYOSHI_NAME) return C::BANDO_TUYOSHI;
    if (text == CharaDef::SISTER_NAME) return C::SISTER;
    if (text == CharaDef::AMANO_SHINNICHI_NAME) return C::AMANO_SHINNICHI;
    return C::BANDO_TUYOSHI;
}

std::string Util::GetNowDayStr() {
    const GameData* g = GetGameData();
    if (g == nullptr) return "";
    int32_t d = g->m_nNowDay;
    // In this status the day is shown three lower, unless that would reach 0 or less: day 5 reads
    // "02", but day 3 stays "03". The shift comes before the padding, so day 12 becomes "09".
    if (g->m_PlayStatus == GameData::PLAY_STATUS::YUME_NO_NAKA && d - 3 > 0) d -= 3;
    std::string s = std::to_string(d);
    return d <= 9 ? "0" + s : s;
}

std::string Util::GetPlayTimeText(float seconds) {
    // Truncation, not rounding; a negative or absurd total shows as zero.
    const double t0 = std::trunc(static_cast<double>(seconds));
    // The range is checked before the cast because converting NaN, infinity or a value too large
    // for int64_t is undefined.
    const int64_t t = (std::isfinite(t0) && t0 > 0 && t0 < 9.0e15) ? static_cast<int64_t>(t0) : 0;
    // Minutes and seconds are not padded: 3725.9 seconds is cut to 3725 and shows 1, 2 and 5.
    return "プレイ時間：" + std::to_string(t / 3600) + "時間" + std::to_string((t / 60) % 60) +
           "分" + std::to_string(t % 60) + "秒";
}

void Util::UpdateHintText() {
    GameData* g = GetGameData();
    if (g == nullptr) return;
    using H = ParamDef::HINT_TEXT_KIND;
    using F = GameData::EVENT_FLAG;
    auto f = [&](F flag) { return g->IsEventFlag(flag); };

    // This default also stays when the first call is made and m_bDenpaOn is set but
    // DENPA_IN_SYOKAI_119 is not.
    H hint = H::DENWA_119_CALL;
    if (f(F::SYOKAI_DENWA_CALL)) {
        if (!g->m_bDenpaOn) {
            hint = H::DENPA_WAIT;
        } else if (f(F::DENPA_IN_SYOKAI_119)) {
            // The first matching step wins, so the order of the branches is part of the rule: the
            // MOTHER_DEATH_CALL step, for example, hides GAREKI_FIND while both match. A new step
            // has to go before any broader one that would catch its flags. The closing ZETUBOU is
            // reached only with SHIKANO_DEATH_KAIWA set, BATTERY_DOWM_EVENT unset and a count of 5
            // or more.
            if (f(F::DENPA_IN_SYOKAI_119) && !f(F::CALL_SYOKAI_119_SUCCESE))
                hint = H::DENWA_119_CALL_KONKI;
            else if (f(F::CALL_SYOKAI_119_SUCCESE) && !f(F::CALL_SUCCESE_171))
                hint = H::HINT_171;
            else if (f(F::CALL_SUCCESE_171) &&
                     (!f(F::SYOKAI_SISTER_CALL) || !f(F::SYOKAI_AMANO_CALL)))
                hint = H::SISTER_AMANO_SYOKAI_CALL;
            else if (f(F::CALL_SYOKAI_119_SUCCESE) && !f(F::SYOKAI_HAND_RAIL))
                hint = H::ELEVATOR_SERCH;
            else if (f(F::SYOKAI_HAND_RAIL) && !f(F::GET_TESURI))
                hint = H::HAND_RAIL_WAIT;
            else if (f(F::GET_TESURI) && !f(F::ACTION_DOOR_AFTER_TESURI))
                hint = H::HAND_RAIL_GET;
            else if (f(F::ACTION_DOOR_AFTER_TESURI) && !f(F::SUCCESE_DOOR_KOJIAKE))
                hint = H::DOOR_WAIT;
            else if (f(F::SUCCESE_DOOR_KOJIAKE) && !f(F::SHIKANO_KAIWA_2))
                hint = H::DOOR_OPEN;
            else if (f(F::SHIKANO_KAIWA_3) && !f(F::SISTER_KAIWA_SHIKANO03_AFTER))
                hint = H::SHIKANO_3_ITAI;
            else if (f(F::SISTER_KAIWA_SHIKANO03_AFTER) && !f(F::SHIKANO_KAIWA_SISTER_AFTER))
                hint = H::SISTER_3_ITAI_AFTER;
            else if (f(F::MOTHER_DEATH_CALL) && !f(F::MOTHER_DEATH_AFTER_SISTER_CALL))
                hint = H::MOTHER_DEATH_SISTER_MORE;
            else if (f(F::SHIKANO_KAIWA_2) && !f(F::TENJOU_ITA_SYOKAI))
                hint = H::GAREKI_FIND;
            else if (f(F::TENJOU_ITA_SYOKAI) && !f(F::SUCCESE_TENJOU_SAGYOU))
                hint = H::GAREKI_TEKKYO_WAIT;
            else if (f(F::SHIKANO_DEATH_KAIWA) && g->m_nShikanoDeathedCount <= 4 &&
                     !f(F::BATTERY_DOWM_EVENT))
                hint = H::NO_PEOPLE;
            else if (f(F::BATTERY_DOWM_EVENT))
                hint = H::LAST_WAIT;
            else if (!f(F::SHIKANO_DEATH_KAIWA))
                hint = H::RESQUE_WAIT;
            else
                hint = H::ZETUBOU;
        }
    }
    // Checked after the story steps so that a flood or fire replaces whatever hint they chose.
    if (g->m_RoomCondition == ParamDef::ROOM_CONDITION::FLOOD) hint = H::FLOOD;
    if (g->m_RoomCondition == ParamDef::ROOM_CONDITION::FIRE) hint = H::KAJI;
    g->SetHintText(hint);
}
