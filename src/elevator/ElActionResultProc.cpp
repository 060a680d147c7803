/*
 * Turns one finished action into an ordered list of result lines, then applies those lines to the
 * stored game data and renders them as coloured report text. SetUp adds the action's own lines
 * first, then the ordinary turn losses, the room damage and the countdowns, and these later steps
 * look at what the earlier ones left behind. Changes pass through AddParamCheck, which trims,
 * drops or redirects them against the stored values. Stats, conditions, trust and skill points
 * wait in the list until SetAddParamDisp, while counters, flags, work progress, the room condition
 * and item counts are written during SetUp.
 */
#include "elevator/ElActionResultProc.h"

#include <algorithm>
#include <tuple>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/ScenarioData.h"
#include "data/SkillGameData.h"
#include "definitions/SkillDefine.h"
#include "definitions/WordStrings.h"
#include "items/PushSliderProc.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/engine/World.h"
#include "util/Util.h"

namespace {
using SID = SkillDefine::SKILL_ID;
using P = ParamDef::PLAYER_PARAM;
using PC = ParamDef::PLAYER_CONDITION;
using R = ParamDef::ROOM_CONDITION;
using T = ParamDef::TIME_KIND;
using C = CharaDefine::CHARA_KIND;
using ST = SkillDefine::SKILL_TYPE;
using F = GameData::EVENT_FLAG;
using K = ActionListPlate::ACTION_LIST_KIND;
using AT = ElActionResultProc::ACTION_TYPE;
using LV = ElActionResultProc::SKILL_POINT_GET_LV;
using SK = NovelDef::NOVEL_SELECT_KIND;
using SA = NovelDef::NOVEL_SELECT_ANSWER;
using Tag = WordStrings::FONT_COLOR_TAG;
using SE = NovelDef::REPORT_SE_LAVEL;

// Gives an enum's number for range tests and array indexes. A negative value becomes a huge
// size_t, so a single comparison with NUM rejects it as well.
constexpr size_t N(auto e) {
    return static_cast<size_t>(e);
}

// Missing skill data reads as not having the skill, so the callers roll with their plain numbers.
bool HasSkill(int32_t id) {
    const SkillGameData* s = Util::GetSkillData();
    return s != nullptr && s->IsExistSkill(id);
}

bool HasConsuItem(int32_t id) {
    const ItemData* items = Util::GetItemData();
    return items != nullptr && items->IsExistConsuItem(id);
}

// A uniform real number in [min, max] from the game's one stream.
float GetRandomReal(float min, float max) {
    World* w = Util::GetWorld();
    // Without a world the lower bound is returned, so the rest roll in GetRestEnergyUpNum falls
    // back to 0.7 of the maximum.
    return w != nullptr ? w->GetRandom().RangeFloat(min, max) : min;
}

// A line that does not concern a stat carries NUM here, so this test also tells what kind of line
// it is.
bool IsParam(P p) {
    return N(p) < N(P::NUM);
}
bool IsCondition(PC c) {
    return N(c) < N(PC::NUM);
}

// The five story characters, the only ones with trust, skill tables and bonuses.
bool IsStoryChara(C c) {
    // Depends on the enum order: the five characters must stay contiguous, with SHIKANO_YUKO first
    // and KAKOGAWA_NOBUO last.
    return N(c) >= N(C::SHIKANO_YUKO) && N(c) <= N(C::KAKOGAWA_NOBUO);
}

// Skill-point types of a good talk: one large gain, then two small ones.
struct KaiwaSkillRow {
    ST large, small1, small2, bonus;
};
KaiwaSkillRow KaiwaSkills(C c) {
    switch (c) {
        case C::SHIKANO_YUKO:
            return {ST::TYPE_WILLPOWER, ST::TYPE_LUCKY, ST::TYPE_MEDICAL, ST::TYPE_WILLPOWER};
        case C::SISTER:
            return {ST::TYPE_MEDICAL, ST::TYPE_FIRST_AID, ST::TYPE_WILLPOWER, ST::TYPE_MEDICAL};
        case C::BANDO_TUYOSHI:
            return {ST::TYPE_FIRST_AID, ST::TYPE_MEDICAL, ST::TYPE_TECHNOLOGY, ST::TYPE_FIRST_AID};
        case C::AMANO_SHINNICHI:
            return {ST::TYPE_LUCKY, ST::TYPE_TECHNOLOGY, ST::TYPE_WILLPOWER, ST::TYPE_LUCKY};
        // Stands for KAKOGAWA_NOBUO, the fifth character. Anyone else would get this row too, so
        // callers check IsStoryChara first.
        default:
            return {ST::TYPE_TECHNOLOGY, ST::TYPE_FIRST_AID, ST::TYPE_LUCKY, ST::TYPE_TECHNOLOGY};
    }
}
}  // namespace

// ---- creation

ElActionResultProc* ElActionResultProc::Create() {
    World* w = Util::GetWorld();
    // The CreateResultProc overloads pass this null on, so their callers must be ready for it.
    if (w == nullptr) return nullptr;
    Object* parent = Util::GetGameMainObj();
    Object* o = nullptr;
    // Asking first lets a missing layout fall through to the object built by hand below.
    if (w->GetResources().Exists(std::string(RESOURCE) + ".json"))
        o = w->Instantiate(RESOURCE, parent);
    ElActionResultProc* p = o != nullptr ? o->GetComponent<ElActionResultProc>() : nullptr;
    if (o != nullptr && p == nullptr) {
        // A layout without the component is reported and destroyed, and clearing o then sends it
        // down the same fallback path as a missing layout.
        w->ReportError(std::string(RESOURCE) + ".json: has no ElActionResultProc component");
        o->Destroy();
        o = nullptr;
    }
    // The outcome of a turn must never be lost to a missing layout: build the object by hand.
    if (o == nullptr) {
        o = w->CreateObject(OBJECT_NAME, parent);
        p = o->AddComponent<ElActionResultProc>();
    }
    // Set for both ways of creation, so the object has the same name and placement whether it came
    // from the layout or was built by hand.
    o->SetName(OBJECT_NAME);
    o->GetTransform().localPosition = {0, 0, 0};
    o->GetTransform().localScale = {1, 1, 1};
    return p;
}

// The overloads without a choice hand on a default one, so creation runs through the two overloads
// that take a NOVEL_SELECT_DATA.
ElActionResultProc* ElActionResultProc::CreateResultProc(const ACTION_DATA& data) {
    return CreateResultProc(data, NOVEL_SELECT_DATA{});
}

ElActionResultProc* ElActionResultProc::CreateResultProc(const ACTION_DATA& data,
                                                         const ITEM_USE_DATA& itemData) {
    return CreateResultProc(data, itemData, NOVEL_SELECT_DATA{});
}

ElActionResultProc* ElActionResultProc::CreateResultProc(const ACTION_DATA& data,
                                                         const NOVEL_SELECT_DATA& select) {
    ElActionResultProc* p = Create();
    if (p == nullptr) return nullptr;
    // Must be stored before SetUp, because SetUp builds the talk lines at once and
    // AddKaiwaResultData reads the choice from this member.
    p->m_novelSelect = select;
    p->SetUp(data);
    return p;
}

