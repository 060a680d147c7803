/*
 * Loads both tables into locals and hands them out only when neither load reported a fault, so a
 * broken file cannot leave one table replaced and the other not.
 */
#include "data/ItemSkillMaster.h"

#include "data/ItemData.h"
#include "data/ItemMasterData.h"
#include "data/SkillGameData.h"
#include "data/SkillMasterData.h"
#include "util/Util.h"

bool ItemSkillMaster::LoadMasterTables(const std::string& assetsDir,
                                       std::vector<std::string>& errors) {
    // The list may already hold earlier faults, so only growth counts: 2 before and 2 after is a
    // success.
    const size_t errorsBefore = errors.size();
    const std::string dataDir = assetsDir + "/data";
    ConsuItemMasterData items;
    SkillMasterData skills;
    ConsuItemMasterData::LoadFromDir(dataDir, items, errors);
    SkillMasterData::LoadFromDir(dataDir, skills, errors);
    if (errors.size() != errorsBefore) return false;

    // Must come before the moves below, which leave the locals without their contents.
    if (ItemData* i = Util::GetItemData()) i->SetMasterData(items);
    if (SkillGameData* s = Util::GetSkillData()) s->SetMasterData(skills);
    ConsuItemMasterData::Install(std::move(items));
    SkillMasterData::Install(std::move(skills));
    return true;
}
