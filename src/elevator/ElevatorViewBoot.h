#pragma once
// Registers the cabin's components (view, input, arrows, event presentation) for layouts.
void RegisterElevatorViewComponents();
