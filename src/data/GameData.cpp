/*
 * Holds the state of one run and the rules that move it: parameters, conditions, odds, story
 * counters, event flags and play time. Many rules come in pairs: an Add method raises a counter,
 * often by a random draw that event flags allow, and an Is method compares it with a threshold.
 * Some of those checks also spend the counter, so asking twice gives two answers. Save and Load
 * pass one shared field list through the save store; Load then fits the array lengths and checks
 * the parameters against maxima that depend on other loaded fields.
 */
#include "data/GameData.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "data/ItemData.h"
#include "data/SkillGameData.h"
#include "definitions/ScreenDef.h"
#include "definitions/SkillDefine.h"
#include "platform/engine/Utf8.h"
#include "platform/save/SaveStore.h"
#include "util/Util.h"

namespace {
using SID = SkillDefine::SKILL_ID;
// Turns an enumerator into an array index. A negative value becomes a huge index, which the size
// checks at the places of use reject.
constexpr size_t N(auto e) {
    return static_cast<size_t>(e);
}

template <class T>
T At(const std::vector<T>& v, size_t i) {
    // An index past the end reads as 0 or false, so the getters need no check of their own, even
    // on an array that is still empty.
    return i < v.size() ? v[i] : T{};
}

// Without a skill record the answer is no, so the rules below fall back to their unskilled
// numbers.
bool HasSkill(int32_t id) {
    const SkillGameData* s = Util::GetSkillData();
    return s != nullptr && s->IsExistSkill(id);
}

// Length in UTF-16 code units, as name lengths are counted.
size_t Utf16Length(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (Utf8::IsContinuation(c)) continue;
        n += Utf8::LeadLength(c) == 4 ? 2 : 1;  // beyond the BMP: a surrogate pair
    }
    return n;
}

// The UTF-8 bytes of U+3000, the full-width space that separates the two parts of a name such as
// the default one.
constexpr const char* kIdeographicSpace = "\xE3\x80\x80";

// A name without the space comes back whole; one that begins with it gives an empty string.
std::string BeforeIdeographicSpace(const std::string& s) {
    const size_t at = s.find(kIdeographicSpace);
    return at == std::string::npos ? s : s.substr(0, at);
}
}  // namespace

void GameData::Init() {
    // The arrays indexed by an enumeration get their full length here. The setters ignore an index
    // past the end, so before this a write would be lost without a sign. m_PlayerCondition is
    // cleared instead, being a list of the conditions held now, not a table.
    m_PlayerParam.assign(N(PLAYER_PARAM::NUM), 0);
    m_PlayerAddMaxParam.assign(N(PLAYER_PARAM::NUM), 0);
    m_PlayerCondition.clear();
    m_RoomCondition = ROOM_CONDITION::NONE;
    m_nNowDay = 0;
    m_nNowTime = TIME_KIND::MORNING;
    m_nNowTurn = 0;
    m_bDenpaOn = false;
    m_n119SuccesePer = 0;
    m_HintKind = HINT_TEXT_KIND::NONE;
    m_ActionEnable.assign(N(ACTION_LIST_KIND::NUM), false);
    m_ActionKakuritu.assign(N(ACTION_LIST_KIND::NUM), 0);
    m_CharaShinraido.assign(N(CHARA_KIND::NUM), 0);
    m_isCharaShinraidoBonus.assign(N(CHARA_KIND::NUM), false);
    m_actionDispType = ScreenDef::ACTION_DISP_TYPE::ACTION_DENWA;
    m_itemDispType = ScreenDef::ITEM_DISP_TYPE::TYPE_CONSU;
    m_tetyouDispType = ScreenDef::TETYOU_DISP_TYPE::WORD;
    m_PlayerName = "吉澤　健";
    m_nSagyouSintyoku = 0;
    m_NowScene = ScreenDef::SCENE::TITLE;
    m_isKehai = false;
    m_KakogawaCount = 0;
    m_TaihuuData = {};
    m_KajiData = {};
    m_TaihuuSyokaiCount = 0;
    m_MotherDeathCallCount = 0;
    m_KakogawaZatudanCount = 0;
    m_AmanoZatudanCount = 0;
    m_roomConditionRecoverNum = 0;
    m_KakogawaRidatuCount = 0;
    m_ShikanoDeathCount = 0;
    m_BatteryDownCount = 0;
    m_BatteryZeroTurnCount = 0;
    m_QwakeTurnCount = 0;
    m_isTaihuuNagagutu = false;
    m_isKajiMask = false;
    m_nKanreiCount = 0;
    m_nShikanoDeathedCount = 0;
    m_eventFlag.assign(N(EVENT_FLAG::NUM), false);
    m_PlayStatus = PLAY_STATUS::BEFORE_QWAKE;
    m_MainBgmKind = MAIN_BGM_KIND::DEFAULT;
    m_OldBgmKind = MAIN_BGM_KIND::DEFAULT;
    m_nPlayerConditionRecoverNum.assign(N(PLAYER_CONDITION::NUM), 0);
    m_isSumahoOpenShortCut = false;
    m_nGeridomeRemain = 0;
    m_nNoUtsuCount = 0;
    m_nShikanoItaiVoiceCount = 0;
    m_nShikanoItaiVoiceKind = 0;
    m_nPlayStartTime = 0;
    m_fTotalPlayTime = 0;
    m_isDaysTitleShow = false;
    m_gameLevel = GAME_LEVEL::EASY;
    m_isContinue = false;
    m_oldRoomCondition = ROOM_CONDITION::NONE;
}

