/*
 * Keeps a dial text, two safe-area values and an item number with its scroll position for other
 * code to pick up. The setters store what they get without a range check, and a value stays until
 * it is overwritten or Init runs.
 */
#pragma once
// Values that live only while the application runs and are never saved.
#include <cstdint>
#include <string>

#include "platform/engine/Component.h"

class TmpData : public Component {
    SHINDO7_COMPONENT(TmpData)
  public:
    std::string m_strDyalNumber;
    float m_TopSafeArea = 0;
    float m_BottomSafeArea = 0;
    int32_t m_useItemNumber = -1;
    float m_useItemScrollPos = 0;

    // Init overwrites the defaults above, so a new start value has to be set there too.
    TmpData() { Init(); }
    void Init();
    void SetDyalNumber(const std::string& s) { m_strDyalNumber = s; }
    const std::string& GetDyalNumberStr() const { return m_strDyalNumber; }
    // Empty text counts as no number, so SetDyalNumber("") clears it.
    bool IsExistDyalNumber() const { return !m_strDyalNumber.empty(); }
    void SetTopSafeArea(float v) { m_TopSafeArea = v; }
    float GetTopSafeArea() const { return m_TopSafeArea; }
    void SetBottomSafeArea(float v) { m_BottomSafeArea = v; }
    float GetBottomSafeArea() const { return m_BottomSafeArea; }
    int32_t GetUseItemNumber() const { return m_useItemNumber; }
    void SetUseItemNumber(int32_t n) { m_useItemNumber = n; }
    float GetUseItemScrollPos() const { return m_useItemScrollPos; }
    void SetUseItemScrollPos(float v) { m_useItemScrollPos = v; }

    // A new field must be added here for visitors to see it.
    template <class V>
    void VisitFields(V& v) {
        v("m_strDyalNumber", m_strDyalNumber);
        v("m_TopSafeArea", m_TopSafeArea);
        v("m_BottomSafeArea", m_BottomSafeArea);
        v("m_useItemNumber", m_useItemNumber);
        v("m_useItemScrollPos", m_useItemScrollPos);
    }
};
