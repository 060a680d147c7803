#include "phone/DayalNameDisp.h"

#include "definitions/WordStrings.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void DayalNameDisp::Awake() {
    m_NameText = GetObject().RequireChildComponent<Text>("NameText");
    m_Img = GetObject().RequireChildComponent<Image>("Img");
    m_defaultSprite = m_Img->m_sprite;
    m_defaultColor = m_Img->m_color;
}

std::string DayalNameDisp::GetDenwaPeopleSprite(CharaDefine::CHARA_KIND chara) {
    using C = CharaDefine::CHARA_KIND;
    switch (chara) {
        case C::SISTER:
            return "images/denwa_people_icon/icon_chara_imouto_denwa";
        case C::BANDO_TUYOSHI:
            return "images/denwa_people_icon/icon_chara_bandou_denwa";
        case C::AMANO_SHINNICHI:
            return "images/denwa_people_icon/icon_chara_amano_denwa";
        default:
            return {};
    }
}

void DayalNameDisp::SetUp(CharaDefine::CHARA_KIND chara) {
    m_NameText->SetText(WordStrings::GetCharaName(chara));
    const std::string s = GetDenwaPeopleSprite(chara);
    if (s.empty()) {
        // Someone without a portrait must not inherit the previous caller's face.
        m_Img->SetSprite(m_defaultSprite);
        m_Img->m_color = m_defaultColor;
        return;
    }
    m_Img->SetSprite(s);
    // The layout's colour is a stand-in for a missing picture; a portrait is drawn untinted.
    m_Img->m_color = Color{1, 1, 1, m_defaultColor.a};
}
