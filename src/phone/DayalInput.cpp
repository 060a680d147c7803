/*
 * Edits the phone number held in the label's text, which is the working copy that GetDayalText
 * reads. The call key raises m_isDayal, and further keys are then ignored until DayalFlagReset.
 */
#include "phone/DayalInput.h"

#include "data/TmpData.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "util/Util.h"

void DayalInput::Awake() {
    Object& o = GetObject();
    m_NumText = o.RequireChildComponent<Text>("NumText");
    // The number is typed by the player, never markup.
    m_NumText->m_richText = false;
    // Key names follow the codes, Key0 to Key9 and then Key11 to Key14; there is no 10. Each
    // handler keeps its own copy of k.
    for (int32_t k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, KEY_KOME, KEY_SHARP, KEY_DELETE, KEY_CALL}) {
        PhoneUiUtil::Bind<DayalInput>(o, "Keys/Key" + std::to_string(k), this,
                                      [k](DayalInput& d) { d.DayalBtnInput(k); });
    }
    m_NumText->SetText("");
    if (const TmpData* t = Util::GetTmpData(); t != nullptr && t->IsExistDyalNumber()) {
        m_NumText->SetText(t->GetDyalNumberStr());
    }
}

void DayalInput::DayalBtnInput(int32_t num) {
    if (m_isDayal) return;
    std::string text = m_NumText->GetText();
    std::string add;
    std::string se;
    if (num >= 0 && num <= 9) {
        add = std::to_string(num);
        se = "denwa/" + add + "_s";
    } else if (num == KEY_KOME) {
        add = "*";
        se = "denwa/kome_s";
    } else if (num == KEY_SHARP) {
        add = "#";
        se = "denwa/sharp_s";
    } else if (num == KEY_DELETE) {
        PhoneUiUtil::PlaySelect();
        if (!text.empty()) text.pop_back();
        m_NumText->SetText(text);
        return;
    } else if (num == KEY_CALL) {
        PhoneUiUtil::PlaySelect();
        // An empty number cannot be called, though the key still sounds.
        if (!text.empty()) m_isDayal = true;
        return;
    } else {
        return;
    }
    PhoneUiUtil::PlaySe(se);
    // The tone plays even when the number is full: at 15 characters a key makes 16, and the next
    // one changes nothing.
    if (text.size() < NUMBER_MAX_LENGTH) m_NumText->SetText(text + add);
}

std::string DayalInput::GetDayalText() const {
    return m_NumText->GetText();
}

void DayalInput::InitText() {
    m_NumText->SetText("");
}
