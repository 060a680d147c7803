#pragma once
// Start-up of the others menu and the settings windows: their components for the layouts, the
// phone's and the dead-phone menu's ways into the others menu, and their runner records.
void RegisterSettingsComponents();
