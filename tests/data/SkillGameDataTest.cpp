// Skill points, learning and its costs, favourites, the screen's filter, carrying skills over
// between runs, the empty-table fallback and the save.
#include <gtest/gtest.h>

#include <memory>

#include "data/ItemSkillDebugCalls.h"
#include "data/SkillGameData.h"
#include "platform/debug/DebugCalls.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

namespace {
using T = SkillDefine::SKILL_TYPE;
using J = SkillGameData::SORT_JOUKYOU;

// Builds one table row. The costs come as medical, first aid, luck, willpower, technology, which
// is also the order of Points(), SetPoints() and the saved point list, so a position means the
// same type in each of them.
SkillData Skill(int32_t id, T type, int32_t m, int32_t f, int32_t l, int32_t w, int32_t t) {
    SkillData s;
    s.id = id;
    s.nameText = "skill" + std::to_string(id);
    s.infoText = "説明";
    s.type = type;
    s.point_MEDICAL = m;
    s.point_FIRST_AID = f;
    s.point_LUCKY = l;
    s.point_WILLPOWER = w;
    s.point_TECHNOLOGY = t;
    return s;
}

// 0 costs nothing; 1 costs medical 30 and luck 10; 2 costs 50 technology and 5 willpower.
SkillMasterData SmallTable() {
    SkillMasterData m;
    m.mSKillData = {Skill(0, T::TYPE_LUCKY, 0, 0, 0, 0, 0),
                    Skill(1, T::TYPE_MEDICAL, 30, 0, 10, 0, 0),
                    Skill(2, T::TYPE_TECHNOLOGY, 0, 0, 0, 5, 50)};
    return m;
}

// Gives each test a fresh World with the game data object, a save store held in memory and the
// three-row table. Both raw pointers only borrow: the store is handed over to SaveStore, and s is
// looked up through Util.
class SkillGameDataTest : public ::testing::Test {
  protected:
    World world;
    SkillGameData* s = nullptr;
    MemorySaveStore* store = nullptr;

    void SetUp() override {
        auto st = std::make_unique<MemorySaveStore>();
        // Taken before the move, because st is null afterwards.
        store = st.get();
        SaveStore::Install(std::move(st));
        GameBoot::CreateGameDataObject(world);
        s = Util::GetSkillData();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on with a
        // null s.
        ASSERT_NE(s, nullptr);
        // The costs the tests count with come from this table, not from the game's own data.
        s->SetMasterData(SmallTable());
    }
    std::vector<int32_t> Points() const {
        std::vector<int32_t> out;
        for (int i = 0; i < 5; ++i) out.push_back(s->GetExistSkillPoint(static_cast<T>(i)));
        return out;
    }
    // Overwrites all five types, so points from an earlier step do not linger. The list must hold
    // at least five numbers, since the index is not checked.
    void SetPoints(std::vector<int32_t> p) {
        for (int i = 0; i < 5; ++i)
            s->SetExistSkillPoint(static_cast<T>(i), p[static_cast<size_t>(i)]);
    }
};

TEST_F(SkillGameDataTest, LearningPaysEachCostAndNeverLeavesAPointBelowZero) {
    // A skill with no costs is learnable with no points at all.
    EXPECT_TRUE(s->IsPossibleGetSkill(0));
    s->SetBySkillAndRemovePoint(0);
    EXPECT_TRUE(s->IsExistSkill(0));
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 0, 0, 0, 0}));

    // Medical 45 and luck 10 pay for medical 30 and luck 10, leaving 15 and 0.
    SetPoints({45, 7, 10, 3, 0});
    ASSERT_TRUE(s->IsPossibleGetSkill(1));
    s->SetBySkillAndRemovePoint(1);
    EXPECT_EQ(Points(), (std::vector<int32_t>{15, 7, 0, 3, 0}));
    EXPECT_EQ(s->GetMySkillData(), (std::vector<int32_t>{0, 1}));

    // Learning what cannot be paid for still leaves every type at 0 or more.
    EXPECT_FALSE(s->IsPossibleGetSkill(2));
    // Learning does not check the price itself; IsPossibleGetSkill is the gate. Here 5 willpower
    // is taken from 3 and 50 technology from 0, and both stop at 0 while the other three types
    // stay as they were.
    s->SetBySkillAndRemovePoint(2);
    EXPECT_EQ(Points(), (std::vector<int32_t>{15, 7, 0, 0, 0}));
}

