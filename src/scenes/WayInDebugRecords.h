#pragma once
// The runner's records of the new-game set-up and the player's room: "dump GameStartSettingProc"
// and "dump MyRoomMainProc" print the driver's step while its scene is loaded.
void RegisterWayInDebugRecords();
