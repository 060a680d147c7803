#pragma once
// Debug calls onto the run record and the toolbox, and the records the runner can dump.
void RegisterFoundationDebugCalls();
