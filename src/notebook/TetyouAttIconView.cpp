#include "notebook/TetyouAttIconView.h"

#include "data/SettingData.h"
#include "data/TetyouData.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"

void TetyouAttIconView::Awake() {
    m_img = GetObject().GetComponent<Image>();
}

void TetyouAttIconView::IconUpdate() {
    if (m_img == nullptr) return;
    const SettingData* s = PhoneUiUtil::GetSettingData();
    const TetyouData* t = Util::GetTetyouData();
    const bool isNew =
        (s != nullptr && s->IsExistNewWord()) || (t != nullptr && t->IsExistNewJinbutsu());
    // Only shown or hidden: the mark keeps the colour its layout gives it.
    m_img->m_color.a = isNew ? 1.0f : 0.0f;
}