TEST_F(SkillGameDataTest, EachCostMustBeCoveredByItsOwnType) {
    // Skill 2 is asked about in each case. Points equal to the cost are enough and one less is
    // not: 50 technology pays, 49 does not, and 4 willpower falls short of 5.
    const struct {
        std::vector<int32_t> points;
        bool possible;
    } cases[] = {
        {{0, 0, 0, 5, 50}, true},     {{0, 0, 0, 5, 49}, false}, {{0, 0, 0, 4, 50}, false},
        {{99, 99, 99, 0, 99}, false},  // plenty elsewhere does not help
        {{0, 0, 0, 500, 500}, true},
    };
    for (const auto& c : cases) {
        SetPoints(c.points);
        EXPECT_EQ(s->IsPossibleGetSkill(2), c.possible) << c.points[3] << " " << c.points[4];
    }
}

TEST_F(SkillGameDataTest, PointsClampAtZeroAndDoNotWrap) {
    s->AddExistSkillPoint(T::TYPE_LUCKY, 20);
    // 20 less 50 would be -30; the result is held at 0.
    s->AddExistSkillPoint(T::TYPE_LUCKY, -50);
    EXPECT_EQ(s->GetExistSkillPoint(T::TYPE_LUCKY), 0);
    s->SetExistSkillPoint(T::TYPE_MEDICAL, INT32_MAX);
    // INT32_MAX plus 10 does not fit an int32_t, so the sum has to be held at the maximum before
    // it can turn negative.
    s->AddExistSkillPoint(T::TYPE_MEDICAL, 10);
    EXPECT_EQ(s->GetExistSkillPoint(T::TYPE_MEDICAL), INT32_MAX);
    s->SetExistSkillPoint(T::NUM, 5);  // not a type: nothing to change
    EXPECT_EQ(s->GetExistSkillPoint(T::NUM), 0);
}

TEST_F(SkillGameDataTest, UnknownIdsFallBackToTheFirstSkillAndAnEmptyTableToNone) {
    EXPECT_EQ(s->GetSkillMasterData(2).nameText, "skill2");
    EXPECT_EQ(s->GetSkillMasterData(77).id, 0);

    // With no rows there is no first skill to fall back to, so the lookup answers a placeholder
    // with id -1, and no skill counts as learnable or is shown.
    s->SetMasterData({});
    EXPECT_EQ(s->GetSkillMasterData(0).id, -1);
    EXPECT_FALSE(s->IsPossibleGetSkill(0));
    SetPoints({5, 5, 5, 5, 5});
    s->SetBySkillAndRemovePoint(3);  // no table: nothing to pay
    EXPECT_EQ(Points(), (std::vector<int32_t>{5, 5, 5, 5, 5}));
    EXPECT_FALSE(s->IsSortDispSkill(3));
}

// A repeated add changes nothing, so adding 2, 0, 2 gives the list 2, 0. Deleting 2 closes the gap
// and moves 0 up to index 0. An index of -1 or one equal to the count answers -1 instead of
// reading outside the list.
TEST_F(SkillGameDataTest, FavouritesHoldEachSkillOnce) {
    s->AddOkiniiri(2);
    s->AddOkiniiri(0);
    s->AddOkiniiri(2);
    EXPECT_EQ(s->GetOkiniiriCount(), 2);
    EXPECT_EQ(s->GetOkiniiriNo(0), 2);
    EXPECT_EQ(s->GetOkiniiriNo(1), 0);
    EXPECT_EQ(s->GetOkiniiriNo(s->GetOkiniiriCount()), -1);
    EXPECT_EQ(s->GetOkiniiriNo(-1), -1);
    s->DeleteOkiniiri(2);
    EXPECT_FALSE(s->IsOkiniiri(2));
    EXPECT_TRUE(s->IsOkiniiri(0));
    EXPECT_EQ(s->GetOkiniiriNo(0), 0);
}

