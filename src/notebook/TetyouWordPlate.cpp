/*
 * Fills one notebook plate and remembers that it was touched. SetUp writes the parts common to
 * both plate types and SetUpJinbutu then adds portrait and badge, so for a person they must run in
 * that order. A touch only sets m_isTouch; nothing in the plate clears it, so its user reads
 * IsTouch() and resets it with SetTouchFlag().
 */
#include "notebook/TetyouWordPlate.h"

#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

void TetyouWordPlate::Awake() {
    Object& o = GetObject();
    m_TitleText = o.RequireChildComponent<Text>("TitleText");
    m_DisableMask = o.RequireChild("DisableMask");
    m_AttentionMark = o.RequireChild("AttentionMark");
    m_SelectedIcon = o.RequireChild("SelectedIcon");
    // The two person parts may be absent: their pointers then stay null and SetUpJinbutu skips
    // them.
    if (Object* icon = o.FindChild("JinbutuIcon")) m_JinbutuIcon = icon->GetComponent<Image>();
    if (Object* anpi = o.FindChild("AnpiIcon"))
        m_AnpiIcon = anpi->GetComponent<TetyouJinbutuAnpiIcon>();
    if (Button* b = o.GetComponent<Button>()) {
        // The handler holds a Ref instead of this, so a click that comes after the plate is gone
        // finds null and does nothing.
        const Ref<TetyouWordPlate> self = GetRefAs<TetyouWordPlate>();
        b->AddOnClick([self] {
            if (auto* p = self.Get()) p->OnTouch();
        });
    }
}

std::string TetyouWordPlate::GetJinbutuIconSprite(int32_t iconNo) {
    // 22 gives "images/ui/jinbutu_22"; -1 and 23 give an empty name, which SetUpJinbutu takes as
    // no portrait.
    if (iconNo < 0 || iconNo >= PORTRAIT_NUM) return {};
    return "images/ui/jinbutu_" + std::to_string(iconNo);
}

void TetyouWordPlate::SetUp(const DATA& data) {
    m_status = data.status;
    m_id = data.id;
    PhoneUiUtil::SetActive(m_DisableMask, data.status == STATUS::DISABLE);
    PhoneUiUtil::SetActive(m_AttentionMark, data.status == STATUS::NEW_GET);
    m_TitleText->SetText(data.status == STATUS::DISABLE ? std::string(DISABLE_TITLE)
                                                        : data.titleText);
    PhoneUiUtil::SetActive(m_SelectedIcon, false);
    m_plateType = PLATE_TYPE::WORD;
}

void TetyouWordPlate::SetUpJinbutu(const JINBUTU_DATA& data) {
    if (m_JinbutuIcon != nullptr) {
        // Without a portrait the place stays empty: an Image without a sprite would draw a bare
        // square, and an old sprite would show someone else's face.
        const std::string s = GetJinbutuIconSprite(data.iconNo);
        m_JinbutuIcon->SetSprite(s);
        PhoneUiUtil::SetActive(&m_JinbutuIcon->GetObject(), !s.empty());
    }
    if (m_AnpiIcon != nullptr) {
        m_AnpiIcon->SetAnpiIcon(data.anpiKind);
        // Reads the status that SetUp stored; before SetUp it would still be the default DISABLE
        // and the badge would stay hidden.
        PhoneUiUtil::SetActive(&m_AnpiIcon->GetObject(), m_status != STATUS::DISABLE);
    }
    // Replaces the WORD that SetUp wrote. In the opposite order a person's plate would report
    // itself as a word.
    m_plateType = PLATE_TYPE::JINBUTU;
}

void TetyouWordPlate::OnTouch() {
    PhoneUiUtil::PlaySelect();
    m_isTouch = true;
}

void TetyouWordPlate::EnableSelectedIcon(bool flag) {
    PhoneUiUtil::SetActive(m_SelectedIcon, flag);
}

void TetyouWordPlate::EnableAttentionMark(bool flag) {
    PhoneUiUtil::SetActive(m_AttentionMark, flag);
}

void TetyouWordPlate::DestroyObj() {
    GetObject().Destroy();
}