// ---- parameters

int32_t GameData::GetGameLevelAddParamNum(PLAYER_PARAM kind) const {
    // Only LIFE, HUNGER and WATER depend on the level, and WATER shares the numbers of HUNGER. Any
    // other parameter, or a level not listed, adds 0.
    const bool life = kind == PLAYER_PARAM::LIFE;
    const bool food = kind == PLAYER_PARAM::HUNGER || kind == PLAYER_PARAM::WATER;
    if (!life && !food) return 0;
    switch (m_gameLevel) {
        case GAME_LEVEL::EASY:
            return life ? ParamDef::EASY_LIFE_ADD_NUM : ParamDef::EASY_HUNGER_ADD_NUM;
        case GAME_LEVEL::HARD:
            return life ? ParamDef::HARD_LIFE_ADD_NUM : ParamDef::HARD_HUNGER_ADD_NUM;
        case GAME_LEVEL::SURVIVAL:
            return life ? ParamDef::SURVIVAL_LIFE_ADD_NUM : ParamDef::SURVIVAL_HUNGER_ADD_NUM;
        default:
            return 0;
    }
}

// The maximum is a sum of three parts: the fixed table, the bonus earned in this run and the
// addition of the level. It is worked out on every call, so a change of m_gameLevel or of the
// bonus counts at once.
int32_t GameData::GetPlayerMaxParam(PLAYER_PARAM kind) const {
    const size_t i = N(kind);
    if (i >= ParamDef::PLAYER_PARAM_MAX_NUM.size()) return 0;
    return ParamDef::PLAYER_PARAM_MAX_NUM[i] + At(m_PlayerAddMaxParam, i) +
           GetGameLevelAddParamNum(kind);
}

int32_t GameData::GetPlayerParam(PLAYER_PARAM kind) const {
    return At(m_PlayerParam, N(kind));
}

// Stores the number as given; only AddPlayerParam holds the result within 0 and the maximum.
void GameData::SetPlayerParam(PLAYER_PARAM kind, int32_t num) {
    if (N(kind) < m_PlayerParam.size()) m_PlayerParam[N(kind)] = num;
}

void GameData::AddPlayerParam(PLAYER_PARAM kind, int32_t num) {
    if (N(kind) >= m_PlayerParam.size()) return;
    // The sum is taken in 64 bits so that a large num cannot overflow before the clamp. With a
    // maximum of 100, 95 + 10 ends at 100 and 5 - 8 at 0. The upper bound is kept at 0 or more,
    // since std::clamp needs its bounds in order.
    const int64_t v = static_cast<int64_t>(m_PlayerParam[N(kind)]) + num;
    m_PlayerParam[N(kind)] =
        static_cast<int32_t>(std::clamp<int64_t>(v, 0, std::max(0, GetPlayerMaxParam(kind))));
}

void GameData::SetPlayerAddMaxParam(PLAYER_PARAM kind, int32_t num) {
    if (N(kind) < m_PlayerAddMaxParam.size()) m_PlayerAddMaxParam[N(kind)] = num;
}

void GameData::AddPlayerAddMaxParam(PLAYER_PARAM kind, int32_t num) {
    if (N(kind) < m_PlayerAddMaxParam.size()) m_PlayerAddMaxParam[N(kind)] += num;
}

int32_t GameData::GetPlayerAddMaxParam(PLAYER_PARAM kind) const {
    return At(m_PlayerAddMaxParam, N(kind));
}

void GameData::InitPlayerAddMaxParam() {
    std::fill(m_PlayerAddMaxParam.begin(), m_PlayerAddMaxParam.end(), 0);
}

// ---- conditions

void GameData::SetPlayerCondition(PLAYER_CONDITION c) {
    // A condition is listed at most once. Setting one that is already held leaves its recovery
    // progress alone, while a new one starts again from 0.
    if (IsPlayerCondition(c)) return;
    m_PlayerCondition.push_back(c);
    if (N(c) < m_nPlayerConditionRecoverNum.size()) m_nPlayerConditionRecoverNum[N(c)] = 0;
}

bool GameData::IsPlayerCondition(PLAYER_CONDITION c) const {
    return std::find(m_PlayerCondition.begin(), m_PlayerCondition.end(), c) !=
           m_PlayerCondition.end();
}

void GameData::DeletePlayerCondition(PLAYER_CONDITION c) {
    std::erase(m_PlayerCondition, c);
}