TEST_F(SkillGameDataTest, TheFilterShowsSkillsByStatusAndType) {
    EXPECT_EQ(s->GetSortJoukyou(), J::ALL);
    for (int t = 0; t < 5; ++t) EXPECT_TRUE(s->GetSortDataSkillType(static_cast<T>(t)));

    s->SetGetBySkill(0);           // 0 learnt
    // These points match the price of skill 1 exactly, while skill 2 lacks both its willpower and
    // its technology.
    SetPoints({30, 0, 10, 0, 0});  // 1 learnable, 2 not
    // ZUMI shows learnt skills and MADA those not learnt; KANOU and HUKA split the latter by
    // whether the points cover the cost. Skill 0 costs nothing but is absent under KANOU because
    // it is already learnt.
    const struct {
        J joukyou;
        bool shown[3];
    } cases[] = {
        {J::ALL, {true, true, true}},    {J::ZUMI, {true, false, false}},
        {J::MADA, {false, true, true}},  {J::KANOU, {false, true, false}},
        {J::HUKA, {false, false, true}},
    };
    for (const auto& c : cases) {
        s->SetSortJoukyou(c.joukyou);
        for (int id = 0; id < 3; ++id)
            EXPECT_EQ(s->IsSortDispSkill(id), c.shown[id]) << EnumToName(c.joukyou) << " " << id;
    }
    // Status and type must both let a skill through. With the status back at ALL, hiding the
    // medical type takes away skill 1 and leaves skill 2, which is of the technology type.
    s->SetSortJoukyou(J::ALL);
    s->SetSortDataSkillType(T::TYPE_MEDICAL, false);
    EXPECT_FALSE(s->GetSortDataSkillType(T::TYPE_MEDICAL));
    EXPECT_FALSE(s->IsSortDispSkill(1));
    EXPECT_TRUE(s->IsSortDispSkill(2));
    EXPECT_FALSE(s->IsSortDispSkill(9));  // not in the table
    s->Init();
    EXPECT_TRUE(s->GetSortDataSkillType(T::TYPE_MEDICAL));
}

TEST_F(SkillGameDataTest, SkillsCarryOverIntoANewRunButNotIntoSurvival) {
    // The list starts with 1 already in it, so the merge has one duplicate to skip and one new id,
    // 2, to add.
    std::vector<int32_t> carried{1};
    s->SetGetBySkill(2);
    s->SetGetBySkill(1);
    // Unspent points, set so that the zeros checked after Init show that they were dropped.
    SetPoints({10, 20, 30, 40, 50});
    // Clearing the run twice with the same skills leaves the carried list as the first time.
    s->AddMySkillToCarryList(carried);
    s->AddMySkillToCarryList(carried);
    EXPECT_EQ(carried, (std::vector<int32_t>{1, 2}));

    // A new run that takes them over starts with them learnt and no points.
    s->Init();
    s->SetGetBySkillFromCarryList(carried);
    EXPECT_TRUE(s->IsExistSkill(1));
    EXPECT_TRUE(s->IsExistSkill(2));
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    // Choosing SURVIVAL clears them again.
    s->BySkillZero();
    EXPECT_TRUE(s->GetMySkillData().empty());
}

