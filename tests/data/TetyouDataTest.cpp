#include <gtest/gtest.h>

#include "data/TetyouData.h"
#include "notebook/TetyouJinbutuAnpiIcon.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

namespace {
using A = TetyouJinbutuAnpiIcon::ANPI_KIND;

TEST(TetyouDataTest, UnlockingTwiceChangesNothing) {
    TetyouData t;
    t.AddGetJinbutu(2);
    t.SetJinbutuAnpiKind(2, A::SEIZON);
    t.RemoveNewGetJinbutuId(2);
    t.AddGetJinbutu(2);
    EXPECT_EQ(t.m_jinbutuGetData, std::vector<int32_t>{2});
    EXPECT_TRUE(t.m_newJinbutuGetIndex.empty());
    EXPECT_EQ(t.GetJinbutuAnpiKind(2), A::SEIZON);
}

TEST(TetyouDataTest, AStatusChangeMarksTheLookedAtPersonNewAgain) {
    TetyouData t;
    t.AddGetJinbutu(5);
    t.AddGetJinbutu(6);
    EXPECT_TRUE(t.IsNewGetJinbutu(5));
    EXPECT_EQ(t.GetJinbutuAnpiKind(6), A::HUMEI);
    t.RemoveNewGetJinbutuId(5);
    t.RemoveNewGetJinbutuId(6);
    EXPECT_FALSE(t.IsExistNewJinbutsu());

    // The mother's death: the father confirmed alive, the mother dead.
    t.SetJinbutuAnpiKind(5, A::SEIZON);
    t.SetJinbutuAnpiKind(6, A::SIBOU);
    EXPECT_TRUE(t.IsNewGetJinbutu(5));
    EXPECT_TRUE(t.IsNewGetJinbutu(6));
    EXPECT_EQ(t.GetJinbutuAnpiKind(6), A::SIBOU);
    // One record per person, the changed one moved to the end.
    const std::vector<TetyouData::JINBUTU_ANPI_DATA> expected{{5, A::SEIZON}, {6, A::SIBOU}};
    EXPECT_EQ(t.m_jinbutuAnpiData, expected);
    t.SetJinbutuAnpiKind(5, A::SIBOU);
    EXPECT_EQ(t.m_jinbutuAnpiData.back(), (TetyouData::JINBUTU_ANPI_DATA{5, A::SIBOU}));
    EXPECT_EQ(t.m_jinbutuAnpiData.size(), 2u);
    // Setting a status again while it is still new does not list it twice.
    EXPECT_EQ(std::count(t.m_newJinbutuGetIndex.begin(), t.m_newJinbutuGetIndex.end(), 5), 1);
}

TEST(TetyouDataTest, StatusOfAPersonWithoutARecordIsUnknown) {
    TetyouData t;
    EXPECT_EQ(t.GetJinbutuAnpiKind(0), A::HUMEI);
    EXPECT_EQ(t.GetJinbutuAnpiKind(-1), A::HUMEI);
    EXPECT_FALSE(t.IsExistJinbutu(0));
}

// Removing a person keeps its status and "new" records, as the notebook data is laid down; the
// phone's mark only counts persons the notebook can show, or it could never go out again.
TEST(TetyouDataTest, RemovedPersonsNoLongerLightTheNewMark) {
    TetyouData t;
    t.AddGetJinbutu(8);
    t.AddGetJinbutu(9);
    t.RemoveNewGetJinbutuId(9);
    t.RemoveGetJinbutu(8);
    EXPECT_FALSE(t.IsExistJinbutu(8));
    EXPECT_TRUE(t.IsNewGetJinbutu(8));
    EXPECT_EQ(t.GetJinbutuAnpiKind(8), A::HUMEI);
    EXPECT_FALSE(t.IsExistNewJinbutsu());
    t.SetJinbutuAnpiKind(9, A::SIBOU);
    EXPECT_TRUE(t.IsExistNewJinbutsu());
    t.RemoveAllGetJinbutu();
    EXPECT_TRUE(t.m_jinbutuGetData.empty());
    EXPECT_FALSE(t.IsExistNewJinbutsu());
    t.Init();
    EXPECT_TRUE(t.m_newJinbutuGetIndex.empty());
    EXPECT_TRUE(t.m_jinbutuAnpiData.empty());
}

TEST(TetyouDataTest, MasterLookupsFallBackToTheFirstEntryAndSurviveAnEmptyTable) {
    TetyouData t;
    auto master = std::make_shared<WordMasterData>();
    t.m_tetyouMasterData = master;
    // An empty table: an empty entry, not a read past the end.
    EXPECT_EQ(t.GetWordMasterData(3).id, -1);
    EXPECT_EQ(t.GetJinbutuMasterData(0).id, -1);
    EXPECT_TRUE(t.GetJinbutuMasterData(0).name.empty());

    master->word = {{0, "マグニチュード", "規模"}, {99, "震度7", "揺れ"}};
    master->jinbutu = {{0, 0, "鹿野　結子", "同僚"}, {1, 1, "妹", "妹"}};
    EXPECT_EQ(t.GetWordMasterData(99).title, "震度7");
    EXPECT_EQ(t.GetWordMasterData(50).title, "マグニチュード");
    EXPECT_EQ(t.GetJinbutuMasterData(1).name, "妹");
    EXPECT_EQ(t.GetJinbutuMasterData(7).name, "鹿野　結子");
    EXPECT_EQ(t.GetWordMasterData().size(), 2u);
}

class TetyouDataSaveTest : public testing::Test {
  protected:
    World world;  // the saves' store belongs to it
    MemorySaveStore* store = nullptr;
    const std::string slot = "_TETYOU_SLOT_00";
    void SetUp() override {
        auto s = std::make_unique<MemorySaveStore>();
        store = s.get();
        SaveStore::Install(std::move(s));
    }
};

TEST_F(TetyouDataSaveTest, RoundTripUnderTheExactKeys) {
    TetyouData t;
    t.AddGetJinbutu(0);
    t.AddGetJinbutu(4);
    t.SetJinbutuAnpiKind(4, A::SIBOU);
    t.RemoveNewGetJinbutuId(0);
    t.Save(slot);
    for (const char* key : {"m_jinbutuGetData", "m_newJinbutuGetIndex", "m_jinbutuAnpiData"}) {
        EXPECT_TRUE(store->KeyExists("savedata4.es3", key + slot)) << key;
    }
    EXPECT_EQ(*store->Read("savedata4.es3", "m_jinbutuAnpiData" + slot),
              nlohmann::json::parse(R"([{"id":0,"kind":0},{"id":4,"kind":2}])"));

    TetyouData loaded;
    ASSERT_TRUE(loaded.IsExistSaveData(slot));
    loaded.Load(slot);
    EXPECT_EQ(loaded.m_jinbutuGetData, t.m_jinbutuGetData);
    EXPECT_EQ(loaded.m_newJinbutuGetIndex, std::vector<int32_t>{4});
    EXPECT_EQ(loaded.m_jinbutuAnpiData, t.m_jinbutuAnpiData);
}

TEST_F(TetyouDataSaveTest, MissingKeysAndDamagedRecordsLeaveTheData) {
    TetyouData t;
    t.AddGetJinbutu(3);
    // No existence key: nothing is read, even though another key is there.
    store->Write("savedata4.es3", "m_newJinbutuGetIndex" + slot, nlohmann::json::array({1, 2}));
    t.Load(slot);
    EXPECT_EQ(t.m_newJinbutuGetIndex, std::vector<int32_t>{3});

    // A status out of range, or a record of the wrong shape, rejects the list as a whole.
    store->Write("savedata4.es3", "m_jinbutuGetData" + slot, nlohmann::json::array({3, 7}));
    store->Write("savedata4.es3", "m_jinbutuAnpiData" + slot,
                 nlohmann::json::parse(R"([{"id":7,"kind":5}])"));
    t.Load(slot);
    EXPECT_EQ(t.m_jinbutuGetData, (std::vector<int32_t>{3, 7}));
    EXPECT_EQ(t.m_jinbutuAnpiData, (std::vector<TetyouData::JINBUTU_ANPI_DATA>{{3, A::HUMEI}}));
    store->Write("savedata4.es3", "m_jinbutuAnpiData" + slot,
                 nlohmann::json::parse(R"([{"id":"7","kind":1}])"));
    t.Load(slot);
    EXPECT_EQ(t.m_jinbutuAnpiData.size(), 1u);
}
}  // namespace
