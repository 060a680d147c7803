#include "skills/SkillPlateDisp.h"

#include "data/SkillMasterData.h"
#include "definitions/WordStrings.h"
#include "phone/ActionListPlate.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

void SkillOkiniiriBtn::Awake() {
    m_img = GetObject().GetComponent<Image>();
    if (Button* b = GetObject().GetComponent<Button>()) {
        const Ref<SkillOkiniiriBtn> self = GetRefAs<SkillOkiniiriBtn>();
        b->AddOnClick([self] {
            if (auto* s = self.Get()) s->OnTouch();
        });
    }
}

void SkillOkiniiriBtn::SetStatus(STATUS s) {
    m_status = s;
    if (m_img) m_img->SetSprite(GetSprite(s));
}

void SkillOkiniiriBtn::OnTouch() {
    PhoneUiUtil::PlaySelect();
    SetStatus(m_status == STATUS::ON ? STATUS::OFF : STATUS::ON);
    m_isChange = true;
}

void SkillPlateDisp::Awake() {
    Object& o = GetObject();
    m_NameText = o.RequireChildComponent<Text>("NameText");
    m_TypeIcon = o.RequireChildComponent<Image>("TypeIcon");
    m_KakutokuzumiIcon = o.RequireChild("KakutokuzumiIcon");
    m_SetumeiText = o.RequireChildComponent<Text>("SetumeiText");
    m_selectAnime = o.RequireChild("SelectAnime");
    m_DisableMask = o.RequireChild("DisableMask");
    m_OkiniiriBtn = o.RequireChildComponent<SkillOkiniiriBtn>("OkiniiriBtn");
    if (Button* b = o.GetComponent<Button>()) {
        const Ref<SkillPlateDisp> self = GetRefAs<SkillPlateDisp>();
        b->AddOnClick([self] {
            if (auto* p = self.Get()) p->SetSelectFlag(1);
        });
    }
}

void SkillPlateDisp::SetUp(const SkillData& data, bool isTitle) {
    m_skillNo = data.id;
    m_skillType = data.type;
    m_NameText->SetText(data.nameText);
    m_TypeIcon->SetSprite(ActionListPlate::GetSkillSprite(static_cast<int32_t>(data.type)));
    float c[3] = {1, 1, 1};
    SkillDefine::GetSkillPlateColor(data.type, c);
    if (Image* bg = GetObject().GetComponent<Image>()) bg->m_color = Color{c[0], c[1], c[2], 1};
    m_SetumeiText->SetText(data.infoText);
    EnableSelectAnime(false);
    if (isTitle) {
        SetStatus(STATUS::POSSIBLE);
        PhoneUiUtil::SetActive(&m_OkiniiriBtn->GetObject(), false);
    }
}

void SkillPlateDisp::SetStatus(STATUS s) {
    m_status = s;
    PhoneUiUtil::SetActive(m_KakutokuzumiIcon, s == STATUS::BUYED);
    PhoneUiUtil::SetActive(m_DisableMask, s == STATUS::DISABLE);
}

void SkillPlateDisp::SetSelectFlag(int32_t num) {
    if (m_interavtable == INTERACTABLE::ON) m_isSelect = num == 1;
}

void SkillPlateDisp::EnableSelectAnime(bool on) { PhoneUiUtil::SetActive(m_selectAnime, on); }

void SkillPlateDisp::Update() {
    if (CommonPopUpWindow* p = m_popup.Get()) {
        if (!p->IsDone()) return;
        if (p->GetResult() == CommonPopUpWindow::RESULT::YES && m_status == STATUS::POSSIBLE) m_isGet = true;
        p->DestroyObj();
        m_popup = {};
        return;
    }
    if (m_interavtable != INTERACTABLE::ON || !m_isGetSelect) return;
    m_isGetSelect = false;
    CommonPopUpWindow::PopUpData d;
    switch (m_status) {
        case STATUS::DISABLE:
            d.btnType = CommonPopUpWindow::BTN_TYPE::CLOSE_ONLY;
            d.SetumeiText = WordStrings::GetCommonPopUpSkillDisableText();
            break;
        case STATUS::BUYED:
            d.btnType = CommonPopUpWindow::BTN_TYPE::CLOSE_ONLY;
            d.SetumeiText = WordStrings::GetCommonPopUpSkillBuyedText();
            break;
        case STATUS::POSSIBLE:
            d.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
            d.SetumeiText = WordStrings::GetCommonPopUpSkillBuyText(m_NameText->GetText());
            break;
    }
    if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d)) m_popup = p->GetRefAs<CommonPopUpWindow>();
}
