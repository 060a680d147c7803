// The inventory: buying, using up, rotting, descriptions, the empty-list fallbacks and the save.
#include <gtest/gtest.h>

#include <memory>

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/ItemSkillDebugCalls.h"
#include "data/SkillGameData.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using C = ParamDef::PLAYER_CONDITION;
using Entry = ItemDefine::CONSU_ITEM_NOW_PARAM;

constexpr const char* kBlue = "<color=#7dfffd>";
constexpr const char* kRed = "<color=#ff7d7d>";
constexpr const char* kEnd = "</color>";

ConsuItemTable Consu(int32_t id, int32_t remain, int32_t rotDay) {
    ConsuItemTable t;
    t.id = id;
    t.nameText = "item" + std::to_string(id);
    t.infoText = "説明" + std::to_string(id);
    t.remainNum = remain;
    t.maxUseNum = remain > 0 ? 1 : 0;
    t.rotDayNum = rotDay;
    return t;
}

// A small table whose numbers the tests can see:
//   0: 3 uses, rots from day 3, HUNGER 5, WATER 3～6, cures COLD at 40, lowers SPIRIT 1～2
//   1: 2 uses, never rots, LIFE 2～2 and the second cure and down slots
//   2: held (no uses), special text
//   3: 1 use, rots from day 2
ConsuItemMasterData SmallTables() {
    ConsuItemMasterData m;
    ConsuItemTable a = Consu(0, 3, 2);
    a.effKind00 = P::HUNGER, a.effMinNum00 = 5, a.effMaxNum00 = 5;
    a.effKind01 = P::WATER, a.effMinNum01 = 3, a.effMaxNum01 = 6;
    a.cureKind00 = C::COLD, a.curePer00 = 40;
    a.downKind00 = P::SPIRIT, a.downMinNum00 = 1, a.downMaxNum00 = 2;
    ConsuItemTable b = Consu(1, 2, 0);
    b.effKind02 = P::LIFE, b.effMinNum02 = 2, b.effMaxNum02 = 2;
    b.cureKind01 = C::INJURY, b.curePer01 = 25;
    b.downKind01 = P::WATER, b.downMinNum01 = 1, b.downMaxNum01 = 1;
    ConsuItemTable c = Consu(2, -1, 0);
    c.special = 1;
    m.mConsuItemMasterData = {a, b, c, Consu(3, 1, 1)};
    m.mFixedItemMasterData = {
        {0, "衛星電話アダプター", "説明"}, {1, "社員証", "説明"}, {2, "ハンカチ", "説明"}};
    return m;
}

class ItemDataTest : public ::testing::Test {
  protected:
    World world;
    ItemData* d = nullptr;
    GameData* g = nullptr;
    MemorySaveStore* store = nullptr;

    void SetUp() override {
        auto s = std::make_unique<MemorySaveStore>();
        store = s.get();
        SaveStore::Install(std::move(s));
        GameBoot::CreateGameDataObject(world);
        d = Util::GetItemData();
        g = Util::GetGameData();
        ASSERT_NE(d, nullptr);
        d->SetMasterData(SmallTables());
    }
    void Draws(std::initializer_list<int> values) {
        for (int v : values) world.GetRandom().Feed({static_cast<double>(v), true, 0});
    }
    std::vector<bool> Rotten() const {
        std::vector<bool> out;
        for (const auto& e : d->GetItemNowParamData()) out.push_back(e.isLot);
        return out;
    }
};

TEST_F(ItemDataTest, BuyingGivesFullUsesAndNumbersThatAreNeverReused) {
    d->SetBuyItemNowParamData(0);
    d->SetBuyItemNowParamData(0);
    d->SetBuyItemNowParamData(2);
    EXPECT_EQ(d->GetItemNowParamData(),
              (std::vector<Entry>{{0, 0, 3, false}, {1, 0, 3, false}, {2, 2, -1, false}}));
    // Using one up does not free its number.
    d->AddItemNowParamRemainNum(1, -3);
    d->SetBuyItemNowParamData(1);
    EXPECT_EQ(d->GetItemNowParamData().back(), (Entry{3, 1, 2, false}));
    // An id the table lacks adds nothing and takes no number.
    d->SetBuyItemNowParamData(57);
    EXPECT_EQ(d->GetItemNowParamData().size(), 3u);
    EXPECT_EQ(d->m_uniqueIdCounter, 4);
    EXPECT_TRUE(d->IsExistConsuItem(2));
    EXPECT_FALSE(d->IsExistConsuItem(3));

    // The office day starts the purchases afresh.
    d->SetBuyFixedItemNowParamData(1);
    d->InitItemNowParamData();
    EXPECT_TRUE(d->GetItemNowParamData().empty());
    EXPECT_EQ(d->m_uniqueIdCounter, 0);
    EXPECT_TRUE(d->IsExistFixedItem(1));  // special items stay
    d->Init();
    EXPECT_FALSE(d->IsExistFixedItem(1));
    EXPECT_EQ(d->GetConsuItemData().size(), 4u);  // the tables stay
}

