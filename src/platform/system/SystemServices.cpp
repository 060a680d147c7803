/*
 * Binds the system services to the current world, handing World a factory for the default and
 * ownership of any replacement.
 */
#include "platform/system/SystemServices.h"

#include "platform/engine/World.h"

SystemServices& SystemServices::Get() {
    return World::CurrentPart<SystemServices>(
        "the system services", [](World&) { return std::make_unique<RecordingSystemServices>(); });
}

void SystemServices::Install(std::unique_ptr<SystemServices> services) {
    World::InstallPart<SystemServices>("the system services", std::move(services));
}