ElActionResultProc* ElActionResultProc::CreateResultProc(const ACTION_DATA& data,
                                                         const ITEM_USE_DATA& itemData,
                                                         const NOVEL_SELECT_DATA& select) {
    ElActionResultProc* p = Create();
    if (p == nullptr) return nullptr;
    p->m_novelSelect = select;
    p->SetUp(data, itemData);
    return p;
}

// ---- the line list

void ElActionResultProc::SetUp(const ACTION_DATA& data, const ITEM_USE_DATA& itemData) {
    // Stored before the common SetUp, which reads it in AddResultItemData. The common SetUp does
    // not reset the item or the choice, so both keep their last values when it is called alone.
    m_itemData = itemData;
    SetUp(data);
}

void ElActionResultProc::SetUp(const ACTION_DATA& data) {
    // Cleared before the action runs: AddResultItemData sets these marks, and
    // AddConditionTimeDamage reads them later in the same SetUp.
    m_isPlayerConditionRecover.fill(false);
    m_actionData = data;
    m_resultList.clear();
    m_addParamTotal.fill(0);
    // Lets the new list be applied once by SetAddParamDisp, even if an earlier list already was.
    m_isApplied = false;
    m_resultText.clear();
    GameData* g = Util::GetGameData();
    // Without game data the list stays empty, so there is nothing to apply or report.
    if (g == nullptr) return;

    // The action's lines must come before the turn damage, since SetUpTimeDamege spares a stat
    // that already has a line.
    switch (data.type) {
        case AT::SAKEBU:
            AddSakebuResultData(*g);
            break;
        case AT::REST:
            AddRestResultData(*g);
            break;
        case AT::ITEM_USE:
            AddResultItemData(*g);
            break;
        case AT::DENWA_NO_SUCCESE:
            AddText(WordStrings::GetDenwaNoSucceseText());
            // Written to the game data at once, not through the list, so SetAddParamDisp has no
            // part in it.
            g->AddBatteryDownCount(BATTERY_DOWN_NUM);
            break;
        case AT::DENWA_SUCCESE:
            AddKaiwaResultData(*g);
            break;
        case AT::DENWA_171:
            AddText(WordStrings::GetDenwa171SucceseText());
            AddParam(P::SPIRIT, Get171spilitUpNum());
            g->AddBatteryDownCount(BATTERY_DOWN_NUM);
            break;
        case AT::SAGYOU:
            AddSagyouResultData(*g);
            break;
        case AT::KAIWA_NO_SUCCESE:
            AddText(WordStrings::GetKaiwaNoSucceseText(data.m_charaKind));
            break;
        case AT::QWAKE:
            AddQwakeResultData(*g);
            break;
        case AT::BATTERY_ZERO_NONE:
            AddText(WordStrings::GetBatteryZeroResultText());
            break;
    }
    // The order matters. A quake has set the dust by now, so its room damage falls in the same
    // turn, and medicine taken this turn is already counted down by the last step.
    SetUpTimeDamege();
    SetRoomConditionDamage();
    SetItemRemainData();
}

// Builds a line and lets AddParamCheck decide on it. The short Add functions below set one kind
// and leave the others at NUM, which is how later code tells the lines apart.
void ElActionResultProc::AddResultData(const std::string& str, PLAYER_PARAM param,
                                       PLAYER_CONDITION condition, int32_t num,
                                       SKILL_TYPE skillType, CHARA_KIND charaKind, bool isSagyou) {
    RESULT_DATA d;
    d.text = str;
    d.playerParam = param;
    d.playerCondition = condition;
    d.addNum = num;
    d.skillType = skillType;
    d.charaKind = charaKind;
    d.isSagyou = isSagyou;
    d.oldParam = P::NUM;
    bool isRecheck = false;
    // Repeats while a loss is being passed on to another stat. With hunger at 0 and a change of
    // -2, the first pass turns the line into LIFE -2 and the second checks it against life. The
    // longest chain is CLEAN, SPIRIT, LIFE, and it ends there because LIFE is not passed on.
    do {
        isRecheck = false;
        if (AddParamCheck(d, isRecheck)) m_resultList.push_back(d);
    } while (isRecheck);
}

// The colour number travels in addNum, where ResultDataAnalyze reads it: above 100 is blue, below
// -100 is red, anything between is plain. An empty string leaves a line of no kind, which
// AddParamCheck drops.
void ElActionResultProc::AddText(const std::string& str, int32_t colorNum) {
    AddResultData(str, P::NUM, PC::NUM, colorNum, ST::NUM, C::NUM, false);
}
void ElActionResultProc::AddParam(PLAYER_PARAM param, int32_t num) {
    AddResultData("", param, PC::NUM, num, ST::NUM, C::NUM, false);
}
// A num of 1 cures the condition and any other non-zero num inflicts it; the callers here use -1.
void ElActionResultProc::AddCondition(PLAYER_CONDITION condition, int32_t num) {
    AddResultData("", P::NUM, condition, num, ST::NUM, C::NUM, false);
}
void ElActionResultProc::AddSkillPoint(SKILL_TYPE type, int32_t num) {
    AddResultData("", P::NUM, PC::NUM, num, type, C::NUM, false);
}
void ElActionResultProc::AddShinraido(CHARA_KIND chara, int32_t num) {
    AddResultData("", P::NUM, PC::NUM, num, ST::NUM, chara, false);
}
void ElActionResultProc::AddSagyou(int32_t num) {
    AddResultData("", P::NUM, PC::NUM, num, ST::NUM, C::NUM, true);
}

