/*
 * Fills one plate of the action list with a kind's icon, texts, chance and trust or progress, and
 * holds a tap until the owner asks for it. Awake() finds the child parts, SetUp() writes into them
 * from GameData, and OnTouch() leaves a flag that IsTouch() collects. The static helpers map a
 * kind to its sprites, person and finished state without needing a plate, so the list window can
 * call them on its own.
 */
#include "phone/ActionListPlate.h"

#include "data/GameData.h"
#include "definitions/WordStrings.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"

void ActionListPlate::Awake() {
    Object& o = GetObject();
    m_Icon = o.RequireChildComponent<Image>("Icon");
    m_TitleText = o.RequireChildComponent<Text>("TitleText");
    m_SetumeiText = o.RequireChildComponent<Text>("SetumeiText");
    m_ShinraidoText = o.RequireChildComponent<Text>("ShinraidoText");
    m_KakurituText = o.RequireChildComponent<Text>("KakurituText");
    m_skillGameObj = o.RequireChild("SkillIcons");
    for (int32_t i = 0; i < SKILL_ICON_NUM; ++i) {
        m_skillIconImage[static_cast<size_t>(i)] =
            o.RequireChildComponent<Image>("SkillIcons/Skill" + std::to_string(i));
    }
    m_button = o.GetComponent<Button>();
    if (m_button != nullptr) {
        // The handler keeps a Ref and tests it at each click, so a click that outlives the plate
        // does nothing.
        const Ref<ActionListPlate> self = GetRefAs<ActionListPlate>();
        m_button->AddOnClick([self] {
            if (auto* p = self.Get()) p->OnTouch();
        });
    }
}

std::string ActionListPlate::GetIconSprite(ACTION_LIST_KIND kind) {
    const int32_t k = static_cast<int32_t>(kind);
    // A kind outside 1..8 gives an empty name; kind 3 gives images/ui/action_icon_3.
    if (k < 1 || k > 8) return {};
    return "images/ui/action_icon_" + std::to_string(k);
}

std::string ActionListPlate::GetSkillSprite(int32_t skillType) {
    if (skillType < 0 || skillType > 4) return {};
    return "images/ui/skill_type_" + std::to_string(skillType);
}

// Each value is a skill type for GetSkillSprite() and its place is the child it lands in:
// DENWA_BANDOU's {1, 0, 4} puts skill_type_1 in Skill0, skill_type_0 in Skill1 and skill_type_4 in
// Skill2. The -1 of other kinds becomes an empty sprite name there.
std::array<int32_t, ActionListPlate::SKILL_ICON_NUM> ActionListPlate::GetSkillIconIndex(
    ACTION_LIST_KIND kind) {
    using K = ACTION_LIST_KIND;
    switch (kind) {
        case K::DENWA_IMOUTO:
            return {0, 1, 3};
        case K::DENWA_BANDOU:
            return {1, 0, 4};
        case K::DENWA_AMANO:
            return {2, 4, 3};
        case K::KAIWA_SHIKANO:
            return {3, 2, 0};
        case K::KAIWA_KAKOGAWA:
            return {4, 1, 2};
        default:
            return {-1, -1, -1};
    }
}

