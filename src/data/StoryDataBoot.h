#pragma once
// Start-up of the story data: the notebook, co-worker and quiz tables, and the runner's debug
// calls onto the scenario progress, the scene catalogue, the notebook and the office choices.
#include <string>
#include <vector>

// Reads <assetsDir>/data/notebook_words.json, notebook_persons.json, coworkers.json and quiz.json,
// checks each and checks them against each other (and against consu_items.json when it is
// there), and installs them. On any fault nothing is installed, every fault found is appended to
// `errors` as "file: record: what is wrong", and the result is false.
bool LoadStoryMasterTables(const std::string& assetsDir, std::vector<std::string>& errors);

// The checks between tables, for tables already read: every co-worker has the notebook person
// 8 + its id with the same name, and no person from 8 on lacks a co-worker. Throws
// StoryTableError naming the persons file and the record.
struct WordMasterData;
struct PeopleMasterData;
void CheckNotebookCoworkers(const WordMasterData& notebook, const PeopleMasterData& people,
                            const std::string& personsFile);

void RegisterStoryDataDebugCalls();