// Decides whether a line enters the list and changes its amount in place. It compares with the
// stored values, not with lines still waiting in the list. False with isRecheck set means the loss
// has moved to another stat and must be checked again.
bool ElActionResultProc::AddParamCheck(RESULT_DATA& data, bool& isRecheck) {
    isRecheck = false;
    if (!data.text.empty()) return true;
    // Many rolls can come out as 0. Dropping them here keeps empty changes out of the report and
    // out of IsExistDataToKind.
    if (data.addNum == 0) return false;

    if (N(data.skillType) < N(ST::NUM)) {
        // The product is cut to a whole number: 10 becomes 11, 25 becomes 27, and 7 stays 7.
        if (HasSkill(SID::AMBITION))
            data.addNum = static_cast<int32_t>(static_cast<float>(data.addNum) * 1.1f);
        return true;
    }
    // A progress line is there to be reported; AddSagyouResultData adds the progress to the game
    // data itself.
    if (data.isSagyou) return true;

    GameData* g = Util::GetGameData();
    if (g == nullptr) return false;

    if (N(data.charaKind) < N(C::NUM)) {
        const int32_t t = g->GetShinraido(data.charaKind);
        if (data.addNum >= 1) {
            // The skill bonus comes before the cut, so it cannot push trust past 100. With trust
            // 95 and a gain of 12, the skill makes it 22 and the cut leaves 5.
            if (HasSkill(SID::SINCERITY)) data.addNum += 10;
            if (t >= 100) return false;
            if (t + data.addNum > 100) data.addNum = 100 - t;
            return true;
        }
        if (t <= 0) return false;
        // Trust stops at 0: with trust 3, a loss of 5 becomes a loss of 3.
        if (t + data.addNum < 0) data.addNum = -t;
        return true;
    }

    if (!IsParam(data.playerParam)) {
        if (!IsCondition(data.playerCondition)) return false;  // a line of no kind changes nothing
        const bool has = g->IsPlayerCondition(data.playerCondition);
        // A cure needs the condition to be present and an infliction needs it to be absent, so no
        // line reports a change that would change nothing.
        return data.addNum == 1 ? has : !has;
    }

    const P param = data.playerParam;
    const int32_t v = g->GetPlayerParam(param);
    const int32_t max = g->GetPlayerMaxParam(param);
    // Skill bonuses are added before the cut at the maximum. Energy at 8 of 10 with a gain of 3
    // becomes 4 through GOOD_REST and is then cut to 2.
    if (data.addNum >= 1) {
        if (param == P::HUNGER || param == P::WATER) {
            if (HasSkill(SID::BREAKFAST) && g->GetNowTime() == T::MORNING) ++data.addNum;
            if (HasSkill(SID::LATE_SUPPER) && g->GetNowTime() == T::NIGHT) ++data.addNum;
        } else if (param == P::ENERGY) {
            if (HasSkill(SID::GOOD_REST)) ++data.addNum;
        } else if (param == P::SPIRIT) {
            if (HasSkill(SID::REFRESH)) ++data.addNum;
        }
        // A full stat gets no line, so SetUpTimeDamege does not see the gain and still takes the
        // ordinary loss of the turn.
        if (v >= max) return false;
        if (max - v < data.addNum) data.addNum = max - v;
        return true;
    }

    // A loss: first the skills that soften or stop it.
    switch (param) {
        case P::LIFE:
            if (HasSkill(SID::NARROW_ESCAPE) && Util::GetKakurituResult(2)) return false;
            // addNum is negative here, so adding one makes the loss smaller: -3 becomes -2.
            if (HasSkill(SID::LIFE_LOSS_LESS) && Util::GetKakurituResult(30)) ++data.addNum;
            break;
        case P::HUNGER:
            if (HasSkill(SID::HUNGER_TOLERANCE) && Util::GetKakurituResult(3)) return false;
            break;
        case P::WATER:
            if (HasSkill(SID::THIRST_TOLERANCE) && Util::GetKakurituResult(3)) return false;
            break;
        case P::ENERGY:
            if (HasSkill(SID::ENERGY_LOSS_LESS) && Util::GetKakurituResult(30)) ++data.addNum;
            break;
        case P::SPIRIT:
            // The mind holds until the first call for help has got through.
            if (!g->IsEventFlag(F::CALL_SYOKAI_119_SUCCESE)) return false;
            if (HasSkill(SID::SPIRIT_LOSS_LESS) && Util::GetKakurituResult(30)) ++data.addNum;
            break;
        case P::CLEAN:
            if (HasSkill(SID::CLEAN_LOSS_LESS) && Util::GetKakurituResult(30)) ++data.addNum;
            break;
        case P::BATTERY:
            if (HasSkill(SID::POWER_SAVING) && Util::GetKakurituResult(2)) return false;
            break;
        default:
            break;
    }
    // A softened loss of -1 has reached 0 by now, which means the skill has stopped it altogether.
    if (data.addNum >= 0) return false;

    if (v >= 1) {
        // The loss ends at 0 and the rest is not passed on: a stat at 2 with a loss of 3 gives -2
        // and leaves life alone.
        if (v < -data.addNum) data.addNum = -v;
        return true;
    }
    // Already exhausted.
    if (HasSkill(SID::LAST_DITCH) && Util::GetKakurituResult(2)) {
        if (param == P::BATTERY) return false;
        data.addNum = Util::GetRandom(1, 2);
        return true;
    }
    switch (param) {
        // Nothing lies behind these two, so a further loss at 0 disappears. For LIFE this also
        // ends the recheck loop.
        case P::LIFE:
        case P::BATTERY:
            return false;
        case P::CLEAN:
            // The same flag holds back every loss of SPIRIT above. Testing it before the text
            // avoids announcing a spirit loss that the recheck would then refuse.
            if (!g->IsEventFlag(F::CALL_SYOKAI_119_SUCCESE)) return false;
            // Goes into the list straight away, so the explanation stands before the spirit or
            // life line that the recheck may add.
            AddText(WordStrings::GetCleanZeroToSpilitText());
            data.playerParam = P::SPIRIT;
            isRecheck = true;
            return false;
        default:
            // Remembers the exhausted stat so that ResultDataAnalyze can give the cause before the
            // life loss. After CLEAN has passed through SPIRIT, the cause named is SPIRIT.
            data.oldParam = param;
            data.playerParam = P::LIFE;
            isRecheck = true;
            return false;
    }
}

// Sees just the lines that passed AddParamCheck, under the stat they ended up with. A hunger loss
// that moved to life is found as LIFE, not as HUNGER.
bool ElActionResultProc::IsExistDataToKind(PLAYER_PARAM paramKind) const {
    return std::any_of(m_resultList.begin(), m_resultList.end(),
                       [&](const RESULT_DATA& d) { return d.playerParam == paramKind; });
}

bool ElActionResultProc::IsExistDataToKind(PLAYER_CONDITION conditionKind) const {
    return std::any_of(m_resultList.begin(), m_resultList.end(),
                       [&](const RESULT_DATA& d) { return d.playerCondition == conditionKind; });
}

// ---- the action's own lines

void ElActionResultProc::AddSakebuResultData(GameData& g) {
    AddText(WordStrings::GetSakebuActionText());
    AddParam(P::ENERGY, GetSakebuEnergyDownNum());
    // Without a presence the shout costs energy and earns nothing.
    if (g.IsKehai()) {
        // Someone was out there to hear it.
        AddParam(P::COGNITION, GetSakebuCongnitionUpNum());
        // Cleared at once, so one presence pays for one shout, and before the status bar is
        // redrawn from it.
        g.SetKehai(false);
        // The presence mark leaves the status bar with it.
        if (SumahoCanvasProc* s = SumahoCanvasProc::Get()) s->StatusBarUpdate();
    }
}

void ElActionResultProc::AddRestResultData(const GameData& g) {
    AddText(WordStrings::GetRestActionText());
    // GetRestEnergyUpNum gives 0.7 to 1.1 of the maximum, cut at the maximum. A damaged room and a
    // bad condition then take 1 or 2 each.
    int32_t up = GetRestEnergyUpNum();
    if (g.GetRoomCondition() != R::NONE) up -= Util::GetRandom(1, 2);
    if (!g.IsPlayerBadConditionNone()) up -= Util::GetRandom(1, 2);
    // The floor of 1 matters: 0 would drop the line and a negative amount would be handled as a
    // loss. A base of 2 less 2 and 2 is -2, and the rest still gives 1.
    AddParam(P::ENERGY, std::max(up, 1));
}