TEST_F(ItemDataTest, ChangingUsesRemovesAtZeroAndNeverExceedsTheItem) {
    const struct {
        int32_t start;
        int32_t num;
        bool kept;
        int32_t after;
    } cases[] = {
        {2, -3, false, 0},                                     // using 3 of 2 removes the entry
        {2, -2, false, 0}, {2, -1, true, 1}, {1, 5, true, 3},  // capped at the item's 3 uses
        {3, 0, true, 3},
    };
    for (const auto& c : cases) {
        d->InitItemNowParamData();
        d->SetBuyItemNowParamData(0);
        d->m_itemNowParamData[0].remainNum = c.start;
        d->AddItemNowParamRemainNum(0, c.num);
        ASSERT_EQ(d->GetItemNowParamData().size(), c.kept ? 1u : 0u) << c.start << " " << c.num;
        if (c.kept) {
            EXPECT_EQ(d->GetItemNowParamData()[0].remainNum, c.after) << c.start << " " << c.num;
        }
    }
    d->AddItemNowParamRemainNum(99, -5);  // no such entry: nothing happens
    EXPECT_EQ(d->GetItemNowParamData().size(), 1u);
}

TEST_F(ItemDataTest, RotChecksStartTheDayAfterTheRotDay) {
    d->SetBuyItemNowParamData(0);  // rot day 2
    d->SetBuyItemNowParamData(0);
    d->SetBuyItemNowParamData(1);  // never rots
    // Days 1 and 2: no entry is even checked, so no draw is taken.
    for (int day : {1, 2}) {
        g->SetNowDay(day);
        Draws({0});
        d->ConsuItemRotCheck();
        EXPECT_EQ(world.GetRandom().FedRemaining(), 1u) << day;
        world.GetRandom().ClearFed();
    }
    EXPECT_EQ(Rotten(), (std::vector<bool>{false, false, false}));
    // Day 3: each entry on its own check at 10 (a draw of 10 succeeds, 11 fails).
    g->SetNowDay(3);
    Draws({11, 10});
    d->ConsuItemRotCheck();
    EXPECT_EQ(Rotten(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(world.GetRandom().FedRemaining(), 0u);
    // A rotten entry is not checked again.
    Draws({0});
    d->ConsuItemRotCheck();
    EXPECT_EQ(Rotten(), (std::vector<bool>{true, true, false}));
    EXPECT_FALSE(world.GetRandom().TakeError());
}

TEST_F(ItemDataTest, KeepingFoodSkillHalvesTheRotChance) {
    Util::GetSkillData()->SetGetBySkill(ItemData::ROT_SKILL_ID);
    g->SetNowDay(2);
    d->SetBuyItemNowParamData(3);  // rot day 1
    d->SetBuyItemNowParamData(3);
    Draws({6, 5});  // a check at 5: 6 fails, 5 succeeds
    d->ConsuItemRotCheck();
    EXPECT_EQ(Rotten(), (std::vector<bool>{false, true}));
    EXPECT_FALSE(world.GetRandom().TakeError());
}

TEST_F(ItemDataTest, DescriptionsListEffectsCuresDownsAndTheRotNote) {
    const std::string effects = std::string("説明0\n") + kBlue + "[満腹が5回復] " + kEnd + kBlue +
                                "[水分が3～6回復] " + kEnd + kBlue + "[風邪が40%の確率で治癒] " +
                                kEnd + kRed + "[精神が1～2悪化] " + kEnd;
    EXPECT_EQ(d->GetConsuItemDataToSetumeiText(0, false),
              effects + kRed + "[3日目から腐りやすくなる]" + kEnd);
    EXPECT_EQ(d->GetConsuItemDataToSetumeiText(0, true), effects + kRed + "[腐っている]" + kEnd);
    // Later slots are read as well; a slot whose range is one number shows that number.
    EXPECT_EQ(d->GetConsuItemDataToSetumeiText(1, false),
              std::string("説明1\n") + kBlue + "[生命が2回復] " + kEnd + kBlue +
                  "[怪我が25%の確率で治癒] " + kEnd + kRed + "[水分が1悪化] " + kEnd + kBlue +
                  "[腐らない]" + kEnd);
    EXPECT_EQ(d->GetConsuItemDataToSetumeiText(2, false), "説明2");  // special: the text alone
    EXPECT_EQ(d->GetConsuItemDataToSetumeiText(3, false),
              std::string("説明3\n") + kRed + "[2日目から腐りやすくなる]" + kEnd);
    EXPECT_EQ(d->GetConsuItemDataToSetumeiText(4, false), "");  // no such item
    EXPECT_EQ(d->GetConsuItemDataToSetumeiText(-1, true), "");
}

TEST_F(ItemDataTest, SpecialItemsAreHeldOnceInTheOrderGiven) {
    d->SetBuyFixedItemNowParamData(2);
    d->SetBuyFixedItemNowParamData(0);
    d->SetBuyFixedItemNowParamData(2);
    EXPECT_EQ(d->GetFixedItemNowParamData(), (std::vector<int32_t>{2, 0}));
    EXPECT_TRUE(d->IsExistFixedItem(0));
    EXPECT_FALSE(d->IsExistFixedItem(1));
    ASSERT_NE(d->GetFixedItemData(1), nullptr);
    EXPECT_EQ(d->GetFixedItemData(1)->nameText, "社員証");
    EXPECT_EQ(d->GetFixedItemData(7), nullptr);
}

TEST_F(ItemDataTest, LookingUpAnEntryOfAnEmptyInventoryDoesNotCrash) {
    const Entry none = d->GetItemNowParamDataByUniqueKey(0);
    EXPECT_EQ(none, ItemData::NO_ENTRY);
    EXPECT_EQ(d->GetConsuItemData(none.itemId), nullptr);  // names no item, so no effect can follow
    EXPECT_EQ(d->FindItemNowParamData(0), nullptr);

    d->SetBuyItemNowParamData(1);
    d->SetBuyItemNowParamData(0);
    EXPECT_EQ(d->GetItemNowParamDataByUniqueKey(1), (Entry{1, 0, 3, false}));
    EXPECT_EQ(d->GetItemNowParamDataByUniqueKey(42),
              (Entry{0, 1, 2, false}));  // unknown key: the first entry
}

TEST_F(ItemDataTest, SaveAndLoadUseTheirFileAndKeys) {
    const std::string slot = "_ITEM_SLOT_00";
    EXPECT_FALSE(d->IsExistSaveData(slot));
    d->SetBuyItemNowParamData(0);
    d->SetBuyItemNowParamData(1);
    d->m_itemNowParamData[1].isLot = true;
    d->AddItemNowParamRemainNum(0, -1);
    d->SetBuyFixedItemNowParamData(2);
    d->Save(slot);

    const auto& file = store->GetFiles().at("savedata5.es3");
    EXPECT_EQ(file.at("m_itemNowParamData" + slot), nlohmann::json::parse(R"([
        {"uniqueNo": 0, "itemId": 0, "remainNum": 2, "isLot": false},
        {"uniqueNo": 1, "itemId": 1, "remainNum": 2, "isLot": true}])"));
    EXPECT_EQ(file.at("m_fixedItemNowParamData" + slot), nlohmann::json::parse("[2]"));
    EXPECT_EQ(file.at("m_uniqueIdCounter" + slot), 2);
    EXPECT_TRUE(d->IsExistSaveData(slot));

    const auto saved = d->GetItemNowParamData();
    d->Init();
    d->Load(slot);
    EXPECT_EQ(d->GetItemNowParamData(), saved);
    EXPECT_EQ(d->GetFixedItemNowParamData(), (std::vector<int32_t>{2}));
    EXPECT_EQ(d->m_uniqueIdCounter, 2);

    // Another slot has no save: loading it leaves the inventory alone.
    d->SetBuyItemNowParamData(3);
    d->Load("_ITEM_SLOT_01");
    EXPECT_EQ(d->GetItemNowParamData().size(), 3u);
}

TEST_F(ItemDataTest, ADamagedSaveIsRepairedOnLoad) {
    const std::string slot = "_ITEM_SLOT_00";
    store->Write("savedata5.es3", "m_itemNowParamData" + slot, nlohmann::json::parse(R"([
        {"uniqueNo": 4, "itemId": 0, "remainNum": 3, "isLot": false},
        {"uniqueNo": 4, "itemId": 1, "remainNum": 1, "isLot": false},
        {"uniqueNo": 8, "itemId": 2, "remainNum": 5, "isLot": true},
        {"uniqueNo": 12, "itemId": 1, "remainNum": 2, "isLot": false}])"));
    store->Write("savedata5.es3", "m_fixedItemNowParamData" + slot,
                 nlohmann::json::parse("[1, 1, 0]"));
    store->Write("savedata5.es3", "m_uniqueIdCounter" + slot, 3);
    d->Load(slot);
    // A repeated number goes; a held item keeps no count of its own.
    EXPECT_EQ(d->GetItemNowParamData(),
              (std::vector<Entry>{{4, 0, 3, false}, {8, 2, -1, true}, {12, 1, 2, false}}));
    EXPECT_EQ(d->m_uniqueIdCounter, 13);  // never hands out a number that is in use
    EXPECT_EQ(d->GetFixedItemNowParamData(), (std::vector<int32_t>{1, 0}));
}

// An entry no play leaves behind (an unknown item, more uses than the item has, a used-up one
// that would have gone, a negative number) or an entry of the wrong shape: the list is refused
// and, with no save before it, the current one kept; the same for the special items.
TEST_F(ItemDataTest, EntriesOutOfRangeKeepTheCurrentInventory) {
    const std::string slot = "_ITEM_SLOT_00";
    const char* const badEntries[] = {
        R"({"uniqueNo": 6, "itemId": 57, "remainNum": 1, "isLot": false})",
        R"({"uniqueNo": 6, "itemId": 0, "remainNum": 9, "isLot": false})",
        R"({"uniqueNo": 6, "itemId": 3, "remainNum": 0, "isLot": false})",
        R"({"uniqueNo": -1, "itemId": 1, "remainNum": 1, "isLot": false})",
        R"({"uniqueNo": 1, "itemId": 0})",
    };
    for (const char* bad : badEntries) {
        d->Init();
        d->SetBuyItemNowParamData(1);
        const auto current = d->GetItemNowParamData();
        store->Write("savedata5.es3", "m_itemNowParamData" + slot,
                     nlohmann::json::parse(std::string("[{\"uniqueNo\": 0, \"itemId\": 1, "
                                                       "\"remainNum\": 1, \"isLot\": false}, ") +
                                           bad + "]"));
        d->Load(slot);
        EXPECT_EQ(d->GetItemNowParamData(), current) << bad;
    }
    d->SetBuyFixedItemNowParamData(2);
    store->Write("savedata5.es3", "m_fixedItemNowParamData" + slot,
                 nlohmann::json::parse("[1, 9]"));
    d->Load(slot);
    EXPECT_EQ(d->GetFixedItemNowParamData(), (std::vector<int32_t>{2}));
}

TEST_F(ItemDataTest, DebugCallsReachTheInventory) {
    RegisterItemSkillDebugCalls();
    const auto call = [](const char* name, std::vector<std::string> args) {
        const DebugCalls::Call* c = DebugCalls::Find(name);
        if (c == nullptr) throw std::runtime_error(std::string("no call ") + name);
        DebugArgs a(std::move(args));
        return (*c)(a);
    };
    EXPECT_EQ(
        call("ItemData.SetBuyItemNowParamData", {"1"}),
        nlohmann::json::parse(R"({"uniqueNo": 0, "itemId": 1, "remainNum": 2, "isLot": false})"));
    EXPECT_EQ(call("ItemData.SetBuyItemNowParamData", {"99"}), nlohmann::json(nullptr));
    EXPECT_EQ(call("ItemData.GetConsuItemDataToSetumeiText", {"2", "false"}),
              nlohmann::json("説明2"));
    EXPECT_THROW(call("ItemData.GetConsuItemDataToSetumeiText", {"2"}), DebugCallError);
    EXPECT_THROW(call("ItemData.SetBuyItemNowParamData", {"1", "2"}), DebugCallError);
}
}  // namespace
