#pragma once
// The dead-phone menu: with the phone gone, two buttons are all that is left, the system menu
// and "end the turn". Touches count only while the menu is idle and its wait has run out, so a
// double tap cannot open two menus or end two turns.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class Button;
class Object;

class ElBatteryZeroUi : public Component {
    SHINDO7_COMPONENT(ElBatteryZeroUi)
public:
    static constexpr const char* RESOURCE = "prefab/elevator/BatteryZeroUi";

    int32_t m_step = 0;  // 0 idle, 1 the system menu is open, 2 the turn has been ended
    int32_t m_waitCounter = 0;
    Ref<Object> m_systemMenu;
    Button* m_MenuBtn = nullptr;
    Button* m_TurnEndBtn = nullptr;
    bool m_hasDispatcher = false;

    void Init();
    void WaitTouchEnableTimer(int32_t t) { m_waitCounter = t; }
    void Enable(bool b);
    void OnTouchMenuBtn();
    void OnTouchTurnEndBtn();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
        v("m_waitCounter", m_waitCounter);
    }

protected:
    void Awake() override;
    void Update() override;

private:
    bool IsTouchable() const { return m_step == 0 && m_waitCounter == 0; }
};
