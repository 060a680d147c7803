/*
 * Registers debug calls that open three of the screens or raise a notice without going through the
 * game's own flow. The screen calls share OpenScreen, which answers with the new object's path,
 * while failures are reported by throwing DebugCallError.
 */
#include <nlohmann/json.hpp>

#include "items/PushSliderProc.h"
#include "notebook/TetyouCanvasProc.h"
#include "phone/ActionListProc.h"
#include "phone/PhoneScreensBoot.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/Object.h"
#include "skills/SkillDispProc.h"
#include "util/Util.h"

namespace {
// Opens a screen from its resource under the scene's top object; its path for taps.
nlohmann::json OpenScreen(const char* resource, const char* name) {
    // Tested first so that a missing scene gets its own message instead of looking like a resource
    // that could not be opened.
    if (Util::GetGameMainObj() == nullptr) throw DebugCallError("no scene top object (GameObjTop)");
    Object* o = Util::CreateWidgetObject(resource, name, true);
    if (o == nullptr) throw DebugCallError(std::string("could not open ") + resource);
    return o->GetPath();
}
}  // namespace

void RegisterPhoneScreensDebugCalls() {
    DebugCalls::Register("ActionListProc.Open", [](DebugArgs& a) -> std::optional<nlohmann::json> {
        // Done comes before the screen is created, here and in the other calls; a call with
        // arguments reads them first.
        a.Done();
        return OpenScreen(ActionListProc::RESOURCE, ActionListProc::OBJECT_NAME);
    });
    DebugCalls::Register(
        "TetyouCanvasProc.Open", [](DebugArgs& a) -> std::optional<nlohmann::json> {
            a.Done();
            return OpenScreen(TetyouCanvasProc::RESOURCE, TetyouCanvasProc::OBJECT_NAME);
        });
    DebugCalls::Register("SkillDispProc.Open", [](DebugArgs& a) -> std::optional<nlohmann::json> {
        a.Done();
        return OpenScreen(SkillDispProc::RESOURCE, SkillDispProc::OBJECT_NAME);
    });
    // Raises a slide-in notice by kind name or number; true when a banner is shown.
    DebugCalls::Register("PushSliderProc.Create",
                         [](DebugArgs& a) -> std::optional<nlohmann::json> {
                             const auto kind = a.Enum<PushSliderProc::KIND>();
                             a.Done();
                             // The notice does not go through OpenScreen, so the scene test is
                             // repeated here.
                             if (Util::GetGameMainObj() == nullptr)
                                 throw DebugCallError("no scene top object (GameObjTop)");
                             // A null result is a normal answer of false, not an error.
                             return PushSliderProc::Create(kind) != nullptr;
                         });
}
