#pragma once
// The runner's debug calls and records for the shared widgets, the touch lock and the sound
// manager.
void RegisterWidgetDebugCalls();
