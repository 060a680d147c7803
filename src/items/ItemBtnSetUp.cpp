/*
 * Drives a single item button: presses become flags that the owning screen polls, and SetUp fills
 * in the picture, count and mark. Awake leaves the button hidden and SetUp shows it, so an active
 * button is one that holds an entry; ItemCanvasProc counts and searches on that basis.
 */
#include "items/ItemBtnSetUp.h"

#include <cstdio>

#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

namespace {
std::string ThreeDigits(int32_t id) {
    char buf[16];
    // Keeps the name at three digits: 7 gives "007", 1234 gives "234", and a negative id gives
    // "000".
    std::snprintf(buf, sizeof buf, "%03d", id < 0 ? 0 : id % 1000);
    return buf;
}
}  // namespace

std::string ItemBtnSetUp::GetConsuItemSprite(int32_t itemId) {
    return "images/consuItemImg/consu_item_" + ThreeDigits(itemId);
}
std::string ItemBtnSetUp::GetFixedItemSprite(int32_t itemId) {
    return "images/fixedItemImg/fixed_item_" + ThreeDigits(itemId);
}

void ItemBtnSetUp::Awake() {
    Object& o = GetObject();
    m_selected = o.RequireChild("Selected");
    m_ItemImg = o.RequireChildComponent<Image>("ItemImg");
    m_NumText = o.RequireChildComponent<Text>("NumText");
    m_Attention = o.RequireChild("Attention");
    m_NumberIcon = o.RequireChild("NumberIcon");
    m_NumberIconText = o.RequireChildComponent<Text>("NumberIcon/Text");
    Button* b = o.GetComponent<Button>();
    // The handlers hold a Ref instead of this and test it on each call, so an event arriving after
    // the button is gone does nothing.
    const Ref<ItemBtnSetUp> self = GetRefAs<ItemBtnSetUp>();
    b->AddOnClick([self] {
        if (ItemBtnSetUp* p = self.Get()) p->m_isSelect = true;
    });
    b->AddOnDown([self] {
        if (ItemBtnSetUp* p = self.Get()) {
            p->m_isTouch = true;
            p->m_TouchCounter = 0;
        }
    });
    b->AddOnUp([self] {
        if (ItemBtnSetUp* p = self.Get()) p->m_isTouch = false;
    });
    PhoneUiUtil::SetActive(m_selected, false);
    PhoneUiUtil::SetActive(m_Attention, false);
    PhoneUiUtil::SetActive(m_NumberIcon, false);
    o.SetActive(false);
}

void ItemBtnSetUp::SetUp(int32_t key, const std::string& sprite, const std::string& numText,
                         bool isLot) {
    m_uniqueKey = key;
    m_ItemImg->SetSprite(sprite);
    m_NumText->SetText(numText);
    PhoneUiUtil::SetActive(&m_NumText->GetObject(), !numText.empty());
    PhoneUiUtil::SetActive(m_Attention, isLot);
    GetObject().SetActive(true);
}

void ItemBtnSetUp::SetNumberIcon(int32_t num) {
    PhoneUiUtil::SetActive(m_NumberIcon, num > 0);
    m_NumberIconText->SetText(std::to_string(num));
}

void ItemBtnSetUp::EnableSelect(bool on) {
    PhoneUiUtil::SetActive(m_selected, on);
}

bool ItemBtnSetUp::TakeNagaoshi() {
    const bool b = m_isNagaoshi;
    m_isNagaoshi = false;
    return b;
}

void ItemBtnSetUp::Update() {
    // The press handler sets the counter to 0 and each held frame adds one, so the flag rises on
    // frame 46 (NAGAOSHI_FRAME 45 + 1). Testing for equality keeps later frames of the same press
    // from raising it again.
    if (!m_isTouch) return;
    // Counted once per press: a finger kept down does not repeat the long press.
    if (++m_TouchCounter == NAGAOSHI_FRAME + 1) m_isNagaoshi = true;
}
