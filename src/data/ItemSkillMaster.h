#pragma once
// Start-up of the item and skill master tables: read and check assets/data/consu_items.json,
// fixed_items.json and skills.json, and hand them to the inventory and the skill record.
#include <string>
#include <vector>

class ItemSkillMaster {
  public:
    // Reads the three tables under "<assetsDir>/data". With any fault nothing is installed and
    // every fault is appended to `errors` (file, record, field); start-up must not go on.
    // Otherwise the tables are installed for every ItemData and SkillGameData, including the
    // ones that exist already.
    static bool LoadMasterTables(const std::string& assetsDir, std::vector<std::string>& errors);
};