// Adds one step of progress towards the 100 that IsPlayerConditionRecover asks for. An injury
// gains 12 to 17 a call, so it takes 6 to 9 calls; with WOUND_CARE it gains 32 to 37 and takes 3
// or 4. Conditions other than these three gain nothing.
void GameData::AddPlayerConditionRecoverNum(PLAYER_CONDITION c) {
    if (N(c) >= m_nPlayerConditionRecoverNum.size()) return;
    int32_t add = 0;
    switch (c) {
        case PLAYER_CONDITION::DEPRESSION:
            add = Util::GetRandomBelow(40) + (HasSkill(SID::MIND_CARE) ? 20 : 0);
            break;
        case PLAYER_CONDITION::INJURY:
            add = 12 + Util::GetRandomBelow(6) + (HasSkill(SID::WOUND_CARE) ? 20 : 0);
            break;
        case PLAYER_CONDITION::COLD:
            add = 10 + Util::GetRandomBelow(20) + (HasSkill(SID::COLD_CARE) ? 20 : 0);
            break;
        default:
            return;
    }
    m_nPlayerConditionRecoverNum[N(c)] += add;
}

// Not a plain query: a yes also sets the progress back to 0, so the next call says no. The
// condition itself stays in m_PlayerCondition until DeletePlayerCondition is called.
bool GameData::IsPlayerConditionRecover(PLAYER_CONDITION c) {
    if (N(c) >= m_nPlayerConditionRecoverNum.size()) return false;
    if (m_nPlayerConditionRecoverNum[N(c)] < 100) return false;
    m_nPlayerConditionRecoverNum[N(c)] = 0;
    return true;
}

// ---- cabin

void GameData::SetRoomCondition(ROOM_CONDITION c) {
    const bool wasDisaster =
        m_RoomCondition == ROOM_CONDITION::FIRE || m_RoomCondition == ROOM_CONDITION::FLOOD;
    const bool isDisaster = c == ROOM_CONDITION::FIRE || c == ROOM_CONDITION::FLOOD;
    // Runs only when a fire or flood ends, not when one turns into the other. The quake counter is
    // cut to 3, and IsQwakeYoshin needs 11, so at least 8 more counted turns pass before the next
    // quake; a counter already below 3 is left as it is.
    if (wasDisaster && !isDisaster) {
        m_nShikanoItaiVoiceCount = 0;
        if (m_QwakeTurnCount > 3) m_QwakeTurnCount = 3;
    }
    m_RoomCondition = c;
}

// Cold and dust clear by themselves once the summed draws reach 100. A cold turn adds at most 89,
// so at least two calls are needed. In any other cabin condition the progress is dropped, so it
// cannot carry over to a later spell.
bool GameData::CheckRoomConditionRecover() {
    if (m_RoomCondition == ROOM_CONDITION::COLD) {
        m_roomConditionRecoverNum += Util::GetRandomBelow(90);
    } else if (m_RoomCondition == ROOM_CONDITION::DUST) {
        m_roomConditionRecoverNum += Util::GetRandomBelow(70);
    } else {
        m_roomConditionRecoverNum = 0;
        return false;
    }
    // On success the progress is emptied and the condition set through SetRoomCondition, so true
    // is returned once for each recovery.
    if (m_roomConditionRecoverNum < 100) return false;
    m_roomConditionRecoverNum = 0;
    SetRoomCondition(ROOM_CONDITION::NONE);
    return true;
}

// ---- phone

void GameData::Add119SuccesePer() {
    // Nothing grows before the event flag is set, nor once 100 is reached.
    if (!IsEventFlag(EVENT_FLAG::DENPA_IN_SYOKAI_119_AFTER) || m_n119SuccesePer >= 100) return;
    // The step grows as the run goes on, and the time of day weighs five times as much as a day or
    // a turn. On day 1, time index 1, turn 2 the fixed part is 5 * (1 + 5 + 2) = 40, and the draw
    // comes on top.
    m_n119SuccesePer += Util::GetRandom(10, 30) +
                        5 * (m_nNowDay + 5 * static_cast<int32_t>(m_nNowTime) + m_nNowTurn);
}

bool GameData::IsSuccese119() const {
    return IsEventFlag(EVENT_FLAG::DENPA_IN_SYOKAI_119_AFTER) && m_n119SuccesePer >= 100;
}

// ---- action list

void GameData::SetActionEnable(ACTION_LIST_KIND kind, bool b) {
    if (N(kind) < m_ActionEnable.size()) m_ActionEnable[N(kind)] = b;
}

bool GameData::IsActionEnable(ACTION_LIST_KIND kind) const {
    return At(m_ActionEnable, N(kind));
}

int32_t GameData::GetActionKakuritu(ACTION_LIST_KIND kind) const {
    return At(m_ActionKakuritu, N(kind));
}

