#include "elevator/ElBatteryZeroUi.h"

#include "elevator/ElViewHooks.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "sound/SoundManager.h"

namespace {
void Select() {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
}
}  // namespace

void ElBatteryZeroUi::Awake() {
    m_MenuBtn = GetObject().RequireChildComponent<Button>("MenuBtn");
    m_TurnEndBtn = GetObject().RequireChildComponent<Button>("TurnEndBtn");
    const Ref<ElBatteryZeroUi> me = GetRefAs<ElBatteryZeroUi>();
    m_MenuBtn->AddOnClick([me] {
        if (ElBatteryZeroUi* u = me.Get()) u->OnTouchMenuBtn();
    });
    m_TurnEndBtn->AddOnClick([me] {
        if (ElBatteryZeroUi* u = me.Get()) u->OnTouchTurnEndBtn();
    });
    Init();
}

void ElBatteryZeroUi::Init() {
    m_step = 0;
    m_waitCounter = 0;
}

void ElBatteryZeroUi::Enable(bool b) { GetObject().SetActive(b); }

void ElBatteryZeroUi::Update() {
    if (m_waitCounter > 0) --m_waitCounter;
    if (m_step == 1) {
        Object* menu = m_systemMenu.Get();
        const auto& finish = ElViewHooks::Get().IsSystemMenuFinish;
        if (menu == nullptr || (finish && finish(*menu))) {
            if (menu != nullptr) menu->Destroy();
            m_systemMenu.Reset();
            m_step = 0;
        }
    }
}

void ElBatteryZeroUi::OnTouchMenuBtn() {
    if (!IsTouchable()) return;
    const auto& create = ElViewHooks::Get().CreateSystemMenu;
    if (!create) return;
    Select();
    if (Object* menu = create()) {
        m_systemMenu = menu->GetRef();
        m_step = 1;
    }
}

void ElBatteryZeroUi::OnTouchTurnEndBtn() {
    if (!IsTouchable()) return;
    Select();
    if (ElViewHooks::Get().SetAction) ElViewHooks::Get().SetAction(ElActionManager::ACTION_KIND::ACTION_NONE_END);
    m_step = 2;
}
