#include "elevator/ElevatorViewBoot.h"

#include "elevator/Arrow3dManager.h"
#include "elevator/Arrow3dProc.h"
#include "elevator/ColliderStatusCheck.h"
#include "elevator/ElSuimenAnimetion.h"
#include "elevator/ElYumeNoNakaCollider.h"
#include "elevator/ElYumeNoNakaEventCollider.h"
#include "elevator/ElYumeNoNakaMainProc.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "platform/engine/Layout.h"

void RegisterElevatorViewComponents() {
    ComponentRegistry::Register<ElevatorManager>();
    ComponentRegistry::Register<Player3DInput>();
    ComponentRegistry::Register<Arrow3dManager>();
    ComponentRegistry::Register<Arrow3dProc>();
    ComponentRegistry::Register<ColliderStatusCheck>();
    ComponentRegistry::Register<ElSuimenAnimetion>();
    ComponentRegistry::Register<ElYumeNoNakaCollider>();
    ComponentRegistry::Register<ElYumeNoNakaEventCollider>();
    ComponentRegistry::Register<ElYumeNoNakaMainProc>();
}