void GameData::SetActionKakuritu(ACTION_LIST_KIND kind, int32_t per) {
    // Someone who has left or died stays at 0 whatever the caller passes, so UpdateActionKakuritu
    // can deal odds to all five people without looking at the flags.
    if (N(kind) >= m_ActionKakuritu.size()) return;
    if (kind == ACTION_LIST_KIND::KAIWA_KAKOGAWA && IsEventFlag(EVENT_FLAG::KAKOGAWA_RIDATU))
        per = 0;
    if (kind == ACTION_LIST_KIND::KAIWA_SHIKANO && IsEventFlag(EVENT_FLAG::SHIKANO_DEATH)) per = 0;
    m_ActionKakuritu[N(kind)] = per;
}

void GameData::UpdateActionKakuritu() {
    // Five draws with falling lower bounds, dealt out below without putting any back. On every
    // update one person therefore gets the draw from 90 up and another the one that may be as low
    // as 0. The pool needs at least as many entries as there are people, or it would run empty.
    std::vector<int32_t> pool{Util::GetRandom(90, 100), Util::GetRandom(70, 100),
                              Util::GetRandom(50, 100), Util::GetRandom(30, 100),
                              Util::GetRandom(0, 100)};
    const ACTION_LIST_KIND people[] = {
        ACTION_LIST_KIND::DENWA_IMOUTO, ACTION_LIST_KIND::DENWA_BANDOU,
        ACTION_LIST_KIND::DENWA_AMANO, ACTION_LIST_KIND::KAIWA_SHIKANO,
        ACTION_LIST_KIND::KAIWA_KAKOGAWA};
    for (const ACTION_LIST_KIND kind : people) {
        const size_t at =
            static_cast<size_t>(Util::GetRandomBelow(static_cast<int32_t>(pool.size())));
        int32_t per = pool[at];
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        // Both bonuses can apply to a call, each capped at 100: a draw of 85 becomes 95 with
        // GOOD_TALKER and then 100 with SIGNAL_HUNT. The two conversations in the cabin get only
        // the first.
        if (HasSkill(SID::GOOD_TALKER)) per = std::min(100, per + 10);
        const bool isCall = kind == ACTION_LIST_KIND::DENWA_IMOUTO ||
                            kind == ACTION_LIST_KIND::DENWA_BANDOU ||
                            kind == ACTION_LIST_KIND::DENWA_AMANO;
        if (isCall && HasSkill(SID::SIGNAL_HUNT)) per = std::min(100, per + 10);
        SetActionKakuritu(kind, per);
    }
    // Energy counts as a percentage of its maximum, and a maximum of 0 gives 0 instead of a
    // division by zero.
    const int32_t maxEnergy = GetPlayerMaxParam(PLAYER_PARAM::ENERGY);
    const float ratio = maxEnergy != 0
                            ? 100.0f * static_cast<float>(GetPlayerParam(PLAYER_PARAM::ENERGY)) /
                                  static_cast<float>(maxEnergy)
                            : 0.0f;
    // At 40 of 80 energy the percentage is 50, which is added to the draw from 30 to 50. Having
    // CONSU_ID_GUNTE adds a little more, and the sum is held within 0 and 100.
    int32_t work = Util::GetRandom(30, 50) + static_cast<int32_t>(ratio);
    const ItemData* items = Util::GetItemData();
    if (items != nullptr && items->IsExistConsuItem(ItemData::CONSU_ID_GUNTE))
        work += Util::GetRandom(2, 10);
    work = std::clamp(work, 0, 100);
    // One value serves all three kinds of work, so their odds are equal after each update.
    SetActionKakuritu(ACTION_LIST_KIND::ACTION_TOTTE, work);
    SetActionKakuritu(ACTION_LIST_KIND::ACTION_DOOR, work);
    SetActionKakuritu(ACTION_LIST_KIND::ACTION_GAREKI, work);
}

// ---- trust

void GameData::SetShinraido(CHARA_KIND kind, int32_t n) {
    if (N(kind) < m_CharaShinraido.size()) m_CharaShinraido[N(kind)] = n;
}

void GameData::AddShinraido(CHARA_KIND kind, int32_t n) {
    if (N(kind) < m_CharaShinraido.size()) m_CharaShinraido[N(kind)] += n;
}

int32_t GameData::GetShinraido(CHARA_KIND kind) const {
    return At(m_CharaShinraido, N(kind));
}

bool GameData::IsCharaShinraidoBonusGot(CHARA_KIND kind) const {
    return At(m_isCharaShinraidoBonus, N(kind));
}

void GameData::SetCharaShinraidoBonusGot(CHARA_KIND kind, bool b) {
    if (N(kind) < m_isCharaShinraidoBonus.size()) m_isCharaShinraidoBonus[N(kind)] = b;
}

// ---- name

std::string GameData::GetPlayerName() const {
    // A name of up to 7 units is returned whole; from 8 on only the part before the full-width
    // space is, or the whole name if it has no such space. IsPlayerNameLong tests the same border,
    // so the two must change together.
    if (Utf16Length(m_PlayerName) < 8) return m_PlayerName;
    return BeforeIdeographicSpace(m_PlayerName);
}

bool GameData::IsPlayerNameLong() const {
    return Utf16Length(m_PlayerName) > 7;
}