TEST_F(SkillGameDataTest, SaveAndLoadUseTheirFileAndKeys) {
    const std::string slot = "_SKILL_SLOT_00";
    EXPECT_FALSE(s->IsExistSaveData(slot));
    // Learnt out of id order on purpose: the save must keep the order of learning, [2, 0], and not
    // sort it.
    s->SetGetBySkill(2);
    s->SetGetBySkill(0);
    SetPoints({1, 2, 3, 4, 5});
    s->AddOkiniiri(1);
    s->SetSortJoukyou(J::KANOU);
    s->SetSortDataSkillType(T::TYPE_LUCKY, false);
    s->Save(slot);

    // Each key is a field name followed by the slot, so different slots can share this one file.
    // The status is stored as a number, 3 for KANOU, and the type flags by position, with luck
    // third.
    const auto& file = store->GetFiles().at("savedata6.es3");
    EXPECT_EQ(file.at("m_NowParamSkill" + slot), nlohmann::json::parse("[2, 0]"));
    EXPECT_EQ(file.at("m_existPoint" + slot), nlohmann::json::parse("[1, 2, 3, 4, 5]"));
    EXPECT_EQ(file.at("m_OkiniiriNo" + slot), nlohmann::json::parse("[1]"));
    EXPECT_EQ(
        file.at("m_SortData" + slot),
        nlohmann::json::parse(R"({"joukyou": 3, "isSkillType": [true, true, false, true, true]})"));
    EXPECT_TRUE(s->IsExistSaveData(slot));

    // A copy, taken before Init resets the filter. After Init, whatever the checks below find must
    // have come from Load.
    const auto sort = s->m_SortData;
    s->Init();
    s->Load(slot);
    EXPECT_EQ(s->GetMySkillData(), (std::vector<int32_t>{2, 0}));
    EXPECT_EQ(Points(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(s->IsOkiniiri(1));
    EXPECT_EQ(s->m_SortData, sort);
}

TEST_F(SkillGameDataTest, ADamagedSaveIsRepairedOnLoad) {
    const std::string slot = "_SKILL_SLOT_00";
    // The damaged values go straight into the store under the keys that Save uses, so Load meets
    // them as it would meet a real file.
    store->Write("savedata6.es3", "m_NowParamSkill" + slot, nlohmann::json::parse("[1]"));
    store->Write("savedata6.es3", "m_existPoint" + slot, nlohmann::json::parse("[-4, 9]"));
    store->Write("savedata6.es3", "m_OkiniiriNo" + slot, nlohmann::json::parse("[2, 2, 1]"));
    store->Write("savedata6.es3", "m_SortData" + slot,
                 nlohmann::json::parse(R"({"joukyou": 9, "isSkillType": []})"));
    // ZUMI differs from the default ALL, so keeping the current filter can be told apart from
    // resetting it.
    s->SetSortJoukyou(J::ZUMI);
    s->Load(slot);
    // Negative points are damage: the current points stay (no save before here); a short list
    // of an older save is padded.
    EXPECT_EQ(Points(), (std::vector<int32_t>{0, 0, 0, 0, 0}));
    // One negative entry turns down the whole list: the 9 beside -4 is not taken over either, and
    // the list keeps its five entries.
    EXPECT_EQ(s->m_existPoint.size(), 5u);
    store->Write("savedata6.es3", "m_existPoint" + slot, nlohmann::json::parse("[4, 9]"));
    s->Load(slot);
    EXPECT_EQ(Points(), (std::vector<int32_t>{4, 9, 0, 0, 0}));
    // Repeated favourites are dropped on load and the first place kept, so [2, 2, 1] becomes 2, 1.
    EXPECT_EQ(s->m_OkiniiriNo, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(s->GetSortJoukyou(), J::ZUMI);  // a filter out of range keeps the current one

    // A short type list keeps what it has; the rest stays shown.
    store->Write("savedata6.es3", "m_SortData" + slot,
                 nlohmann::json::parse(R"({"joukyou": 4, "isSkillType": [false]})"));
    s->Load(slot);
    EXPECT_EQ(s->GetSortJoukyou(), J::HUKA);
    EXPECT_FALSE(s->GetSortDataSkillType(T::TYPE_MEDICAL));
    EXPECT_TRUE(s->GetSortDataSkillType(T::TYPE_TECHNOLOGY));
}

TEST_F(SkillGameDataTest, DebugCallLearnsAndAnswersThePointsLeft) {
    RegisterItemSkillDebugCalls();
    const DebugCalls::Call* c = DebugCalls::Find("SkillGameData.SetBySkillAndRemovePoint");
    ASSERT_NE(c, nullptr);
    // Skill 1 takes 30 of the 40 medical points and all 10 luck points, which leaves the 10 and 0
    // in the answer. The skill id is passed as text, as the runner would pass it.
    SetPoints({40, 0, 10, 0, 0});
    DebugArgs a({"1"});
    EXPECT_EQ(
        (*c)(a),
        nlohmann::json::parse(
            R"({"TYPE_MEDICAL": 10, "TYPE_FIRST_AID": 0, "TYPE_LUCKY": 0, "TYPE_WILLPOWER": 0, "TYPE_TECHNOLOGY": 0})"));
    EXPECT_TRUE(s->IsExistSkill(1));
}
}  // namespace