void ElActionResultProc::AddKaiwaResultData(GameData& g) {
    const C c = m_actionData.m_charaKind;
    const bool isDenwa = IsDenwaChara(c);
    AddText(WordStrings::GetKaiwaSucceseText(c));

    // Lending the phone or handing over a drink is a favour: refused, it earns no trust;
    // granted, twice the trust.
    const SK select = m_novelSelect.kind;
    // Talks without a favour count as helped, so they earn the plain amount of trust.
    bool isHelped = true;
    int32_t ratio = 1;
    if (select == SK::KAKOGAWA_KEITAI_KASU || select == SK::SHIKANO_NOMIMONO ||
        select == SK::SHIKANO_KEITAI_KASU) {
        // SELECT_02 alone is a refusal; any other answer counts as granted here.
        isHelped = m_novelSelect.answer != SA::SELECT_02;
        ratio = isHelped ? 2 : 1;
    }
    ScenarioData* sc = Util::GetScenarioData();
    const bool isUtsu = sc != nullptr && sc->IsUtsuScenario();
    // Rolled once and kept, because the trust line and the bonus test at the end must work with
    // the same number.
    const int32_t up = GetShinraidoUpNum();
    const bool isStory = IsStoryChara(c);

    // The gloomy scenario gives neither trust nor skill points, just its own text further down.
    // The battery count, cognition and spirit are handled in both cases.
    if (!isUtsu && isHelped && isStory) AddShinraido(c, up * ratio);
    if (!isUtsu) {
        if (isStory) {
            const KaiwaSkillRow row = KaiwaSkills(c);
            // One gain of 25 to 30 and two of 7 to 10, before AMBITION raises them.
            AddSkillPoint(row.large, GetSkillPointUpNum(LV::LV_02));
            AddSkillPoint(row.small1, GetSkillPointUpNum(LV::LV_00));
            AddSkillPoint(row.small2, GetSkillPointUpNum(LV::LV_00));
        }
        if (isDenwa) g.AddBatteryDownCount(BATTERY_DOWN_NUM);
    } else {
        if (isDenwa) g.AddBatteryDownCount(BATTERY_DOWN_NUM);
        AddText(WordStrings::GetUtsuResultText());
    }
    // Worth 1 for phone partners and 0 for the others, whose line AddParamCheck drops.
    AddParam(P::COGNITION, GetCognitionUpNum(c));
    AddText(isDenwa ? WordStrings::GetDenwaSpilitRecoverText()
                    : WordStrings::GetKaiwaSpilitRecoverText());
    AddParam(P::SPIRIT, GetKaiwaSpilitUpNum(isDenwa));

    if (sc != nullptr && sc->IsTaihuuSisterCall()) AddText(WordStrings::GetTaihuuSisterCallText());
    if (sc != nullptr && sc->IsKajiBandouCall()) AddText(WordStrings::GetKajiBandouCallText());

    // Kinds outside 1 to 19 must be kept away, because AddSelectResultData writes its general text
    // even for a kind it has no case for.
    if (N(select) >= 1 && N(select) <= 19)
        AddSelectResultData(select, m_novelSelect.answer == SA::SELECT_01);

    // The trust bonus is judged on the raw gain, before the skill bonus and the cut at 100.
    if (isHelped && !isUtsu && isStory && g.GetShinraido(c) + up * ratio >= 100 &&
        !g.IsCharaShinraidoBonusGot(c)) {
        // Set during SetUp, so each character pays the bonus once.
        g.SetCharaShinraidoBonusGot(c, true);
        AddText(WordStrings::GetResultShinraidoMaxText(c));
        // Three times a roll of 25 to 30, which is 75 to 90 points before AMBITION.
        AddSkillPoint(KaiwaSkills(c).bonus, 3 * GetSkillPointUpNum(LV::LV_02));
    }
}

// The first four kinds bring their own text and return. The rest share one general text, followed
// by a single gain that depends on the answer; answers other than SELECT_01 take the second
// branch.
void ElActionResultProc::AddSelectResultData(NOVEL_SELECT_KIND kind, bool isAnswer01) {
    switch (kind) {
        case SK::KAKOGAWA_KEITAI_KASU:
            // A refused favour leaves no trace here, neither text nor change. The same holds for
            // the other two favours below.
            if (!isAnswer01) return;
            AddText(WordStrings::GetResultTextKakogawaKeitai());
            AddParam(P::BATTERY, GetDenwaCallDownNum());
            if (ScenarioData* sc = Util::GetScenarioData()) sc->SetKakogawaKeitaiKasuFlag(true);
            return;
        case SK::SHIKANO_NOMIMONO:
            if (!isAnswer01) return;
            AddText(WordStrings::GetResultTextShikanoNomimono());
            // A WATER line in the list also replaces the ordinary water loss of the turn in
            // SetUpTimeDamege.
            AddParam(P::WATER, -2);
            return;
        case SK::SHIKANO_KEITAI_KASU:
            if (!isAnswer01) return;
            AddText(WordStrings::GetResultTextShikanoKeitai());
            AddParam(P::BATTERY, GetDenwaCallDownNum());
            return;
        // Gives the same gain whichever answer was chosen.
        case SK::AMANO_LUCKY_UP:
            AddText(WordStrings::GetResultTextAmanoLuckyPoint());
            AddSkillPoint(ST::TYPE_LUCKY, GetSkillPointUpNum(LV::LV_02));
            return;
        default:
            break;
    }
    AddText(WordStrings::GetResultTextSelectHanyou());
    switch (kind) {
        case SK::BANDOU_TAITYOU_00:
            if (isAnswer01)
                AddParam(P::ENERGY, GetRecoverJinbutuEnergy());
            else
                AddSkillPoint(ST::TYPE_FIRST_AID, GetSkillPointUpNum(LV::LV_02));
            break;
        case SK::SISTER_TAITYOU_00:
            if (isAnswer01)
                AddParam(P::HUNGER, GetRecoverJinbutuHunger());
            else
                AddParam(P::WATER, GetRecoverJinbutuHunger());
            break;
        case SK::SISTER_TAITYOU_01:
            if (isAnswer01)
                AddParam(P::ENERGY, GetRecoverJinbutuEnergy());
            else
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            break;
        case SK::SISTER_TAITYOU_02:
            if (isAnswer01)
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            else
                AddSkillPoint(ST::TYPE_MEDICAL, GetSkillPointUpNum(LV::LV_02));
            break;
        case SK::AMANO_TAITYOU_00:
            if (isAnswer01)
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            else
                AddSkillPoint(ST::TYPE_LUCKY, GetSkillPointUpNum(LV::LV_02));
            break;
        case SK::AMANO_TAITYOU_01:
            if (isAnswer01)
                AddParam(P::HUNGER, GetRecoverJinbutuHunger());
            else
                AddSkillPoint(ST::TYPE_LUCKY, GetSkillPointUpNum(LV::LV_02));
            break;
        case SK::SHIKANO_TAITYOU_00:
            if (isAnswer01)
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            else
                AddParam(P::ENERGY, GetRecoverJinbutuEnergy());
            break;
        case SK::SHIKANO_TAITYOU_01:
            if (isAnswer01)
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            else
                AddSkillPoint(ST::TYPE_WILLPOWER, GetSkillPointUpNum(LV::LV_02));
            break;
        case SK::KAKOGAWA_TAITYOU_00:
            if (isAnswer01)
                AddSkillPoint(ST::TYPE_TECHNOLOGY, GetSkillPointUpNum(LV::LV_02));
            else
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            break;
        case SK::KAKOGAWA_TAITYOU_01:
            if (isAnswer01)
                AddParam(P::ENERGY, GetRecoverJinbutuEnergy());
            else
                AddSkillPoint(ST::TYPE_TECHNOLOGY, GetSkillPointUpNum(LV::LV_02));
            break;
        case SK::KAKOGAWA_TAITYOU_02:
            if (isAnswer01)
                AddParam(P::BATTERY, 2);
            else
                AddParam(P::WATER, GetRecoverJinbutuHunger());
            break;
        case SK::SISTER_TAITYOU_03:
            if (isAnswer01)
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            else
                AddParam(P::WATER, GetRecoverJinbutuHunger());
            break;
        case SK::BANDOU_TAITYOU_01:
            if (isAnswer01)
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            else
                AddParam(P::ENERGY, GetRecoverJinbutuEnergy());
            break;
        case SK::AMANO_TAITYOU_02:
            if (isAnswer01)
                AddParam(P::SPIRIT, GetRecoverJinbutuSmallNum());
            else
                AddParam(P::CLEAN, GetRecoverJinbutuSmallNum());
            break;
        case SK::KAKOGAWA_TAITYOU_03:
            if (isAnswer01)
                AddParam(P::CLEAN, GetRecoverJinbutuSmallNum());
            else
                AddSkillPoint(ST::TYPE_TECHNOLOGY, GetSkillPointUpNum(LV::LV_02));
            break;
        default:
            break;
    }
}

