// Every saved record's numbers are loaded against the range play can give them: a value outside
// it (damage that kept the file readable, a hand edit) takes the value of the save before when
// that one is sound, else the default, and is reported by file and key. GameData's own cases are
// in SaveManagerTest; these are the other records, one case per kind of stored number.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "SaveTestSupport.h"
#include "data/EtcSaveData.h"
#include "data/ItemData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "data/TetyouData.h"
#include "data/ZnNovelReadedData.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/GameBoot.h"

namespace {
using SLOT = SaveManager::SAVE_SLOT;

// Looks the record up afresh on each call, in whatever world is current, so the lambdas in Cases()
// keep working across a Restart that replaces the world. The result is dereferenced unchecked: a
// Restart must have built the tagged object first.
template <class T>
T& Rec() {
    return *World::Current()->FindWithTag("GameData")->GetComponent<T>();
}

// Nothing is prepared by the fixture itself. A test calls Empty for a bare folder, then Restart
// for a world with its records, and may Restart again to load what it saved.
class RecordRangeTest : public ::testing::Test {
  protected:
    savetest::TempDir dir;
    std::unique_ptr<World> world;
    JsonFileSaveStore* store = nullptr;

    void TearDown() override { world.reset(); }
    // A new start of the game on the same data folder, as far as the title's load.
    void Restart(savetest::Reports* reports = nullptr) {
        // Reset first: assignment alone would build the new world while the old one was still
        // alive.
        world.reset();
        world = std::make_unique<World>();
        auto s = std::make_unique<JsonFileSaveStore>(dir.Path());
        store = s.get();
        // Attached before the store is moved away and before anything is loaded, so reports made
        // during the loads below are caught.
        if (reports != nullptr) reports->Attach(*s);
        SaveStore::Install(std::move(s));
        GameBoot::CreateGameDataObject(*world);
        // Both inits precede the loads, so they cannot wipe what a load has read.
        SaveManager::DataInit();
        SaveManager::CommonDataInit();
        // The run and the settings are looked for separately. Straight after Empty neither exists,
        // both loads are skipped and the records stay as initialised.
        if (SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) SaveManager::LoadAll(SLOT::SLOT_00);
        if (SaveManager::IsExistSaveSettingData()) SaveManager::CommonLoadAll();
    }
    // Clears only the disk. The world and records of the previous part stay in memory until the
    // next Restart.
    void Empty() {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
    }
};

// One stored number to test. The setters change the record in memory only; the test saves it. Pick
// a sound value that differs from the default, as 5 does from 0 for the inventory's counter, or
// the checks could not tell the two outcomes apart.
struct Case {
    const char* what;
    // File and key must be spelled as the store reports them, since the expected message is built
    // from both.
    const char* file;
    const char* key;
    std::function<void()> setSound;   // a value play can give
    std::function<void()> setBad;     // one it cannot
    std::function<bool()> isSound;    // the record holds the sound value
    // The read scenes are the exception: there it expects the sound part of the damaged list, not
    // a new game's empty one.
    std::function<bool()> isDefault;  // the record holds a new game's value
};

std::vector<Case> Cases() {
    using V = std::vector<int32_t>;
    return {
        {"the inventory's counter below 0", "savedata5.es3", "m_uniqueIdCounter_ITEM_SLOT_00",
         [] { Rec<ItemData>().m_uniqueIdCounter = 5; },
         [] { Rec<ItemData>().m_uniqueIdCounter = -1; },
         [] { return Rec<ItemData>().m_uniqueIdCounter == 5; },
         [] { return Rec<ItemData>().m_uniqueIdCounter == 0; }},
        {"an inventory entry of a negative number", "savedata5.es3",
         "m_itemNowParamData_ITEM_SLOT_00",
         [] {
             Rec<ItemData>().m_itemNowParamData = {{3, 0, 1, false}};
         },
         [] {
             // Only the first number differs from the sound entry, so that number alone must get
             // the record refused.
             Rec<ItemData>().m_itemNowParamData = {{-3, 0, 1, false}};
         },
         [] { return Rec<ItemData>().GetItemNowParamData().size() == 1; },
         [] { return Rec<ItemData>().GetItemNowParamData().empty(); }},
        {"a special item of a negative id", "savedata5.es3", "m_fixedItemNowParamData_ITEM_SLOT_00",
         [] { Rec<ItemData>().m_fixedItemNowParamData = {1}; },
         [] {
             // One bad id condemns the whole list: with no save before, the result is empty, not
             // {1}.
             Rec<ItemData>().m_fixedItemNowParamData = {1, -4};
         },
         [] { return Rec<ItemData>().m_fixedItemNowParamData == V{1}; },
         [] { return Rec<ItemData>().m_fixedItemNowParamData.empty(); }},
        {"negative skill points", "savedata6.es3", "m_existPoint_SKILL_SLOT_00",
         [] {
             Rec<SkillGameData>().m_existPoint = {1, 2, 3, 4, 5};
         },
         [] {
             // The same holds for a fixed set of five: one negative entry sends them all back to
             // 0, and 1, 3, 4 and 5 are not kept.
             Rec<SkillGameData>().m_existPoint = {1, -2, 3, 4, 5};
         },
         [] {
             return Rec<SkillGameData>().m_existPoint == V{1, 2, 3, 4, 5};
         },
         [] {
             return Rec<SkillGameData>().m_existPoint == V{0, 0, 0, 0, 0};
         }},
        {"a learnt skill of a negative id", "savedata6.es3", "m_NowParamSkill_SKILL_SLOT_00",
         [] { Rec<SkillGameData>().m_NowParamSkill = {2}; },
         [] { Rec<SkillGameData>().m_NowParamSkill = {-2}; },
         [] { return Rec<SkillGameData>().m_NowParamSkill == V{2}; },
         [] { return Rec<SkillGameData>().m_NowParamSkill.empty(); }},
        {"a notebook person of a negative id", "savedata4.es3", "m_jinbutuGetData_TETYOU_SLOT_00",
         [] { Rec<TetyouData>().m_jinbutuGetData = {2}; },
         [] {
             Rec<TetyouData>().m_jinbutuGetData = {2, -1};
         },
         [] { return Rec<TetyouData>().m_jinbutuGetData == V{2}; },
         [] { return Rec<TetyouData>().m_jinbutuGetData.empty(); }},
        {"a chosen co-worker of a negative id", "SaveFile.es3", "m_selectPeopleId_PEOPLE_SLOT_00",
         [] { Rec<PeopleData>().m_selectPeopleId = {1}; },
         [] { Rec<PeopleData>().m_selectPeopleId = {-1}; },
         [] { return Rec<PeopleData>().m_selectPeopleId == V{1}; },
         [] { return Rec<PeopleData>().m_selectPeopleId.empty(); }},
        {"an own pick of a negative id", "SaveFile.es3", "m_MyBuyItemIdList_PEOPLE_SLOT_00",
         [] { Rec<PeopleData>().m_MyBuyItemIdList = {4}; },
         [] { Rec<PeopleData>().m_MyBuyItemIdList = {-4}; },
         [] { return Rec<PeopleData>().m_MyBuyItemIdList == V{4}; },
         [] { return Rec<PeopleData>().m_MyBuyItemIdList.empty(); }},
        {"a fire-talk counter past its series", "savedata3.es3",
         "m_CharaKajiScenario_SCENARIO_SLOT_00",
         [] { Rec<ScenarioData>().m_CharaKajiScenario[1] = 2; },
         [] { Rec<ScenarioData>().m_CharaKajiScenario[1] = 3; },
         [] { return Rec<ScenarioData>().m_CharaKajiScenario[1] == 2; },
         [] { return Rec<ScenarioData>().m_CharaKajiScenario[1] == 0; }},
        {"the dark-phone comments past the last", "savedata3.es3",
         "m_BatteryZeroCommentCount_SCENARIO_SLOT_00",
         [] { Rec<ScenarioData>().m_BatteryZeroCommentCount = 3; },
         [] { Rec<ScenarioData>().m_BatteryZeroCommentCount = 17; },
         [] { return Rec<ScenarioData>().m_BatteryZeroCommentCount == 3; },
         [] { return Rec<ScenarioData>().m_BatteryZeroCommentCount == 0; }},
        {"a way-in marker that is no stage", "SaveFile.es3", "m_officeSave_SCENARIO_SLOT_00",
         [] { Rec<EtcSaveData>().m_officeSave = EtcSaveData::OFFICE_SAVE::SELECT_SYAIN_END; },
         [] { Rec<EtcSaveData>().m_officeSave = static_cast<EtcSaveData::OFFICE_SAVE>(9); },
         [] {
             return Rec<EtcSaveData>().m_officeSave == EtcSaveData::OFFICE_SAVE::SELECT_SYAIN_END;
         },
         [] { return Rec<EtcSaveData>().m_officeSave == EtcSaveData::OFFICE_SAVE::NONE; }},
        {"a brightness off the slider", "SaveFile.es3", "m_BrightressNum",
         [] { Rec<SettingData>().SetDispBrightness(4); },
         [] { Rec<SettingData>().SetDispBrightness(16); },
         [] { return Rec<SettingData>().GetDispBrightness() == 4; },
         [] {
             // Compared with the constant, so the case follows a change of the default.
             return Rec<SettingData>().GetDispBrightness() == SettingData::DEFALUT_BRIGHTNESS_NUM;
         }},
        {"a negative review count", "savedata8.es3", "m_nReviewCount",
         [] { Rec<SettingData>().SetReviewCount(2); },
         [] { Rec<SettingData>().SetReviewCount(-1); },
         [] { return Rec<SettingData>().GetReviewCount() == 2; },
         [] { return Rec<SettingData>().GetReviewCount() == 0; }},
        {"a notebook word the story never hands out", "SaveFile.es3", "m_wordGetData",
         [] {
             Rec<SettingData>().m_wordGetData = {3, 99};
         },
         [] {
             // 50 lies between the accepted 3 and 99, so checking against a lowest and a highest
             // number would let it through.
             Rec<SettingData>().m_wordGetData = {3, 50};
         },
         [] {
             return Rec<SettingData>().m_wordGetData == V{3, 99};
         },
         [] { return Rec<SettingData>().m_wordGetData.empty(); }},
        // One number that is no scene never loses the scenes read: without a save before, the
        // list keeps its real scene numbers.
        {"a read scene that is no scene", "SaveFile.es3", "zn_novel_readed",
         [] {
             Rec<ZnNovelReadedData>().m_readedLabels = {5, 6};
         },
         [] {
             // With a save before, {5, 6} comes back as it was and 7 is not merged in. Without
             // one, -1 is dropped and 7 stays.
             Rec<ZnNovelReadedData>().m_readedLabels = {7, -1};
         },
         [] {
             return Rec<ZnNovelReadedData>().m_readedLabels == V{5, 6};
         },
         [] { return Rec<ZnNovelReadedData>().m_readedLabels == V{7}; }},
    };
}

TEST_F(RecordRangeTest, AValueOutOfRangeTakesTheSaveBeforeElseTheDefault) {
    // Each case goes through three parts, each starting from an empty folder. The checks are
    // EXPECT, so one failing case does not hide the rest.
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Two saves: a sound one, then the damaged one.
        Empty();
        Restart();
        c.setSound();
        SaveManager::FullSave();
        // Order matters: the second FullSave is what turns the sound one into the save before.
        // Restart then rebuilds the records, so a sound value found afterwards came from disk.
        c.setBad();
        SaveManager::FullSave();
        savetest::Reports r;
        Restart(&r);
        EXPECT_TRUE(c.isSound());
        // For the first case this gives: savedata5.es3: key "m_uniqueIdCounter_ITEM_SLOT_00".
        const std::string named = std::string(c.file) + ": key \"" + c.key + "\"";
        EXPECT_TRUE(r.AnyContains(named + ": value of the wrong type or out of range; using the "
                                          "value of the save before"))
            << r.All();

        // Only the damaged save: the default.
        Empty();
        // Without the Empty above, the sound save of the first part would still be there to fall
        // back on, and the default would not be reached.
        Restart();
        c.setBad();
        SaveManager::FullSave();
        savetest::Reports first;
        Restart(&first);
        EXPECT_TRUE(c.isDefault());
        EXPECT_TRUE(first.AnyContains(named + ": value of the wrong type or out of range; using "
                                              "the default"))
            << first.All();

        // The sound value loads without a word.
        Empty();
        // Guards against a range drawn too tight: a fire-talk counter of 2 must pass although 3 is
        // refused.
        Restart();
        c.setSound();
        SaveManager::FullSave();
        savetest::Reports none;
        Restart(&none);
        EXPECT_TRUE(c.isSound());
        // Searches for the key alone, so a report about it in any wording fails the case, while
        // reports on other keys do not count.
        EXPECT_FALSE(none.AnyContains(c.key)) << none.All();
    }
}

}  // namespace
