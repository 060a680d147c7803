/*
 * Registers two named lookups for the debug records. Each asks Util::GetGameMainObj anew when
 * called and returns nullptr when there is no such object, so no component pointer is kept between
 * calls.
 */
#include "scenes/WayInDebugRecords.h"

#include "platform/engine/Object.h"
#include "scenes/GameStartSettingProc.h"
#include "scenes/MyRoomMainProc.h"
#include "util/DebugCalls.h"
#include "util/Util.h"

namespace {
template <class T>
T* OnTop() {
    Object* top = Util::GetGameMainObj();
    return top ? top->GetComponent<T>() : nullptr;
}
}  // namespace

void RegisterWayInDebugRecords() {
    DebugRecords::RegisterVisitable<GameStartSettingProc>("GameStartSettingProc",
                                                          &OnTop<GameStartSettingProc>);
    DebugRecords::RegisterVisitable<MyRoomMainProc>("MyRoomMainProc", &OnTop<MyRoomMainProc>);
}
