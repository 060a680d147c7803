/*
 * Enters the component types of the phone, item, notebook and skill screens in the
 * ComponentRegistry, one call for each type.
 */
#include "phone/PhoneScreensBoot.h"

#include "items/ItemBtnSetUp.h"
#include "items/ItemCanvasProc.h"
#include "items/ItemPlateSetup.h"
#include "items/ItemUseKakuninPopup.h"
#include "items/PushSliderProc.h"
#include "notebook/TetyouAttIconView.h"
#include "notebook/TetyouCanvasProc.h"
#include "notebook/TetyouJinbutuAnpiIcon.h"
#include "notebook/TetyouWordPlate.h"
#include "phone/ActionListPlate.h"
#include "phone/ActionListProc.h"
#include "phone/BatteryDisp.h"
#include "phone/CommonActionSoloWindow.h"
#include "phone/CommonPlayerParamOnlyDispProc.h"
#include "phone/DayalInput.h"
#include "phone/DayalNameDisp.h"
#include "phone/GageDisp.h"
#include "phone/PlayerParamDisp.h"
#include "phone/StatusBarDisp.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "skills/SkillDispProc.h"
#include "skills/SkillGetWindowDisp.h"
#include "skills/SkillPlateDisp.h"
#include "skills/SkillSelectedIconAnime.h"
#include "skills/SkillSortProc.h"

// Has to run before the layouts using these types are built. StatusBarDisp::Get, for example,
// instantiates its layout and at once asks the new object for its StatusBarDisp. A component added
// to one of these layouts needs its own line here.
void RegisterPhoneScreensComponents() {
    ComponentRegistry::Register<ActionListPlate>();
    ComponentRegistry::Register<ActionListProc>();
    ComponentRegistry::Register<DayalInput>();
    ComponentRegistry::Register<DayalNameDisp>();
    ComponentRegistry::Register<CommonActionSoloWindow>();
    ComponentRegistry::Register<PushSliderProc>();
    ComponentRegistry::Register<ItemUseKakuninPopup>();
    ComponentRegistry::Register<TetyouCanvasProc>();
    ComponentRegistry::Register<TetyouWordPlate>();
    ComponentRegistry::Register<TetyouJinbutuAnpiIcon>();
    ComponentRegistry::Register<TetyouAttIconView>();
    ComponentRegistry::Register<SkillDispProc>();
    ComponentRegistry::Register<SkillPlateDisp>();
    // This type has no header under its own name in the list above; its declaration arrives
    // through one of the skill headers.
    ComponentRegistry::Register<SkillOkiniiriBtn>();
    ComponentRegistry::Register<SkillSelectedIconAnime>();
    ComponentRegistry::Register<SkillSortProc>();
    ComponentRegistry::Register<SkillGetWindowDisp>();
    ComponentRegistry::Register<GageDisp>();
    // StatusBarDisp::Awake requires a BatteryDisp on its "Battery" child, so the two types belong
    // together.
    ComponentRegistry::Register<BatteryDisp>();
    ComponentRegistry::Register<StatusBarDisp>();
    ComponentRegistry::Register<PlayerParamDisp>();
    // The overlay requires a PlayerParamDisp at "Window/ParamDisp", so it depends on the
    // registration above as well as its own.
    ComponentRegistry::Register<CommonPlayerParamOnlyDispProc>();
    ComponentRegistry::Register<ItemCanvasProc>();
    ComponentRegistry::Register<ItemPlateSetup>();
    ComponentRegistry::Register<ItemBtnSetUp>();
}