void ElActionResultProc::AddResultItemData(GameData& g) {
    ItemData* items = Util::GetItemData();
    if (items == nullptr) return;
    // Only an entry that is really held can be used: a stale number must not use up (or
    // report) some other item.
    const ItemDefine::CONSU_ITEM_NOW_PARAM* found =
        items->FindItemNowParamData(m_itemData.m_uniqueId);
    if (found == nullptr) return;
    // Copied, so that the later reads of itemId and isLot do not go through the pointer after the
    // remaining count has been lowered.
    const ItemDefine::CONSU_ITEM_NOW_PARAM e = *found;
    const ConsuItemTable* tp = items->GetConsuItemData(e.itemId);
    if (tp == nullptr) return;
    const ConsuItemTable t = *tp;

    const bool isSetuyaku = m_itemData.m_isSetuyaku;
    // Thrifty use takes 1, lavish use takes up to maxUseNum but no more than is left. With 2 left
    // and a maximum of 3, lavish use takes 2. The floor keeps useNum at 1 or more.
    const int32_t useNum = std::max(1, std::min(e.remainNum, isSetuyaku ? 1 : t.maxUseNum));
    items->AddItemNowParamRemainNum(m_itemData.m_uniqueId, -useNum);

    // The medicine is already used up at this point. It returns before the ordinary effects, the
    // lavish bonus and the roll for a lot item.
    if (e.itemId == GERIDOME_ITEM_ID) {
        AddText(WordStrings::GetGeridomeResultText());
        // One more than the protection: this turn's countdown takes one off without a word.
        g.SetGeridomeRemainNum(GERIDOME_MAX_REMAIN + 1);
        return;
    }

    AddText(WordStrings::GetItemUseActionText(t.nameText, isSetuyaku));
    const std::array<std::tuple<P, int32_t, int32_t>, 3> effects{
        std::tuple{t.effKind00, t.effMinNum00, t.effMaxNum00},
        std::tuple{t.effKind01, t.effMinNum01, t.effMaxNum01},
        std::tuple{t.effKind02, t.effMinNum02, t.effMaxNum02}};
    for (const auto& [kind, min, max] : effects) {
        // A slot that names COGNITION is passed over, so an item cannot change that stat.
        if (kind != P::COGNITION) AddParam(kind, GetItemKoukaNum(min, max, useNum));
    }
    const std::array<std::tuple<P, int32_t, int32_t>, 2> downs{
        std::tuple{t.downKind00, t.downMinNum00, t.downMaxNum00},
        std::tuple{t.downKind01, t.downMinNum01, t.downMaxNum01}};
    for (const auto& [kind, min, max] : downs) {
        // The bounds are negated to make a loss: 1 to 3 is passed as -1 and -3, and
        // GetItemKoukaNum puts them in order.
        if (kind != P::COGNITION) AddParam(kind, GetItemKoukaNum(-min, -max, useNum));
    }
    const std::array<std::pair<PC, int32_t>, 2> cures{std::pair{t.cureKind00, t.curePer00},
                                                      std::pair{t.cureKind01, t.curePer01}};
    for (const auto& [kind, per] : cures) {
        // The range test also protects the index into m_isPlayerConditionRecover below.
        if (kind == PC::NONE || !IsCondition(kind)) continue;
        if (Util::GetKakurituResult(per)) {
            // The cure waits in the list, so the game data still shows the condition when the turn
            // damage is worked out. The mark below is what tells AddConditionTimeDamage about it.
            AddCondition(kind, 1);
            // Marked even when the player does not have it: no turn damage for it either way.
            m_isPlayerConditionRecover[N(kind)] = true;
        }
    }
    if (!isSetuyaku) AddParam(P::SPIRIT, ParamDef::ITEM_ZEITAKU_SPILIT_RECOVER_NUM);

    if (e.isLot) {
        AddText(WordStrings::GetLotItemUseText(t.nameText));
        if (g.GetGeridomeRemain() >= 1) {
            // Remaining protection prevents the illness without a roll; otherwise STRONG_STOMACH
            // lowers the chance from 90 to 70.
            AddText(WordStrings::GetGeridomeSuccessText());
        } else if (Util::GetKakurituResult(HasSkill(SID::STRONG_STOMACH) ? 70 : 90)) {
            // Each of the four losses is rolled separately. Life and spirit may come out as 0 and
            // then leave no line.
            AddParam(P::LIFE, -Util::GetRandom(0, 1));
            AddParam(P::HUNGER, -Util::GetRandom(1, 3));
            AddParam(P::WATER, -Util::GetRandom(1, 3));
            AddParam(P::SPIRIT, -Util::GetRandom(0, 1));
        }
    }
}

