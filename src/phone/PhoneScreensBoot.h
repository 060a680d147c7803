#pragma once
// Start-up of the phone's screens: their components for the layouts, and their debug calls.
void RegisterPhoneScreensComponents();
void RegisterPhoneScreensDebugCalls();
