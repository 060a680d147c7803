#pragma once
// Small helpers shared by the widgets.
class Canvas;
class Object;

namespace WidgetUtil {
// The canvas group (alpha, interactable) on the object: its own canvas, or a group added that
// draws with the sort order of the canvas around it.
Canvas* RequireGroup(Object& o);
}  // namespace WidgetUtil
