#pragma once
// The dialer's keypad: digits, "*" and "#", delete and call, a tone for every key, and at most
// 16 characters. The number stays for the next opening until the game is closed.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

class Text;

class DayalInput : public Component {
    SHINDO7_COMPONENT(DayalInput)
  public:
    static constexpr int32_t KEY_KOME = 11;
    static constexpr int32_t KEY_SHARP = 12;
    static constexpr int32_t KEY_DELETE = 13;
    static constexpr int32_t KEY_CALL = 14;
    static constexpr size_t NUMBER_MAX_LENGTH = 16;

    Text* m_NumText = nullptr;
    bool m_isDayal = false;

    // Bound to the keys: 0..9, 11 "*", 12 "#", 13 delete, 14 call.
    void DayalBtnInput(int32_t num);
    std::string GetDayalText() const;
    void InitText();
    void DayalFlagReset() { m_isDayal = false; }
    bool isDayal() const { return m_isDayal; }

    template <class V>
    void VisitFields(V& v) {
        v("m_isDayal", m_isDayal);
    }

  protected:
    void Awake() override;
};
