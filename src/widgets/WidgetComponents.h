#pragma once
// Registers the widget and sound component classes that layouts may name.
void RegisterWidgetComponents();
