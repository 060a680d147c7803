#pragma once
// The dead-phone menu: with the phone gone, two buttons are all that is left, the system menu
// and "end the turn". Touches count only while the menu is idle and its wait has run out, so a
// double tap cannot open two menus or end two turns.
#include <cstdint>
#include <functional>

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
    // The system menu the menu button opens and its "finished" report: the game's others menu
    // unless replaced.
    std::function<Object*()> m_createSystemMenu;
    std::function<bool(Object& menu)> m_isSystemMenuFinish;
    // The turn-end button's report to the turn loop; the elevator's driver wires it when it makes
    // the menu.
    std::function<void()> m_onTurnEnd;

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
