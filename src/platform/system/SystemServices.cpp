#include "platform/system/SystemServices.h"

namespace {
std::unique_ptr<SystemServices>& Installed() {
    static std::unique_ptr<SystemServices> s = std::make_unique<RecordingSystemServices>();
    return s;
}
}  // namespace

SystemServices& SystemServices::Get() {
    return *Installed();
}

void SystemServices::Install(std::unique_ptr<SystemServices> services) {
    if (services) Installed() = std::move(services);
}
