#pragma once
// Debug calls onto the inventory and the skill record, for the runner's `call` command.
void RegisterItemSkillDebugCalls();
