#pragma once
// Registers the cabin's components (view, input, arrows, event presentation) for layouts, and
// the runner's records of the cabin view, the input and the arrows.
void RegisterElevatorViewComponents();
