/*
 * Finds an object's Canvas, adding one only when it is missing.
 */
#include "widgets/WidgetUtil.h"

#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"

namespace WidgetUtil {
Canvas* RequireGroup(Object& o) {
    // An existing canvas returns unchanged, keeping its own m_overrideSorting.
    if (Canvas* c = o.GetComponent<Canvas>()) return c;
    Canvas* c = o.AddComponent<Canvas>();
    c->m_overrideSorting = false;
    return c;
}
}  // namespace WidgetUtil
