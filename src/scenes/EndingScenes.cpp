/*
 * Attaches the driver component of each closing scene to the object tagged "GameObjTop", and
 * registers debug records that find those drivers through the same tag. Equip does the attaching
 * for all three scenes and turns a missing object or layout part into a reported error and false.
 */
#include "scenes/EndingScenes.h"

#include <string>

#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "scenes/EndResultProc.h"
#include "scenes/EndRoll.h"
#include "scenes/EndingMainProc.h"
#include "scenes/ResultAlphabettDisp.h"
#include "util/DebugCalls.h"
#include "util/Util.h"

namespace {
// T is the driver to attach; scene serves only to name the layout in the error text.
template <class T>
bool Equip(World& world, const char* scene) {
    Object* top = world.FindWithTag("GameObjTop");
    if (top == nullptr) {
        world.ReportError(std::string("scenes/") + scene +
                          ".json: has no object tagged \"GameObjTop\" for " +
                          std::string(T::kTypeName));
        return false;
    }
    // A driver already on the object is kept, since a second one would run the same steps
    // alongside it.
    if (top->GetComponent<T>() != nullptr) return true;
    try {
        top->AddComponent<T>();
    } catch (const LayoutError& e) {
        // The driver binds the layout's parts as it wakes; a layout without one is named, and the
        // half-bound driver goes with its object rather than run.
        world.ReportError(e.what());
        top->Destroy();
        return false;
    }
    return true;
}

// Null whenever the current top object does not carry a T, as in any other scene.
template <class T>
T* OnTop() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameObjTop") : nullptr;
    return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

// The lambdas search only when a record is asked for, so registration can come before these scenes
// exist.
void RegisterEndingDebugRecords() {
    DebugRecords::RegisterVisitable<EndingMainProc>("EndingMainProc",
                                                    [] { return OnTop<EndingMainProc>(); });
    DebugRecords::RegisterVisitable<EndRoll>("EndRoll", [] { return OnTop<EndRoll>(); });
    DebugRecords::RegisterVisitable<EndResultProc>("EndResultProc",
                                                   [] { return OnTop<EndResultProc>(); });
    DebugRecords::RegisterVisitable<ResultAlphabettDisp>("ResultAlphabettDisp", [] {
        // Reached through the result driver's own field, so this record is null whenever that
        // driver is absent.
        const EndResultProc* p = OnTop<EndResultProc>();
        return p ? p->m_alphaBett : nullptr;
    });
}

bool EquipEndingNovelTop(World& world) {
    return Equip<EndingMainProc>(world, "ending_novel");
}
bool EquipEndRollTop(World& world) {
    return Equip<EndRoll>(world, "end_roll");
}
bool EquipResultTop(World& world) {
    return Equip<EndResultProc>(world, "Result");
}
