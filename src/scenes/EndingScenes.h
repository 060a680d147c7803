#pragma once
// The three scenes that close a run: the ending's stories ("ending_novel"), the credits
// ("end_roll") and the result screen ("Result"). Their builders live with the others in the
// scene registry, which also registers the classes their layouts name; this registers their runner
// records.
class World;

void RegisterEndingDebugRecords();
// Each puts its driver on the scene's top object after the layout is built; false (reported)
// when the layout has no top object.
bool EquipEndingNovelTop(World& world);
bool EquipEndRollTop(World& world);
bool EquipResultTop(World& world);