void ElActionResultProc::AddSagyouResultData(GameData& g) {
    const K kind = ConvSagyouNumToKind(m_actionData.num);
    const bool isSuccese = Util::GetKakurituResult(g.GetActionKakuritu(kind));
    AddText(WordStrings::GetSagyouResultText(kind, isSuccese));
    if (isSuccese) {
        const int32_t up = GetSagyouUpNum();
        // This line is for the report; AddSagyouSintyoku below makes the real change, during
        // SetUp.
        AddSagyou(up);
        AddSkillPoint(ST::TYPE_TECHNOLOGY, GetSkillPointUpNum(LV::LV_00));
        g.AddSagyouSintyoku(up);
        // Read after the addition, so the work finishes in the turn that reaches 100: 85 and a
        // gain of 20 make 105. An unknown kind cannot finish.
        if (g.GetSagyouSintyoku() >= 100 && kind != K::NONE) {
            AddText(WordStrings::GetSagyouFinishText(kind), TEXT_UP_COLOR_NUM);
            switch (kind) {
                case K::ACTION_TOTTE:
                    g.SetEventFlag(F::GET_TESURI, true);
                    ShowHandRailNotice();
                    break;
                case K::ACTION_DOOR:
                    g.SetEventFlag(F::SUCCESE_DOOR_KOJIAKE, true);
                    break;
                case K::ACTION_GAREKI:
                    g.SetEventFlag(F::SUCCESE_TENJOU_SAGYOU, true);
                    break;
                default:
                    break;
            }
        }
    } else if (!(HasSkill(SID::SAFE_WORK) && Util::GetKakurituResult(10))) {
        AddCondition(PC::INJURY, -1);
    }
    // Paid on success and failure alike. While it stays an ENERGY line, it takes the place of the
    // ordinary energy loss of the turn.
    AddParam(P::ENERGY, GetSagyouEnergyDownNum());
}

void ElActionResultProc::AddQwakeResultData(GameData& g) {
    AddText(WordStrings::GetQwakeResultTitleText());
    AddText(WordStrings::GetQwakeRoomConditionChangeText());
    // Written at once, so SetRoomConditionDamage already charges for the dust in this same turn.
    g.SetRoomCondition(R::DUST);
    // The third is a whole-number division and the comparison is strict: with a maximum of 20 the
    // limit is 6, so energy of 5 or less risks an injury.
    if (g.GetPlayerParam(P::ENERGY) < g.GetPlayerMaxParam(P::ENERGY) / 3 &&
        Util::GetKakurituResult(HasSkill(SID::SAFE_WORK) ? 50 : 70)) {
        AddCondition(PC::INJURY, -1);
    }
}

void ElActionResultProc::ShowHandRailNotice() {
    // The notice grants the hand rail (special item 4) and announces it.
    PushSliderProc::Create(PushSliderProc::KIND::HAND_RAIL);
    // Without its layout the notice cannot be made; the hand rail must still be in hand.
    if (ItemData* items = Util::GetItemData())
        items->SetBuyFixedItemNowParamData(HAND_RAIL_ITEM_ID);
}

// ---- turn damage, room damage, countdowns

void ElActionResultProc::SetUpTimeDamege() {
    GameData* gp = Util::GetGameData();
    if (gp == nullptr) return;
    GameData& g = *gp;
    AddText(WordStrings::GetTimeDamegeText());
    // A line for the stat, whether gain or loss, replaces its ordinary loss. Eating this turn
    // therefore spares the hunger loss, provided the gain made it into the list.
    if (!IsExistDataToKind(P::HUNGER)) AddParam(P::HUNGER, GetHungerDownNum());
    if (!IsExistDataToKind(P::WATER)) AddParam(P::WATER, GetWaterDownNum());
    // Rest is named separately because a rest at full energy leaves no line, and the ordinary loss
    // must not follow it.
    if (!IsExistDataToKind(P::ENERGY) && m_actionData.type != AT::REST)
        AddParam(P::ENERGY, GetEnergyDownNum());
    if (!IsExistDataToKind(P::SPIRIT)) AddParam(P::SPIRIT, GetSplitDownNum());
    if (!IsExistDataToKind(P::CLEAN)) AddParam(P::CLEAN, GetCleanDownNum());
    // Has no check for an existing line, so it comes on top of a battery loss from lending the
    // phone.
    if (g.IsBatteryDown()) AddParam(P::BATTERY, GetJikanBatteryDownNum());

    // The conditions come after the checks above: their own energy, hunger, water and spirit lines
    // would otherwise make those checks skip the ordinary losses.
    AddConditionTimeDamage(g, PC::COLD);
    AddConditionTimeDamage(g, PC::INJURY);
    AddConditionTimeDamage(g, PC::DEPRESSION);
}

void ElActionResultProc::AddConditionTimeDamage(GameData& g, PLAYER_CONDITION condition) {
    // The stored condition stays until the list is applied, so a cure from this turn's item is
    // known by its mark alone.
    if (g.IsPlayerCondition(condition) && !m_isPlayerConditionRecover[N(condition)]) {
        AddText(WordStrings::GetPlayerConditionResultText(condition));
        switch (condition) {
            case PC::COLD:
                AddParam(P::ENERGY, GetConditionDownNum());
                AddParam(P::HUNGER, GetConditionDownNum());
                AddParam(P::WATER, GetConditionDownNum());
                break;
            case PC::INJURY:
                AddParam(P::ENERGY, GetInjuryEnergyDownNum());
                break;
            // Stands for DEPRESSION, the remaining one of the three conditions SetUpTimeDamege
            // passes in.
            default:
                AddParam(P::SPIRIT, GetConditionDownNum());
                AddParam(P::WATER, -1);
                break;
        }
        // Each turn suffered counts towards recovery. Once the game data reports recovery, the
        // cure goes into the list after this turn's damage has been charged.
        g.AddPlayerConditionRecoverNum(condition);
        if (g.IsPlayerConditionRecover(condition)) AddCondition(condition, 1);
        return;
    }
    // A low mind may sink into depression, unless one was cured lately.
    if (condition == PC::DEPRESSION &&
        g.GetPlayerParam(P::SPIRIT) <= g.GetPlayerMaxParam(P::SPIRIT) / 4 &&
        g.GetNoUtsuCount() <= 0 &&
        Util::GetKakurituResult(HasSkill(SID::POSITIVE_MIND) ? 25 : 50)) {
        AddCondition(PC::DEPRESSION, -1);
    }
}

