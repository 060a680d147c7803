/*
 * Fills two registries for the cabin: debug records, which find a live object by name, and
 * component types, which layouts can then attach. It creates no cabin objects itself and only
 * hands over types and lookup functions.
 */
#include "elevator/ElevatorViewBoot.h"

#include "elevator/Arrow3dManager.h"
#include "elevator/Arrow3dProc.h"
#include "elevator/ColliderStatusCheck.h"
#include "elevator/ElActionResultDisp.h"
#include "elevator/ElActionResultProc.h"
#include "elevator/ElBatteryZeroDisp.h"
#include "elevator/ElBatteryZeroSyokaiDisp.h"
#include "elevator/ElBatteryZeroUi.h"
#include "elevator/ElDustDispCanvas.h"
#include "elevator/ElFloodStartDisp.h"
#include "elevator/ElKajiKemuriEff.h"
#include "elevator/ElKakogawaSyokaiVoiceScript.h"
#include "elevator/ElResultDispCanvas.h"
#include "elevator/ElShikanoSyokaiDisp.h"
#include "elevator/ElShokaiDisp2.h"
#include "elevator/ElSuimenAnimetion.h"
#include "elevator/ElSyokaiDisp.h"
#include "elevator/ElYumeNoNakaCollider.h"
#include "elevator/ElYumeNoNakaEventCollider.h"
#include "elevator/ElYumeNoNakaMainProc.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Layout.h"
#include "widgets/CommonAddParamNums.h"

// Has to run before a layout that uses one of these types is loaded, since the loader can make
// only the types it has been told of.
void RegisterElevatorViewComponents() {
    // The runner's dumps read the cabin's state by these names.
    DebugRecords::RegisterVisitable<ElevatorManager>("ElevatorManager",
                                                     [] { return ElevatorManager::Get(); });
    // The record is given a function rather than a pointer, so no object has to exist yet at
    // registration. The lookup gives nullptr while no scene holds the object.
    DebugRecords::RegisterVisitable<Player3DInput>("Player3DInput",
                                                   [] { return Player3DInput::Get(); });
    DebugRecords::RegisterVisitable<Arrow3dManager>("Arrow3dManager",
                                                    [] { return Arrow3dManager::Get(); });
    // The manager, the input and the arrow manager stand in both lists because the two serve
    // different ends: a record reads an object that exists, while this registration lets a layout
    // make one.
    ComponentRegistry::Register<ElevatorManager>();
    // The outcome object's layout carries the computation and its presentation together.
    ComponentRegistry::Register<ElActionResultProc>();
    ComponentRegistry::Register<ElActionResultDisp>();
    ComponentRegistry::Register<ElResultDispCanvas>();
    ComponentRegistry::Register<CommonAddParamNums>();
    ComponentRegistry::Register<Player3DInput>();
    ComponentRegistry::Register<Arrow3dManager>();
    ComponentRegistry::Register<Arrow3dProc>();
    ComponentRegistry::Register<ColliderStatusCheck>();
    ComponentRegistry::Register<ElSuimenAnimetion>();
    ComponentRegistry::Register<ElYumeNoNakaCollider>();
    ComponentRegistry::Register<ElYumeNoNakaEventCollider>();
    ComponentRegistry::Register<ElYumeNoNakaMainProc>();
    ComponentRegistry::Register<ElSyokaiDisp>();
    ComponentRegistry::Register<ElShokaiDisp2>();
    ComponentRegistry::Register<ElShikanoSyokaiDisp>();
    ComponentRegistry::Register<ElFloodStartDisp>();
    ComponentRegistry::Register<ElBatteryZeroSyokaiDisp>();
    ComponentRegistry::Register<ElBatteryZeroDisp>();
    ComponentRegistry::Register<ElBatteryZeroUi>();
    ComponentRegistry::Register<ElKajiKemuriEff>();
    ComponentRegistry::Register<ElDustDispCanvas>();
    ComponentRegistry::Register<ElKakogawaSyokaiVoiceScript>();
}