std::string GameData::GetPlayerCallName() const {
    if (Utf16Length(m_PlayerName) < 8) return BeforeIdeographicSpace(m_PlayerName);
    return GetPlayerName();
}

void GameData::AddSagyouSintyoku(int32_t n) {
    // Progress stops at 100; there is no lower bound, so a negative n can take it below 0.
    m_nSagyouSintyoku = std::min(100, m_nSagyouSintyoku + n);
}

// ---- presence and counters

void GameData::UpdateKehai() {
    // The presence lasts from one call to the next at most: when it is already on, this call turns
    // it off without a draw. It comes with a chance of 2%, or 4% with SHARP_EARS.
    if (IsEventFlag(EVENT_FLAG::SYOKAI_KEHAI) && !m_isKehai) {
        m_isKehai = Util::GetKakurituResult(HasSkill(SID::SHARP_EARS) ? 4 : 2);
    } else {
        m_isKehai = false;
    }
}

namespace {
// The story counters: +1 with an 85% chance on each turn their condition holds. The chance is
// drawn only then, so a turn's draws do not depend on counters that are not running.
void CountWithChance(bool running, int32_t& counter) {
    if (running && Util::GetKakurituResult(85)) ++counter;
}
}  // namespace

// This counter and the story counters after it run between two event flags, one that opens the
// count and one that closes it. A closing flag may open another count: MOTHER_DEATH_CALL stops
// m_MotherDeathCallCount and starts m_KakogawaRidatuCount. Setting a flag early or late therefore
// shifts the stages that follow.
void GameData::AddKakogawaCount() {
    CountWithChance(!IsEventFlag(EVENT_FLAG::SYOKAI_KAKOGAWA_KAIWA) &&
                        IsEventFlag(EVENT_FLAG::SHIKANO_TE_TUNAGU_NOVEL),
                    m_KakogawaCount);
}

void GameData::AddTaihuuSyokaiCount() {
    CountWithChance(
        !IsEventFlag(EVENT_FLAG::TAIHUU_00_NOVEL) && IsEventFlag(EVENT_FLAG::SYOKAI_KAKOGAWA_KAIWA),
        m_TaihuuSyokaiCount);
}

void GameData::AddMotherDeathCallCount() {
    CountWithChance(
        IsEventFlag(EVENT_FLAG::KAJI_END) && !IsEventFlag(EVENT_FLAG::MOTHER_DEATH_CALL),
        m_MotherDeathCallCount);
}

void GameData::AddKakogawaZatudanCount() {
    CountWithChance(
        IsEventFlag(EVENT_FLAG::AMANO_ZATUDAN) && !IsEventFlag(EVENT_FLAG::KAKOGAWA_ZATUDAN_END),
        m_KakogawaZatudanCount);
}

void GameData::AddAmanoZatudanCount() {
    CountWithChance(IsEventFlag(EVENT_FLAG::TAIHUU_END) && !IsEventFlag(EVENT_FLAG::AMANO_ZATUDAN),
                    m_AmanoZatudanCount);
}

void GameData::AddKakogawaRidatuCount() {
    CountWithChance(
        IsEventFlag(EVENT_FLAG::MOTHER_DEATH_CALL) && !IsEventFlag(EVENT_FLAG::KAKOGAWA_RIDATU),
        m_KakogawaRidatuCount);
}

bool GameData::IsKakogawaRidatu() const {
    // From turn 8 of the night the event is held back. The counter is not spent, so the answer can
    // become yes again once that time has passed. It takes at least 11 counted turns.
    if (m_nNowTime == TIME_KIND::NIGHT && m_nNowTurn >= 8) return false;
    return m_KakogawaRidatuCount > 10;
}

void GameData::AddShikanoDeathCount() {
    CountWithChance(
        IsEventFlag(EVENT_FLAG::KAKOGAWA_RIDATU) && !IsEventFlag(EVENT_FLAG::SHIKANO_DEATH),
        m_ShikanoDeathCount);
}

// A yes empties the counter, so the caller has to act on it at once; asking again gives no until
// the count has passed the limit anew.
bool GameData::IsBatteryDown() {
    if (m_BatteryDownCount <= ParamDef::BATTERY_DOWN_COUNT_MAX) return false;
    m_BatteryDownCount = 0;
    return true;
}

void GameData::AddBatteryZeroTurnCount() {
    // Counts every call while the flag is set, with no draw, unlike the story counters.
    if (IsEventFlag(EVENT_FLAG::BATTERY_ZERO)) ++m_BatteryZeroTurnCount;
}

// Needs 10 turns with the battery at zero and a clear mind. The GAME_CLEAR flag keeps the rescue
// from coming a second time.
bool GameData::IsRescueCome() const {
    return m_BatteryZeroTurnCount >= 10 && IsCognitionClear() &&
           !IsEventFlag(EVENT_FLAG::GAME_CLEAR);
}