void ElActionResultProc::SetRoomConditionDamage() {
    GameData* gp = Util::GetGameData();
    if (gp == nullptr) return;
    GameData& g = *gp;
    const R room = g.GetRoomCondition();
    // Values at or past NUM are turned away as well, so no text is asked for a room state outside
    // the enum.
    if (room == R::NONE || N(room) >= N(R::NUM)) return;
    AddText(WordStrings::GetRoomConditionDamageText(room));
    switch (room) {
        case R::COLD: {
            AddParam(P::ENERGY, GetConditionDownNum());
            AddParam(P::HUNGER, GetConditionDownNum());
            const int32_t maxEnergy = g.GetPlayerMaxParam(P::ENERGY);
            // A maximum of 0 (a broken save) reads as no stamina left, not as a division by 0.
            const int32_t ratio =
                maxEnergy > 0
                    ? static_cast<int32_t>(static_cast<float>(g.GetPlayerParam(P::ENERGY)) *
                                           100.0f / static_cast<float>(maxEnergy))
                    : 0;
            // Energy 7 of 25 is 28 percent and risks a cold; 8 of 25 is 32 and does not.
            // COLD_GUARD halves the chance from 50 to 25.
            if (ratio < 30 && Util::GetKakurituResult(HasSkill(SID::COLD_GUARD) ? 25 : 50))
                AddCondition(PC::COLD, -1);
            break;
        }
        case R::DUST: {
            // One roll serves all three stats. At -1 the losses are 1 energy, 2 spirit and 1
            // cleanliness; at 0, when the mask helps, just 1 spirit is lost.
            const int32_t d = GetDustLifeDownNum();
            AddParam(P::ENERGY, d);
            AddParam(P::SPIRIT, d - 1);
            AddParam(P::CLEAN, d);
            break;
        }
        case R::FIRE:
            AddParam(P::ENERGY, GetKajiLifeDownNum());
            AddParam(P::SPIRIT, -Util::GetRandom(0, 1));
            AddParam(P::CLEAN, -Util::GetRandom(0, 1));
            break;
        case R::FLOOD:
            AddParam(P::ENERGY, GetFloodEnergyDownNum());
            AddParam(P::SPIRIT, -Util::GetRandom(0, 1));
            // The same state that lowers the energy loss in GetFloodEnergyDownNum also spares
            // cleanliness.
            if (!g.IsTaihuuNagagutu()) AddParam(P::CLEAN, -Util::GetRandom(0, 1));
            break;
        default:
            break;
    }
}

void ElActionResultProc::SetItemRemainData() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    if (g->GetGeridomeRemain() > 0) {
        // Medicine taken this turn stands one above GERIDOME_MAX_REMAIN and comes down to it here,
        // which is how the turn of taking it is recognised below.
        const int32_t remain = g->GetGeridomeRemain() - 1;
        g->SetGeridomeRemainNum(remain);
        // The turn the medicine was taken says nothing more.
        if (remain != GERIDOME_MAX_REMAIN)
            AddText(WordStrings::GetGeridomeRemainResultText(remain));
    }
    // Lowered after AddConditionTimeDamage has read it. A cure in this turn's list sets the count
    // later, when it is applied, so its first step down comes in the next SetUp.
    if (g->GetNoUtsuCount() > 0) g->SetNoUtsuCount(g->GetNoUtsuCount() - 1);
}

// ---- application and report

void ElActionResultProc::PlayerGameDataUpdate(int32_t counter) {
    // The sign is tested before the cast, since a negative counter would turn into a huge index.
    if (counter < 0 || static_cast<size_t>(counter) >= m_resultList.size()) return;
    const RESULT_DATA& d = m_resultList[static_cast<size_t>(counter)];
    GameData* g = Util::GetGameData();
    // In a text line addNum is a colour, not an amount, so it must not reach the game data.
    if (g == nullptr || !d.text.empty()) return;
    // The tests follow the same order as in ResultDataAnalyze. A work progress line matches none
    // of them, because its progress was added during SetUp.
    if (IsParam(d.playerParam)) {
        g->AddPlayerParam(d.playerParam, d.addNum);
    } else if (IsCondition(d.playerCondition)) {
        if (d.addNum == 1) {
            g->DeletePlayerCondition(d.playerCondition);
            // Starts the span of turns in which AddConditionTimeDamage does not let a low mind
            // bring depression back.
            if (d.playerCondition == PC::DEPRESSION) g->SetNoUtsuCount(NO_UTSU_TURN_NUM);
        } else {
            g->SetPlayerCondition(d.playerCondition);
        }
    } else if (N(d.skillType) < N(ST::NUM)) {
        if (SkillGameData* s = Util::GetSkillData()) s->AddExistSkillPoint(d.skillType, d.addNum);
    } else if (N(d.charaKind) < N(C::NUM)) {
        g->AddShinraido(d.charaKind, d.addNum);
    }
}

// Applies the lines in list order and sums the changes of each stat into m_addParamTotal. The
// guard lives here: PlayerGameDataUpdate called directly would apply its line again each time.
void ElActionResultProc::SetAddParamDisp() {
    // Applied once only: a second pass would count every change twice.
    if (m_isApplied) return;
    m_isApplied = true;
    m_addParamTotal.fill(0);
    for (size_t i = 0; i < m_resultList.size(); ++i) {
        PlayerGameDataUpdate(static_cast<int32_t>(i));
        const RESULT_DATA& d = m_resultList[i];
        if (d.text.empty() && IsParam(d.playerParam)) m_addParamTotal[N(d.playerParam)] += d.addNum;
    }
}

// Builds the report from the list alone, without touching the game data, so it gives the same
// lines before and after SetAddParamDisp. The result is kept in m_resultText as well as returned.
std::string ElActionResultProc::ResultDataAnalyze() {
    std::string report;
    const std::string close = WordStrings::GetFontColorCloseText();
    for (const RESULT_DATA& d : m_resultList) {
        std::string line;
        SE level = SE::NONE;
        if (!d.text.empty()) {
            line = d.text;
            if (d.addNum > 100)
                level = SE::UP_01;
            else if (d.addNum < -100)
                level = SE::DOWN_01;
        } else {
            if (IsParam(d.playerParam)) {
                // A life loss passed on from another stat begins with its cause; a direct one has
                // oldParam at NUM and skips this.
                if (d.playerParam == P::LIFE && IsParam(d.oldParam))
                    line = WordStrings::GetParamSetumeiLifeDown(d.oldParam);
                line += WordStrings::GetAddPlayerParamText(d.playerParam, d.addNum);
            } else if (IsCondition(d.playerCondition)) {
                line = WordStrings::GetAddPlayerConditionText(d.playerCondition, d.addNum);
            } else if (N(d.skillType) < N(ST::NUM)) {
                line = WordStrings::GetAddSkillPointText(d.skillType, d.addNum);
            } else if (N(d.charaKind) < N(C::NUM)) {
                line = WordStrings::GetAddShinraidoText(d.charaKind, d.addNum);
            } else if (d.isSagyou) {
                line = WordStrings::GetAddSagyouSintyokuText(d.addNum);
            }
            // AddParamCheck has removed the zeros, so this splits gains from losses. A cure
            // carries 1 and turns blue, an infliction carries -1 and turns red.
            level = d.addNum < 1 ? SE::DOWN_01 : SE::UP_01;
        }
        switch (level) {
            case SE::UP_01:
                report += WordStrings::GetFontColorText(Tag::BLUE) + line + close + "\n";
                break;
            case SE::DOWN_01:
                report += WordStrings::GetFontColorText(Tag::RED) + line + close + "\n";
                break;
            default:
                report += line + "\n";
                break;
        }
    }
    m_resultText = report;
    return report;
}

