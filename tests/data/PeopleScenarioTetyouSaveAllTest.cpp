/*
 * Runs one save slot through its whole cycle: fill the records, save all, reset, load all,
 * compare. The three records live on the tagged data object and SaveManager reaches them there, so
 * the pointers taken at the start stay in use throughout. A memory store stands in for the save
 * files and must be installed before SaveAll.
 */
#include <gtest/gtest.h>

#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/TetyouData.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameBoot.h"

namespace {
using SLOT = SaveManager::SAVE_SLOT;

// The save points of the game go through SaveManager: the notebook, the office's choices and
// the scenario progress must be written with the slot's suffix into their own files, read back
// by LoadAll and reset by a new game.
TEST(PeopleScenarioTetyouSaveAllTest, SaveAllLoadAllAndDataInitReachTheStoryRecords) {
    World world;
    auto owned = std::make_unique<MemorySaveStore>();
    MemorySaveStore* store = owned.get();
    SaveStore::Install(std::move(owned));
    GameBoot::RegisterComponents();
    GameBoot::CreateGameDataObject(world);
    Object* o = world.FindWithTag("GameData");
    ASSERT_NE(o, nullptr);
    auto* tetyou = o->GetComponent<TetyouData>();
    auto* people = o->GetComponent<PeopleData>();
    auto* scenario = o->GetComponent<ScenarioData>();
    // All three records must be on the same object; the test stops here otherwise, before any
    // pointer is used.
    ASSERT_TRUE(tetyou && people && scenario);

    // Each record gets a value that differs from its reset state. Otherwise the checks after
    // DataInit and LoadAll could pass without anything happening.
    tetyou->AddGetJinbutu(0);
    people->m_peopleItemGourpKind = {PeopleData::ITEM_GROUP_KIND::KIND_B};
    people->AddSelectPeopleId(0);
    scenario->AddIndexCharaMainScenario(CharaDefine::CHARA_KIND::SISTER);
    scenario->SetScenarioSetting(ScenarioData::SCENARIO_SETTING::TAIHUU);
    SaveManager::SaveAll(SLOT::SLOT_00);

    EXPECT_TRUE(store->KeyExists("SaveFile.es3", "m_peopleItemGourpKind_PEOPLE_SLOT_00"));
    EXPECT_TRUE(store->KeyExists("savedata3.es3", "m_CharaMainScenario_SCENARIO_SLOT_00"));
    EXPECT_TRUE(store->KeyExists("savedata4.es3", "m_jinbutuGetData_TETYOU_SLOT_00"));
    EXPECT_TRUE(SaveManager::IsExistSavePeopleData(SLOT::SLOT_00));
    EXPECT_TRUE(SaveManager::IsExistSaveScenarioData(SLOT::SLOT_00));
    EXPECT_TRUE(SaveManager::IsExistSaveTetyouData(SLOT::SLOT_00));
    // Existence is judged slot by slot: saving slot 00 does not make slot 01 exist.
    EXPECT_FALSE(SaveManager::IsExistSaveTetyouData(SLOT::SLOT_01));

    // The reset clears the records in memory but leaves the store alone, since LoadAll reads the
    // same slot back below.
    SaveManager::DataInit();
    EXPECT_TRUE(tetyou->m_jinbutuGetData.empty());
    EXPECT_TRUE(people->GetSelectPeopleId().empty());
    EXPECT_EQ(scenario->GetScenarioSetting(), ScenarioData::SCENARIO_SETTING::NONE);

    SaveManager::LoadAll(SLOT::SLOT_00);
    EXPECT_EQ(tetyou->m_jinbutuGetData, std::vector<int32_t>{0});
    EXPECT_EQ(people->GetSelectPeopleId(), std::vector<int32_t>{0});
    EXPECT_EQ(people->m_peopleItemGourpKind,
              std::vector<PeopleData::ITEM_GROUP_KIND>{PeopleData::ITEM_GROUP_KIND::KIND_B});
    // One step was added before the save, so the sister's main index returns as 1.
    EXPECT_EQ(scenario->GetIndexCharaMainScenario(CharaDefine::CHARA_KIND::SISTER), 1);
    EXPECT_EQ(scenario->GetScenarioSetting(), ScenarioData::SCENARIO_SETTING::TAIHUU);
}
}  // namespace