void GameData::AddQwakeTurnCount() {
    // QWAKE_FORESIGHT lowers the chance of a count from 70% to 55%, except between the two event
    // flags, where it has no effect. Reaching the 11 that IsQwakeYoshin asks for takes about 16
    // turns on average at 70% and 20 at 55%.
    const bool often =
        !HasSkill(SID::QWAKE_FORESIGHT) || (IsEventFlag(EVENT_FLAG::SHIKANO_KAIWA_SYOKAI) &&
                                            !IsEventFlag(EVENT_FLAG::QWAKE_AFTER_SHIKANO_FINISH));
    if (Util::GetKakurituResult(often ? 70 : 55)) ++m_QwakeTurnCount;
}

// Spends the counter on a yes, so each quake needs a full new count.
bool GameData::IsQwakeYoshin() {
    if (m_QwakeTurnCount <= 10) return false;
    m_QwakeTurnCount = 0;
    return true;
}

void GameData::AddShikanoDeathedCount() {
    // The count ends at 101, since a value of 100 still passes the test.
    if (IsEventFlag(EVENT_FLAG::SHIKANO_DEATH) && m_nShikanoDeathedCount <= 100)
        ++m_nShikanoDeathedCount;
}

void GameData::AddShikanoItaiVoiceCount() {
    if (IsEventFlag(EVENT_FLAG::SHIKANO_KAIWA_3) && Util::GetKakurituResult(50))
        ++m_nShikanoItaiVoiceCount;
}

bool GameData::IsShikanoItaiVoiceStart() {
    // These cases return before the counter is touched, so a blocked voice keeps its count. After
    // a fire or flood, however, SetRoomCondition has emptied it.
    if (IsEventFlag(EVENT_FLAG::SHIKANO_DEATH) || IsEventFlag(EVENT_FLAG::BATTERY_ZERO) ||
        m_RoomCondition == ROOM_CONDITION::FIRE || m_RoomCondition == ROOM_CONDITION::FLOOD) {
        return false;
    }
    int32_t threshold = 8;
    if (IsEventFlag(EVENT_FLAG::KAJI_END))
        threshold = 6;
    else if (IsEventFlag(EVENT_FLAG::TAIHUU_END))
        threshold = 4;
    else if (IsEventFlag(EVENT_FLAG::KAKOGAWA_RIDATU))
        threshold = 2;
    // The count has to pass the threshold, not just reach it: with the starting threshold of 8 the
    // voice begins at 9. A yes empties the count.
    if (m_nShikanoItaiVoiceCount <= threshold) return false;
    m_nShikanoItaiVoiceCount = 0;
    return true;
}

// Hands out 0, 1, 2, 3 and then 0 again. Each call moves on to the next kind, so call it once for
// each voice and keep the result.
int32_t GameData::GetShikanoItaiVoiceKind() {
    const int32_t kind = m_nShikanoItaiVoiceKind;
    m_nShikanoItaiVoiceKind = kind + 1 > 3 ? 0 : kind + 1;
    return kind;
}

bool GameData::IsCognitionClear() const {
    // A continued run always passes; otherwise COGNITION must be above 50, so exactly 50 is not
    // enough.
    return m_isContinue || GetPlayerParam(PLAYER_PARAM::COGNITION) > 50;
}

// Counts down as it is asked: a value of 2 gives true twice and then false. An extra call uses up
// a step.
bool GameData::IsKanreiCount() {
    if (m_nKanreiCount <= 0) return false;
    --m_nKanreiCount;
    return true;
}

// ---- music, time, flags

std::string GameData::GetMainBgmStr() const {
    // Gives the track's name without folder or extension. Silence is the word "none", not an empty
    // string, and kinds without a case of their own get the default track.
    switch (m_MainBgmKind) {
        case MAIN_BGM_KIND::TAIHUU_00:
            return "taihuu_00";
        case MAIN_BGM_KIND::TAIHUU_01:
            return "taihuu_01";
        case MAIN_BGM_KIND::KAJI_PINCHI:
            return "kaji";
        case MAIN_BGM_KIND::SHIKANO_DEATH:
            return "tozashita_kokoro";
        case MAIN_BGM_KIND::NONE:
            return "none";
        default:
            return "haikou";
    }
}

void GameData::UpdateTotalPlayTime() {
    const float now = Util::GetEngineTime();
    // Adds the time since the last mark and then moves the mark, so no stretch counts twice. With
    // a total of 100, a mark of 20 and a clock of 50, the total becomes 130; a second call at 50
    // adds nothing.
    m_fTotalPlayTime += now - m_nPlayStartTime;
    m_nPlayStartTime = now;
}

bool GameData::IsEventFlag(EVENT_FLAG flag) const {
    return At(m_eventFlag, N(flag));
}

void GameData::SetEventFlag(EVENT_FLAG flag, bool b) {
    if (N(flag) < m_eventFlag.size()) m_eventFlag[N(flag)] = b;
}

// ---- persistence

