// The settings record of the installation and the progress markers before the elevator.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"
#include "data/EtcSaveData.h"
#include "data/SettingData.h"
#include "platform/engine/World.h"

namespace {
using nlohmann::json;

// Checks the settings record against an in-memory save store, and the progress markers that share
// its default file. SetUp installs a fresh store for each test and keeps a raw pointer to it, so a
// test can plant single keys behind the record and call Load, or read back what a save wrote.
// Values that Load refuses are collected in reports, which is attached before the store is handed
// over.
class SettingDataTest : public ::testing::Test {
  protected:
    World world;  // the saves' store belongs to it
    SettingData s;
    MemorySaveStore* store = nullptr;
    savetest::Reports reports;
    void SetUp() override {
        auto m = std::make_unique<MemorySaveStore>();
        // Taken before the move below leaves m null. The installed store owns the object from then
        // on, so this pointer must not be deleted.
        store = m.get();
        reports.Attach(*m);
        SaveStore::Install(std::move(m));
    }
};

TEST_F(SettingDataTest, BrightnessRatioIsOneAtTheDefaultAndMovesByPointFourAStep) {
    // The ratio is 1 + (step - 3) * 0.4: step 1 gives 0.2 and step 15 gives 1 + 12 * 0.4 = 5.8.
    const std::pair<int32_t, float> cases[] = {{1, 0.2f}, {2, 0.6f}, {3, 1.0f},
                                               {4, 1.4f}, {5, 1.8f}, {15, 5.8f}};
    for (const auto& [step, ratio] : cases) {
        s.SetDispBrightness(step);
        EXPECT_NEAR(s.GetDispBrightnessRatio(), ratio, 1e-5f) << step;
    }
}

TEST_F(SettingDataTest, WordsStayCollectedAndNewUntilLookedAt) {
    s.AddGetWord(5);
    s.AddGetWord(9);
    // Takes only the mark away; 5 stays collected, which is why adding it again changes neither
    // list.
    s.RemoveNewGetWordId(5);
    s.AddGetWord(5);  // already collected: it does not become new again
    EXPECT_EQ(s.m_wordGetData, (std::vector<int32_t>{5, 9}));
    EXPECT_EQ(s.m_newWordGetIndex, (std::vector<int32_t>{9}));
    EXPECT_TRUE(s.IsExistWord(5));
    EXPECT_FALSE(s.IsNewGetWord(5));
    EXPECT_TRUE(s.IsNewGetWord(9));
    s.RemoveAllGetWord();
    EXPECT_FALSE(s.IsExistWord(9));
    EXPECT_TRUE(s.IsExistNewWord());  // the marks are not touched
    // Written straight into the field because AddGetWord does not store a word twice.
    // RemoveGetWord has to take out both 3s, not just the first.
    s.m_wordGetData = {3, 4, 3};
    s.RemoveGetWord(3);
    EXPECT_EQ(s.m_wordGetData, (std::vector<int32_t>{4}));
    s.AddSuperSkill(14);
    s.AddSuperSkill(14);
    s.AddSuperSkill(2);
    EXPECT_EQ(s.GetSuperSkill(), (std::vector<int32_t>{14, 2}));
}

TEST_F(SettingDataTest, InitResetsEverythingButTheReviewAddress) {
    s.SetReviewUrl("https://example.invalid/review");
    // Each value set from here on differs from its default, so a field that Init forgot would
    // show.
    s.SetDispBrightness(9);
    s.AddGetWord(1);
    s.AddSuperSkill(3);
    s.SetNovelSkipStatus(SettingData::SKIP_STATUS::NONE);
    s.SetNovelLastMessageSkipCancel(false);
    s.SetCameraYreverse(true);
    s.Init();
    EXPECT_EQ(s.GetDispBrightness(), 3);
    EXPECT_FALSE(s.IsExistWord(1) || s.IsExistNewWord() || s.IsExistSuperSkill() ||
                 s.IsCameraYreverse());
    EXPECT_EQ(s.GetNovelSkipStatus(), SettingData::SKIP_STATUS::LEVEL1);
    EXPECT_TRUE(s.IsNovelLastMessageSkipCancel());
    EXPECT_EQ(s.GetReviewUrl(), "https://example.invalid/review");
}

TEST_F(SettingDataTest, NothingLoadsWithoutTheBrightnessKey) {
    store->Write("SaveFile.es3", "m_isClear", true);
    store->Write("savedata8.es3", "m_nReviewCount", 3);
    EXPECT_FALSE(s.IsExistSaveData());
    s.Load();
    EXPECT_FALSE(s.IsCleared());
    EXPECT_EQ(s.GetReviewCount(), 0);
    // This key is the gate for the whole load: once it exists, the same call also takes the clear
    // flag and the review count, which comes from another file.
    store->Write("SaveFile.es3", "m_BrightressNum", 4);
    s.Load();
    EXPECT_TRUE(s.IsCleared());
    EXPECT_EQ(s.GetReviewCount(), 3);
    EXPECT_EQ(s.GetDispBrightness(), 4);
}

TEST_F(SettingDataTest, DamagedValuesKeepTheCurrentOnesAndABrightnessOffTheSliderIsRefused) {
    s.SetCameraXreverse(true);
    // The save also writes the brightness key, without which the Load below would read nothing and
    // report nothing.
    s.Save();
    store->Write("SaveFile.es3", "m_skipStatus", 4);
    store->Write("SaveFile.es3", "m_wordGetData", json::parse(R"([1,"2"])"));
    store->Write("savedata10.es3", "m_isCameraXreverse", "yes");
    s.Init();
    // Makes the current list differ from both the empty default and the stored one. The stored
    // list has one good element, yet it is refused as a whole, so {8} stays and not {1}.
    s.AddGetWord(8);
    s.Load();
    EXPECT_EQ(s.GetNovelSkipStatus(), SettingData::SKIP_STATUS::LEVEL1);
    EXPECT_EQ(s.m_wordGetData, (std::vector<int32_t>{8}));
    EXPECT_FALSE(s.IsCameraXreverse());
    EXPECT_EQ(reports.messages.size(), 3u) << reports.All();

    // A brightness off the slider is damage: the current one stays (no save before here), and
    // it is reported by key.
    for (const auto& [stored, loaded] :
         {std::pair{0, 9}, {-40, 9}, {16, 9}, {INT32_MAX, 9}, {1, 1}, {15, 15}}) {
        // Set again in each round so that a refused value is seen to leave 9. The accepted range
        // is 1 to 15, both ends included.
        s.SetDispBrightness(9);
        store->Write("SaveFile.es3", "m_BrightressNum", stored);
        s.Load();
        EXPECT_EQ(s.GetDispBrightness(), loaded) << stored;
    }
    EXPECT_TRUE(reports.AnyContains("key \"m_BrightressNum\"")) << reports.All();
}

TEST_F(SettingDataTest, ProgressMarkersSaveUnderTheScenarioSuffixInTheDefaultFile) {
    EtcSaveData etc;
    etc.SetPlayerInputSave(EtcSaveData::PLAYER_INPUT_SAVE::NOVEL_311_END);
    etc.SetOfficeSave(EtcSaveData::OFFICE_SAVE::KONBINI_ALL_END);
    etc.Save("_SCENARIO_SLOT_00");
    // The key is the marker's name with the suffix appended directly, and the value is the enum's
    // number.
    EXPECT_EQ(*store->Read("SaveFile.es3", "m_playerInputSave_SCENARIO_SLOT_00"), 1);
    EXPECT_EQ(*store->Read("SaveFile.es3", "m_officeSave_SCENARIO_SLOT_00"), 4);
    etc.Init();
    EXPECT_FALSE(etc.IsExistSaveData("_SCENARIO_SLOT_01"));
    etc.Load("_SCENARIO_SLOT_01");
    EXPECT_EQ(etc.GetOfficeSave(), EtcSaveData::OFFICE_SAVE::NONE);
    etc.Load("_SCENARIO_SLOT_00");
    EXPECT_EQ(etc.GetPlayerInputSave(), EtcSaveData::PLAYER_INPUT_SAVE::NOVEL_311_END);
    EXPECT_EQ(etc.GetOfficeSave(), EtcSaveData::OFFICE_SAVE::KONBINI_ALL_END);
    // A marker no scene knows keeps the current one.
    store->Write("SaveFile.es3", "m_officeSave_SCENARIO_SLOT_00", 5);
    // Differs from NONE and from the 4 saved earlier, so the check below can tell a kept marker
    // from a reset or a stale one.
    etc.SetOfficeSave(EtcSaveData::OFFICE_SAVE::SELECT_SYAIN_END);
    etc.Load("_SCENARIO_SLOT_00");
    EXPECT_EQ(etc.GetOfficeSave(), EtcSaveData::OFFICE_SAVE::SELECT_SYAIN_END);
}

}  // namespace