// Awake() must have run, since the child pointers are used unchecked. m_kind is stored first
// because IsKaiwa() further down reads it and not the argument.
void ActionListPlate::SetUp(ACTION_LIST_KIND kind, bool isSolo) {
    m_kind = kind;
    m_isSolo = isSolo;
    PhoneUiUtil::SetActive(m_skillGameObj, false);
    m_Icon->SetSprite(GetIconSprite(kind));

    using F = GameData::EVENT_FLAG;
    // Without game data the plate still fills: flags read as unset, and chance, trust and progress
    // as 0.
    const GameData* g = Util::GetGameData();
    auto isFlag = [g](F flag) { return g != nullptr && g->IsEventFlag(flag); };
    std::string texts[2];
    WordStrings::GetActionListText(kind, isFlag(F::SHIKANO_KAIWA_2), texts);
    m_TitleText->SetText(texts[0]);
    m_SetumeiText->SetText(texts[1]);
    PhoneUiUtil::SetActive(&m_SetumeiText->GetObject(), true);

    const int32_t per = g ? g->GetActionKakuritu(kind) : 0;
    // The flag that marks each work done.
    const bool isWorkDone =
        kind == ACTION_LIST_KIND::ACTION_TOTTE    ? isFlag(F::GET_TESURI)
        : kind == ACTION_LIST_KIND::ACTION_DOOR   ? isFlag(F::SUCCESE_DOOR_KOJIAKE)
        : kind == ACTION_LIST_KIND::ACTION_GAREKI ? isFlag(F::SUCCESE_TENJOU_SAGYOU)
                                                  : false;
    m_KakurituText->SetText(WordStrings::GetActionKakurituText(kind, per, isWorkDone));
    // Red warns of a poor chance; otherwise the layout's own colour stays.
    if (per < KAKURITU_RED_BORDER) m_KakurituText->m_color = Color{1, 0, 0, 1};

    if (!IsKaiwa()) {
        m_ShinraidoText->SetText(WordStrings::GetSintyokudoText(g ? g->GetSagyouSintyoku() : 0));
    } else {
        const CharaDefine::CHARA_KIND chara = ConvActionToCharaKind(kind);
        m_ShinraidoText->SetText(WordStrings::GetShinraidoText(g ? g->GetShinraido(chara) : 0));
        // A person's plate shows skills in place of the description, so the description switched
        // on above goes off again.
        PhoneUiUtil::SetActive(&m_SetumeiText->GetObject(), false);
        PhoneUiUtil::SetActive(m_skillGameObj, true);
        const auto idx = GetSkillIconIndex(kind);
        for (size_t i = 0; i < idx.size(); ++i)
            m_skillIconImage[i]->SetSprite(GetSkillSprite(idx[i]));
    }
    if (IsWorkFinished(kind)) {
        // This Image sits on the plate's own object; m_Icon belongs to a child and keeps its
        // colour.
        if (auto* plate = GetObject().GetComponent<Image>()) plate->m_color = DONE_PLATE_COLOR;
    }
    if (isSolo && m_button != nullptr) m_button->m_interactable = false;
}

// SetUp() tests the same three flags for the finished wording, so a new kind of work needs its
// flag in both places.
bool ActionListPlate::IsWorkFinished(ACTION_LIST_KIND kind) {
    using K = ACTION_LIST_KIND;
    using F = GameData::EVENT_FLAG;
    if (kind != K::ACTION_TOTTE && kind != K::ACTION_DOOR && kind != K::ACTION_GAREKI) return false;
    const GameData* g = Util::GetGameData();
    return g != nullptr && g->IsEventFlag(kind == K::ACTION_TOTTE  ? F::GET_TESURI
                                          : kind == K::ACTION_DOOR ? F::SUCCESE_DOOR_KOJIAKE
                                                                   : F::SUCCESE_TENJOU_SAGYOU);
}

void ActionListPlate::OnTouch() {
    PhoneUiUtil::PlaySelect();
    m_isTouch = true;
}

// The tap is latched so that the owner can act on it in its own Update(). Two taps before one read
// count as one.
bool ActionListPlate::IsTouch() {
    const bool t = m_isTouch;
    m_isTouch = false;
    return t;
}

CharaDefine::CHARA_KIND ActionListPlate::ConvActionToCharaKind(ACTION_LIST_KIND kind) {
    using K = ACTION_LIST_KIND;
    using C = CharaDefine::CHARA_KIND;
    switch (kind) {
        case K::DENWA_IMOUTO:
            return C::SISTER;
        case K::DENWA_BANDOU:
            return C::BANDO_TUYOSHI;
        case K::DENWA_AMANO:
            return C::AMANO_SHINNICHI;
        case K::KAIWA_SHIKANO:
            return C::SHIKANO_YUKO;
        case K::KAIWA_KAKOGAWA:
            return C::KAKOGAWA_NOBUO;
        default:
            return C::NONE;
    }
}

void ActionListPlate::SetPosition(float x, float y, float z) {
    PhoneUiUtil::SetLocalXYUp(GetObject(), x, y);
    GetObject().GetTransform().localPosition.z = z;
}

Vec3 ActionListPlate::GetPosition() const {
    const Vec3& p = GetObject().GetTransform().localPosition;
    // The transform holds y downward, so the sign is turned back: a stored y of -405 reads as 405.
    return Vec3{p.x, -p.y, p.z};
}

void ActionListPlate::DestroyObj() {
    GetObject().Destroy();
}