namespace {
constexpr const char* kFile1 = "savedata.es3";
constexpr const char* kFile2 = "savedata2.es3";
constexpr const char* kFile7 = "savedata7.es3";
constexpr const char* kFile9 = "savedata9.es3";
constexpr const char* kFile10 = "savedata10.es3";

// One pass over the saved fields, for both directions, so the key lists cannot drift apart.
template <class F>
void SavedFields(GameData& g, F&& f) {
    // Each key, with the slot name appended, is what the value is stored under, so renaming a key
    // or moving it to another file leaves existing saves' value unread. A field that is not listed
    // here is neither written nor read.
    f(kFile1, "m_PlayerParam", g.m_PlayerParam);
    f(kFile1, "m_PlayerAddMaxParam", g.m_PlayerAddMaxParam);
    f(kFile1, "m_PlayerCondition", g.m_PlayerCondition);
    f(kFile1, "m_RoomCondition", g.m_RoomCondition);
    f(kFile1, "m_nNowDay", g.m_nNowDay);
    f(kFile1, "m_nNowTime", g.m_nNowTime);
    f(kFile1, "m_nNowTurn", g.m_nNowTurn);
    f(kFile1, "m_bDenpaOn", g.m_bDenpaOn);
    f(kFile1, "m_HintKind", g.m_HintKind);
    f(kFile1, "m_ActionEnable", g.m_ActionEnable);
    f(kFile1, "m_ActionKakuritu", g.m_ActionKakuritu);
    f(kFile1, "m_CharaShinraido", g.m_CharaShinraido);
    f(kFile1, "m_actionDispType", g.m_actionDispType);
    f(kFile1, "m_itemDispType", g.m_itemDispType);
    f(kFile1, "m_tetyouDispType", g.m_tetyouDispType);
    f(kFile1, "m_PlayerName", g.m_PlayerName);
    f(kFile1, "m_PlayStatus", g.m_PlayStatus);
    f(kFile1, "m_n119SuccesePer", g.m_n119SuccesePer);
    f(kFile1, "m_NowScene", g.m_NowScene);
    f(kFile1, "m_isKehai", g.m_isKehai);
    f(kFile1, "m_KakogawaCount", g.m_KakogawaCount);
    f(kFile1, "m_MainBgmKind", g.m_MainBgmKind);

    f(kFile9, "m_eventFlag", g.m_eventFlag);

    // The members of the nested structures are stored one by one, under the names of structure and
    // member joined by an underscore.
    f(kFile2, "m_TaihuuData_m_TaihuuComeCount", g.m_TaihuuData.m_TaihuuComeCount);
    f(kFile2, "m_TaihuuData_m_TaihuuEndCount", g.m_TaihuuData.m_TaihuuEndCount);
    f(kFile2, "m_TaihuuData_m_TaihuuStatus", g.m_TaihuuData.m_TaihuuStatus);
    f(kFile2, "m_KajiData_m_KajiComeCount", g.m_KajiData.m_KajiComeCount);
    f(kFile2, "m_MotherDeathCallCount", g.m_MotherDeathCallCount);
    f(kFile2, "m_KakogawaZatudanCount", g.m_KakogawaZatudanCount);
    f(kFile2, "m_AmanoZatudanCount", g.m_AmanoZatudanCount);
    f(kFile2, "m_roomConditionRecoverNum", g.m_roomConditionRecoverNum);
    f(kFile2, "m_KakogawaRidatuCount", g.m_KakogawaRidatuCount);
    f(kFile2, "m_ShikanoDeathCount", g.m_ShikanoDeathCount);
    f(kFile2, "m_BatteryDownCount", g.m_BatteryDownCount);
    f(kFile2, "m_BatteryZeroTurnCount", g.m_BatteryZeroTurnCount);
    f(kFile2, "m_TaihuuSyokaiCount", g.m_TaihuuSyokaiCount);
    f(kFile2, "m_nPlayerConditionRecoverNum", g.m_nPlayerConditionRecoverNum);
    f(kFile2, "m_QwakeTurnCount", g.m_QwakeTurnCount);
    f(kFile2, "m_isTaihuuNagagutu", g.m_isTaihuuNagagutu);
    f(kFile2, "m_isKajiMask", g.m_isKajiMask);
    f(kFile2, "m_isCharaShinraidoBonus", g.m_isCharaShinraidoBonus);
    f(kFile2, "m_isSumahoOpenShortCut", g.m_isSumahoOpenShortCut);
    f(kFile2, "m_nShikanoDeathedCount", g.m_nShikanoDeathedCount);
    f(kFile2, "m_nGeridomeRemain", g.m_nGeridomeRemain);
    f(kFile2, "m_nNoUtsuCount", g.m_nNoUtsuCount);
    f(kFile2, "m_nShikanoItaiVoiceCount", g.m_nShikanoItaiVoiceCount);
    f(kFile2, "m_nShikanoItaiVoiceKind", g.m_nShikanoItaiVoiceKind);
    f(kFile2, "m_fTotalPlayTime", g.m_fTotalPlayTime);

    f(kFile7, "m_isDaysTitleShow", g.m_isDaysTitleShow);

    f(kFile10, "m_gameLevel", g.m_gameLevel);
    f(kFile10, "m_OldBgmKind", g.m_OldBgmKind);
    f(kFile10, "m_isContinue", g.m_isContinue);
    f(kFile10, "m_oldRoomCondition", g.m_oldRoomCondition);
    f(kFile10, "m_nSagyouSintyoku", g.m_nSagyouSintyoku);
}
}  // namespace

