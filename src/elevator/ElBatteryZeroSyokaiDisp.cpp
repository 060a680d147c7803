/*
 * Runs a polled sequence on the base's step counter: a scene plays over the blinking icon, the
 * icon is held steady and then removed, the light and the phone's screen are switched off, and a
 * second scene plays before m_isDone is raised. Each step returns early until its wait is over, so
 * its actions run once.
 */
#include "elevator/ElBatteryZeroSyokaiDisp.h"

#include "definitions/StoryScenes.h"
#include "elevator/ElBatteryZeroDisp.h"
#include "elevator/Player3DInput.h"
#include "platform/engine/Object.h"
#include "util/Util.h"

void ElBatteryZeroSyokaiDisp::Start() {
    if (Object* o =
            Util::CreateWidgetObject(ElBatteryZeroDisp::RESOURCE, "BatteryZeroDispCanvas", true))
        m_disp = o->GetRef();
    StartOpening(StoryScene::Opening::BATTERY_ZERO);
}

ElBatteryZeroDisp* ElBatteryZeroSyokaiDisp::Disp() const {
    Object* o = m_disp.Get();
    return o ? o->GetComponent<ElBatteryZeroDisp>() : nullptr;
}

// Covers a sequence destroyed before step 1 has removed the canvas; after that step the Ref is
// already empty.
void ElBatteryZeroSyokaiDisp::OnDestroy() {
    if (Object* o = m_disp.Get()) o->Destroy();
}

void ElBatteryZeroSyokaiDisp::Update() {
    switch (m_step) {
        case 0:
            if (!IsNovelOver()) return;
            if (ElBatteryZeroDisp* d = Disp()) d->SetFinish();
            NextStep(1);
            break;
        case 1:
            // True on the 111th frame, which leaves the steady icon on view for a while after
            // SetFinish.
            if (!WaitOver(110)) return;
            if (Object* o = m_disp.Get()) o->Destroy();
            m_disp.Reset();
            if (Player3DInput* p = Input3d()) p->PlayerLightOnOff(false);
            if (m_onSumahoUiEnable) m_onSumahoUiEnable(false, false);
            if (m_onInitRoomCondition) m_onInitRoomCondition();
            NextStep(2);
            break;
        case 2:
            if (!WaitOver(120)) return;
            StartOpening(StoryScene::Opening::BATTERY_ZERO_AFTER);
            NextStep(3);
            break;
        case 3:
            if (!IsNovelOver()) return;
            m_isDone = true;
            NextStep(4);
            break;
        default:
            break;
    }
}
