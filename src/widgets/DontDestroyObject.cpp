/*
 * An object without a tag skips the count and is kept; with one, the waking copy gives way.
 */
#include "widgets/DontDestroyObject.h"

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

void DontDestroyObject::Awake() {
    Object& o = GetObject();
    World& w = GetWorld();
    if (o.GetTag().empty() || w.FindAllWithTag(o.GetTag()).size() < 2) {
        w.DontDestroyOnLoad(&o);
    } else {
        o.Destroy();
    }
}