void GameData::Save(const std::string& slot) {
    // Has to come before the pass over the fields, or the stored total would lack the time since
    // the last update.
    UpdateTotalPlayTime();
    SaveStore& store = SaveStore::Get();
    SavedFields(*this, [&](const char* file, const char* key, auto& field) {
        // The slot name ends every key, so several slots share the same files without overwriting
        // each other.
        SaveValue::Save(store, key + slot, field, file);
    });
}

bool GameData::IsExistSaveData(const std::string& slot) {
    // The key of m_PlayerParam stands for the whole run, since Save always writes it.
    return SaveStore::Get().KeyExists(kFile1, "m_PlayerParam" + slot);
}

namespace {
// The range every stored number of the run can take in play; a value outside it is damage or a
// hand-edited file, and the load takes the save before's value or the default instead. Counters
// and the play time never go below zero; the turn stays on the clock's board.
bool InStoredRange(std::string_view key, int32_t v) {
    // Day and turn are 0 until the run reaches the elevator.
    if (key == "m_nNowTurn") return v >= 0 && v <= ParamDef::TURN_MAX_NUM;
    if (key == "m_n119SuccesePer") return v >= 0 && v <= 100;
    return v >= 0;
}
}  // namespace

void GameData::Load(const std::string& slot) {
    // Without a save nothing is reset: the object keeps what it held before the call.
    if (!IsExistSaveData(slot)) return;
    SaveStore& store = SaveStore::Get();
    // Copied before the pass overwrites m_PlayerParam, because Recheck below needs the earlier
    // values as its default.
    const std::vector<int32_t> initialParams = m_PlayerParam;
    SavedFields(*this, [&](const char* file, const char* key, auto& field) {
        using F = std::decay_t<decltype(field)>;
        // Chosen by the exact type of the field: only int32_t and float get a range test here.
        // Enumerations, flags, the name and the arrays are loaded without one.
        if constexpr (std::is_same_v<F, int32_t>) {
            SaveValue::LoadInto(store, key + slot, field, file,
                                [key](int32_t v) { return InStoredRange(key, v); });
        } else if constexpr (std::is_same_v<F, float>) {
            // NaN fails this comparison too, so it is rejected like a negative time.
            SaveValue::LoadInto(store, key + slot, field, file, [](float v) { return v >= 0.0f; });
        } else {
            SaveValue::LoadInto(store, key + slot, field, file);
        }
    });
    // The lengths are fitted first, because the maxima used by the check below read the bonus
    // array.
    EnsureArrayLengths();
    // The parameters' maxima come from the level and the quiz bonuses read above: a parameter
    // below 0 or above its maximum takes the save before's parameters when those fit, else the
    // default.
    const auto fits = [this](const std::vector<int32_t>& params) {
        // Stops at the shorter of the two lengths, so a short array from an older save can still
        // fit.
        for (size_t i = 0; i < params.size() && i < N(PLAYER_PARAM::NUM); ++i) {
            const int32_t max = GetPlayerMaxParam(static_cast<PLAYER_PARAM>(i));
            if (params[i] < 0 || params[i] > std::max(0, max)) return false;
        }
        return true;
    };
    // Cannot be done during the pass: m_PlayerParam is read first, while m_PlayerAddMaxParam and
    // m_gameLevel, which set its maxima, come later.
    SaveValue::Recheck(store, "m_PlayerParam" + slot, kFile1, m_PlayerParam, initialParams, fits,
                       "a parameter outside 0..its maximum");
    // Repeated because Recheck may have put in an array of another length.
    EnsureArrayLengths();
}

void GameData::EnsureArrayLengths() {
    // Every array indexed by an enumeration gets exactly its length: a save from an older layout
    // may hold shorter arrays (cells past its end read as 0 / false), and a damaged one longer
    // arrays, which would otherwise be carried into every later save.
    using SaveValue::FitLength;
    // m_PlayerCondition is left out on purpose: its length is the number of conditions held, so
    // padding it would add conditions.
    FitLength(m_PlayerParam, N(PLAYER_PARAM::NUM));
    FitLength(m_PlayerAddMaxParam, N(PLAYER_PARAM::NUM));
    FitLength(m_ActionEnable, N(ACTION_LIST_KIND::NUM));
    FitLength(m_ActionKakuritu, N(ACTION_LIST_KIND::NUM));
    FitLength(m_CharaShinraido, N(CHARA_KIND::NUM));
    FitLength(m_isCharaShinraidoBonus, N(CHARA_KIND::NUM));
    FitLength(m_eventFlag, N(EVENT_FLAG::NUM));
    FitLength(m_nPlayerConditionRecoverNum, N(PLAYER_CONDITION::NUM));
}