// ---- amounts

int32_t ElActionResultProc::GetSakebuEnergyDownNum() {
    return -Util::GetRandom(1, 2);
}
int32_t ElActionResultProc::GetSakebuCongnitionUpNum() {
    // Gives 4 or 5, or 5 or 6 with LOUD_VOICE.
    return Util::GetRandom(4, 5) + (HasSkill(SID::LOUD_VOICE) ? 1 : 0);
}

int32_t ElActionResultProc::GetRestEnergyUpNum() {
    const GameData* g = Util::GetGameData();
    // Without game data the maximum is 0 and so is the result, which AddRestResultData raises to
    // 1.
    const int32_t max = g != nullptr ? g->GetPlayerMaxParam(P::ENERGY) : 0;
    const float r = GetRandomReal(0.7f, 1.1f);
    // Rolls from 1.0 to 1.1 are cut to a full recovery. With a maximum of 20, a roll of 0.75 gives
    // 15.
    return std::min(max, static_cast<int32_t>(static_cast<float>(max) * r));
}

int32_t ElActionResultProc::GetShinraidoUpNum() {
    return Util::GetRandom(5, 19);
}
int32_t ElActionResultProc::GetSagyouUpNum() {
    // From 0, reaching 100 takes at least four successes at up to 29 each, or three with
    // WORK_KNACK at up to 39.
    return Util::GetRandom(10, 29) + (HasSkill(SID::WORK_KNACK) ? 10 : 0);
}
int32_t ElActionResultProc::GetSagyouEnergyDownNum() {
    return -Util::GetRandom(2, 3);
}
int32_t ElActionResultProc::GetRecoverJinbutuHunger() {
    return Util::GetRandom(3, 4);
}
int32_t ElActionResultProc::GetRecoverJinbutuEnergy() {
    return Util::GetRandom(4, 5);
}
// The small gains of a good answer: a random 4-5 divided by 3, so always 1.
int32_t ElActionResultProc::GetRecoverJinbutuSmallNum() {
    return Util::GetRandom(4, 5) / 3;
}
int32_t ElActionResultProc::GetKaiwaSpilitUpNum(bool isDenwa) {
    return isDenwa ? Util::GetRandom(5, 6) : Util::GetRandom(3, 4);
}
int32_t ElActionResultProc::GetCognitionUpNum(CHARA_KIND chara) const {
    return IsDenwaChara(chara) ? 1 : 0;
}
int32_t ElActionResultProc::GetHungerDownNum() {
    return -Util::GetRandom(0, 2);
}
int32_t ElActionResultProc::GetWaterDownNum() {
    return -Util::GetRandom(0, 2);
}
int32_t ElActionResultProc::GetEnergyDownNum() {
    return -Util::GetRandom(0, 2);
}
int32_t ElActionResultProc::GetSplitDownNum() {
    return Util::GetKakurituResult(30) ? 0 : -1;
}
int32_t ElActionResultProc::GetCleanDownNum() {
    // The second roll can be 0 too, so cleanliness is spared more often than the first roll alone
    // suggests.
    return Util::GetKakurituResult(70) ? 0 : -Util::GetRandom(0, 2);
}
int32_t ElActionResultProc::GetJikanBatteryDownNum() {
    return Util::GetKakurituResult(90) ? -1 : -2;
}
int32_t ElActionResultProc::GetConditionDownNum() {
    return -Util::GetRandom(1, 2);
}
int32_t ElActionResultProc::GetInjuryEnergyDownNum() {
    return -Util::GetRandom(3, 4);
}

int32_t ElActionResultProc::GetDustLifeDownNum() {
    // The chance is rolled just when the mask is held; without it the answer is -1 straight away.
    return HasConsuItem(MASK_ITEM_ID) && Util::GetKakurituResult(30) ? 0 : -1;
}

int32_t ElActionResultProc::GetKajiLifeDownNum() {
    const GameData* g = Util::GetGameData();
    const bool isMask = g != nullptr && g->IsKajiMask();
    const bool isLighter = Util::GetKakurituResult(30) && HasConsuItem(MASK_ITEM_ID);
    // The loss is 2 to 4, or 2 to 3 when the held mask helps. With IsKajiMask it is 1 to 2, or
    // exactly 1 when both apply, so the top does not fall below the lower bound.
    const int32_t top = (isMask ? 2 : 4) - (isLighter ? 1 : 0);
    return -Util::GetRandom(isMask ? 1 : 2, top);
}

int32_t ElActionResultProc::GetFloodEnergyDownNum() {
    const GameData* g = Util::GetGameData();
    // Missing game data counts as being without the boots, so the larger loss of 2 to 4 applies.
    return g != nullptr && g->IsTaihuuNagagutu() ? -Util::GetRandom(1, 3) : -Util::GetRandom(2, 4);
}

int32_t ElActionResultProc::GetItemKoukaNum(int32_t min, int32_t max, int32_t useNum) {
    // The down slots come with their bounds negated, so the larger loss is the lower bound.
    const int32_t r = Util::GetRandom(std::min(min, max), std::max(min, max));
    // A single use gets the plain roll; the ratio applies from two uses on. The cut goes towards
    // zero, so a loss of 4 used twice is -5.6 and becomes -5.
    if (useNum < 2) return r;
    // Single precision, as the lavish ratio is defined: 10 x 3 x 0.7 gives 21, 5 x 3 x 0.7
    // gives 10.
    return static_cast<int32_t>(static_cast<float>(r) * static_cast<float>(useNum) *
                                ParamDef::ITEM_ZEITAKU_RATIO);
}

int32_t ElActionResultProc::GetSkillPointUpNum(SKILL_POINT_GET_LV lv) {
    switch (lv) {
        // The two lower levels share one range; a value outside the enum falls through to 1.
        case LV::LV_00:
        case LV::LV_01:
            return Util::GetRandom(7, 10);
        case LV::LV_02:
            return Util::GetRandom(25, 30);
    }
    return 1;
}

// Separates phone partners from those met face to face, which decides the battery count, the
// cognition point, the spirit text and the size of the spirit gain.
bool ElActionResultProc::IsDenwaChara(CHARA_KIND chara) {
    return chara == C::SISTER || chara == C::BANDO_TUYOSHI || chara == C::AMANO_SHINNICHI;
}

// Maps the work number of the action data to its kind. A number other than 0 to 2 becomes NONE,
// which AddSagyouResultData keeps from finishing any work.
ElActionResultProc::ACTION_LIST_KIND ElActionResultProc::ConvSagyouNumToKind(int32_t num) {
    switch (num) {
        case 0:
            return K::ACTION_TOTTE;
        case 1:
            return K::ACTION_DOOR;
        case 2:
            return K::ACTION_GAREKI;
        default:
            return K::NONE;
    }
}
