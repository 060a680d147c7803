/*
 * Wires two buttons to handlers that share one state, m_step. A touch passes only at 0; opening
 * the system menu moves it to 1 until Update sees that menu finished, and ending the turn moves it
 * to 2. Update never leaves 2, so Init has to be called before the buttons work again.
 */
#include "elevator/ElBatteryZeroUi.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "settings/SonotaBtnProc.h"
#include "sound/SoundManager.h"
#include "util/Util.h"

namespace {
void Select() {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
}
}  // namespace

void ElBatteryZeroUi::Awake() {
    m_MenuBtn = GetObject().RequireChildComponent<Button>("MenuBtn");
    m_TurnEndBtn = GetObject().RequireChildComponent<Button>("TurnEndBtn");
    // The click handlers hold a Ref instead of this, so a click that outlives the component finds
    // null and does nothing.
    const Ref<ElBatteryZeroUi> me = GetRefAs<ElBatteryZeroUi>();
    m_MenuBtn->AddOnClick([me] {
        if (ElBatteryZeroUi* u = me.Get()) u->OnTouchMenuBtn();
    });
    m_TurnEndBtn->AddOnClick([me] {
        if (ElBatteryZeroUi* u = me.Get()) u->OnTouchTurnEndBtn();
    });
    m_createSystemMenu = []() -> Object* {
        SonotaBtnProc* s = Util::CreateSystemMenu();
        return s != nullptr ? &s->GetObject() : nullptr;
    };
    m_isSystemMenuFinish = [](Object& o) {
        SonotaBtnProc* s = o.GetComponent<SonotaBtnProc>();
        // An object without the component counts as finished; otherwise m_step would stay at 1 and
        // both buttons would stay dead.
        return s == nullptr || s->IsFinish();
    };
    Init();
}

void ElBatteryZeroUi::Init() {
    m_step = 0;
    m_waitCounter = 0;
}

void ElBatteryZeroUi::Enable(bool b) {
    GetObject().SetActive(b);
}

void ElBatteryZeroUi::Update() {
    // The wait runs down in every step, even while the system menu is open.
    if (m_waitCounter > 0) --m_waitCounter;
    if (m_step == 1) {
        Object* menu = m_systemMenu.Get();
        if (menu == nullptr || (m_isSystemMenuFinish && m_isSystemMenuFinish(*menu))) {
            if (menu != nullptr) menu->Destroy();
            m_systemMenu.Reset();
            m_step = 0;
        }
    }
}

void ElBatteryZeroUi::OnTouchMenuBtn() {
    if (!IsTouchable()) return;
    if (!m_createSystemMenu) return;
    Select();
    // The step changes only when a menu was really made, so a failed creation leaves the buttons
    // usable.
    if (Object* menu = m_createSystemMenu()) {
        m_systemMenu = menu->GetRef();
        m_step = 1;
    }
}

void ElBatteryZeroUi::OnTouchTurnEndBtn() {
    if (!IsTouchable()) return;
    Select();
    if (m_onTurnEnd) m_onTurnEnd();
    m_step = 2;
}
