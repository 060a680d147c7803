#pragma once
// What the cabin's input and event objects ask of the scene driver and the action dispatcher.
// The driver fills these in while it lives and clears them when it goes; an empty hook does
// nothing, so the cabin also runs on its own (tests, a scene without its driver).
#include <functional>

#include "elevator/ElActionManager.h"

class Object;

struct ElViewHooks {
    // ElActionManager.SetAction: queue an action in the dispatcher's pending slot.
    std::function<void(ElActionManager::ACTION_KIND kind)> SetAction;
    // ElMainProc.InitRoomCondition: the cabin back to NONE with every overlay removed.
    std::function<void()> InitRoomCondition;

    // Util.CreateSystemMenu and its "finished" report, for the dead-phone menu's menu button.
    std::function<Object*()> CreateSystemMenu;
    std::function<bool(Object& menu)> IsSystemMenuFinish;

    static ElViewHooks& Get() {
        static ElViewHooks hooks;
        return hooks;
    }
};
