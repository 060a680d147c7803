#pragma once
// The three scenes that close a run: the ending's stories ("ending_novel"), the credits
// ("end_roll") and the result screen ("Result"). Their builders live with the others in the
// scene registry; this registers the classes their layouts name and their runner records.
class World;

void RegisterEndingSceneParts();
// Each puts its driver on the scene's top object after the layout is built; false (reported)
// when the layout has no top object.
bool EquipEndingNovelTop(World& world);
bool EquipEndRollTop(World& world);
bool EquipResultTop(World& world);
