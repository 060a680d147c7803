/*
 * Exercises the record of what co-workers ask for and what the player picks, from drawing a list
 * to saving it. A draw gives each co-worker one of three item groups, the group and the master row
 * together give the list of item ids, and accepted co-workers' lists are joined into one. The
 * fixture supplies a three-row master table and feeds the world's random stream, so each drawn
 * group is known in advance. The save test swaps in a memory store to look at the exact keys.
 */
#include <gtest/gtest.h>

#include "data/PeopleData.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"

namespace {
using G = PeopleData::ITEM_GROUP_KIND;

// Builds a master row from three arrays instead of fifteen assignments. tuple_cat turns each array
// into a tuple of five, and tie assigns it to the slots in order; -1 marks an empty slot.
PeopleDataEntry Row(int32_t id, std::array<int32_t, 5> a, std::array<int32_t, 5> b,
                    std::array<int32_t, 5> c) {
    PeopleDataEntry e;
    e.id = id;
    e.name = "社員　" + std::to_string(id);
    std::tie(e.itemA00, e.itemA01, e.itemA02, e.itemA03, e.itemA04) = std::tuple_cat(a);
    std::tie(e.itemB00, e.itemB01, e.itemB02, e.itemB03, e.itemB04) = std::tuple_cat(b);
    std::tie(e.itemC00, e.itemC01, e.itemC02, e.itemC03, e.itemC04) = std::tuple_cat(c);
    return e;
}

// Three co-workers with lists that have empty slots in different places.
class PeopleDataTest : public testing::Test {
  protected:
    // The record is not attached to any object here, yet its draws come from this world's random
    // stream.
    World world;
    PeopleData people;
    void SetUp() override {
        auto master = std::make_shared<PeopleMasterData>();
        master->peopleMasterData = {
            Row(0, {13, 3, -1, -1, -1}, {0, -1, 37, -1, 6}, {17, 4, 45, -1, -1}),
            Row(1, {12, -1, -1, -1, -1}, {36, 3, 18, 1, 2}, {-1, -1, -1, -1, 43}),
            Row(2, {29, 7, 11, -1, -1}, {0, 6, 19, -1, -1}, {14, 44, 50, -1, -1})};
        people.m_peopleMasterData = master;
    }
    // Queues the draws in the order they will be taken.
    void Feed(std::initializer_list<int> draws) {
        for (int d : draws) world.GetRandom().Feed({static_cast<double>(d), true, 0});
    }
};

// A draw is the group's index, one for each master row in order: 2, 1, 0 gives C, B, A.
TEST_F(PeopleDataTest, EachCoworkerGetsADrawnGroupAndItsNonEmptySlots) {
    Feed({2, 1, 0});
    people.SetUpPeopleItemGourpKind();
    EXPECT_EQ(people.m_peopleItemGourpKind, (std::vector<G>{G::KIND_C, G::KIND_B, G::KIND_A}));
    EXPECT_EQ(people.GetPeopleItemList(0), (std::vector<int32_t>{17, 4, 45}));
    EXPECT_EQ(people.GetPeopleItemList(1), (std::vector<int32_t>{36, 3, 18, 1, 2}));
    EXPECT_EQ(people.GetPeopleItemList(2), (std::vector<int32_t>{29, 7, 11}));
    // Drawn again, the list is replaced, not extended.
    Feed({1, 2, 2});
    people.SetUpPeopleItemGourpKind();
    EXPECT_EQ(people.m_peopleItemGourpKind.size(), 3u);
    // Row 0 in group B is 0, -1, 37, -1, 6. Gaps in the middle are dropped and the order of the
    // rest is kept.
    EXPECT_EQ(people.GetPeopleItemList(0), (std::vector<int32_t>{0, 37, 6}));
    EXPECT_EQ(people.GetPeopleItemList(1), (std::vector<int32_t>{43}));
    EXPECT_FALSE(world.GetRandom().TakeError());
}

TEST_F(PeopleDataTest, UndrawnOrUnknownCoworkersFallBack) {
    // No draw yet: every co-worker reads group A.
    EXPECT_EQ(people.GetPeopleItemGroupKind(1), G::KIND_A);
    EXPECT_EQ(people.GetPeopleItemList(1), std::vector<int32_t>{12});
    // With one drawn group, 5 lies past the end and -1 before the start; both give group A.
    people.m_peopleItemGourpKind = {G::KIND_B};
    EXPECT_EQ(people.GetPeopleItemGroupKind(5), G::KIND_A);
    EXPECT_EQ(people.GetPeopleItemGroupKind(-1), G::KIND_A);
    // An id with no row reads the first row.
    EXPECT_EQ(people.GetPeopleMasterData(9).id, 0);
    // Both fallbacks meet here: no group for 9 means A, and no row for 9 means the first row,
    // hence 13 and 3.
    EXPECT_EQ(people.GetPeopleItemList(9), (std::vector<int32_t>{13, 3}));

    // With no rows there is no first row to fall back to, so the entry has id -1, the list is
    // empty and a draw yields no groups.
    PeopleData empty;
    empty.m_peopleMasterData = std::make_shared<PeopleMasterData>();
    EXPECT_EQ(empty.GetPeopleMasterData(0).id, -1);
    EXPECT_TRUE(empty.GetPeopleItemList(0).empty());
    empty.SetUpPeopleItemGourpKind();
    EXPECT_TRUE(empty.m_peopleItemGourpKind.empty());
}

TEST_F(PeopleDataTest, AcceptedRequestsConcatenateInAcceptanceOrder) {
    people.m_peopleItemGourpKind = {G::KIND_A, G::KIND_C, G::KIND_B};
    people.AddSelectPeopleId(2);
    people.AddSelectPeopleId(0);
    people.AddSelectPeopleId(1);
    // Co-worker 2 in group B gives 0, 6, 19, then 0 in A gives 13, 3, then 1 in C gives 43.
    EXPECT_EQ(people.GetSelectPeopleAllItemId(), (std::vector<int32_t>{0, 6, 19, 13, 3, 43}));
    // Index 3 is one past the last of the three ids. It and -1 are ignored.
    people.RemoveSelectPeopleIdtoIndex(3);
    people.RemoveSelectPeopleIdtoIndex(-1);
    EXPECT_EQ(people.GetSelectPeopleId(), (std::vector<int32_t>{2, 0, 1}));
    people.RemoveSelectPeopleIdtoIndex(1);
    EXPECT_EQ(people.GetSelectPeopleId(), (std::vector<int32_t>{2, 1}));
    people.InitSelectPeopleId();
    EXPECT_TRUE(people.GetSelectPeopleAllItemId().empty());
}

TEST_F(PeopleDataTest, OwnPicksRemoveByValueOrPosition) {
    for (int32_t id : {1, 13, 1, 29}) people.AddMyBuyItemList(id);
    // Only the first match goes: 1, 13, 1, 29 becomes 13, 1, 29.
    people.RemoveMyBuyItemList(1);
    EXPECT_EQ(people.GetMyBuyItemList(), (std::vector<int32_t>{13, 1, 29}));
    // An id that is not in the list and an index equal to its size both change nothing.
    people.RemoveMyBuyItemList(56);
    people.RemoveMyBuyItemListToIndex(3);
    EXPECT_EQ(people.GetMyBuyItemList().size(), 3u);
    people.RemoveMyBuyItemListToIndex(2);
    EXPECT_EQ(people.GetMyBuyItemList(), (std::vector<int32_t>{13, 1}));
}

TEST(PeopleDataLevelTest, OwnPicksByLevel) {
    using L = ParamDef::GAME_LEVEL;
    EXPECT_EQ(PeopleData::GetMyItemMaxByLevel(L::EASY), 6);
    EXPECT_EQ(PeopleData::GetMyItemMaxByLevel(L::NORMAL), 5);
    EXPECT_EQ(PeopleData::GetMyItemMaxByLevel(L::HARD), 4);
    EXPECT_EQ(PeopleData::GetMyItemMaxByLevel(L::SURVIVAL), 4);
}

TEST_F(PeopleDataTest, SavesToTheDefaultFileUnderTheExactKeys) {
    auto owned = std::make_unique<MemorySaveStore>();
    // Install takes ownership of the store, so this plain pointer is kept to inspect it
    // afterwards.
    MemorySaveStore* store = owned.get();
    SaveStore::Install(std::move(owned));
    const std::string slot = "_PEOPLE_SLOT_00";

    people.m_peopleItemGourpKind = {G::KIND_C, G::KIND_A, G::KIND_B};
    people.AddSelectPeopleId(2);
    people.AddMyBuyItemList(33);
    people.SetFinishSelectShainFlag(true);
    people.Save(slot);
    // Groups are written as their numbers, so C, A, B is stored as 2, 0, 1.
    EXPECT_EQ(*store->Read("SaveFile.es3", "m_peopleItemGourpKind" + slot),
              nlohmann::json::array({2, 0, 1}));
    for (const char* key : {"m_selectPeopleId", "m_MyBuyItemIdList", "m_isFinishSelectShain"}) {
        EXPECT_TRUE(store->KeyExists("SaveFile.es3", key + slot)) << key;
    }

    PeopleData loaded;
    loaded.Load(slot);
    EXPECT_EQ(loaded.m_peopleItemGourpKind, people.m_peopleItemGourpKind);
    EXPECT_EQ(loaded.GetSelectPeopleId(), std::vector<int32_t>{2});
    EXPECT_EQ(loaded.GetMyBuyItemList(), std::vector<int32_t>{33});
    EXPECT_TRUE(loaded.IsFinishSelectShain());

    // A group out of range rejects the stored list; without the existence key nothing loads.
    store->Write("SaveFile.es3", "m_peopleItemGourpKind" + slot, nlohmann::json::array({0, 3}));
    // 3 is past KIND_C. The valid 0 beside it is not taken either: the groups from the first load
    // stay whole.
    loaded.Load(slot);
    EXPECT_EQ(loaded.m_peopleItemGourpKind, people.m_peopleItemGourpKind);
    PeopleData other;
    // A value is set beforehand so that a load which cleared the list would show.
    other.AddMyBuyItemList(5);
    other.Load("_PEOPLE_SLOT_01");
    EXPECT_EQ(other.GetMyBuyItemList(), std::vector<int32_t>{5});
}
}  // namespace
