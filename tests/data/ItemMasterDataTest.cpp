// The item and skill master tables: the shipped tables load and keep the roles the rules give
// their ids; a broken table is refused with its file, record and field named.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/ItemData.h"
#include "data/ItemMasterData.h"
#include "data/ItemSkillMaster.h"
#include "data/SkillGameData.h"
#include "data/SkillMasterData.h"
#include "platform/engine/World.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using Json = nlohmann::json;

// Both the loader and ExpectRefused add "/data/" and a file name to this path, so it has to be the
// directory that holds data, not data itself.
const std::string kAssets = SHINDO7_DEFAULT_ASSETS_DIR;

// Opened in binary so the bytes reach the parser unchanged. A file that cannot be opened gives an
// empty string rather than an error here; in ExpectRefused the JSON parse of that empty text then
// throws, so a wrong path still fails the test.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Matches a part of a message, so an expectation may stop early: "record 0: field \"maxUseNum\""
// passes whatever reason follows it. Further messages in the list do not matter.
bool HasError(const std::vector<std::string>& errors, const std::string& part) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const auto& e) { return e.find(part) != std::string::npos; });
}

// Puts one message on each line for the failure output, so a failed check shows what was really
// reported.
std::string Joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
}

// An effect may sit in any of the three slots, so a check on the first alone would depend on the
// order in which the table lists them.
bool HasEffect(const ConsuItemTable& t, P kind) {
    return t.effKind00 == kind || t.effKind01 == kind || t.effKind02 == kind;
}

// Pins the ids that have a fixed meaning elsewhere in the rules. Reordering or renumbering the
// shipped tables breaks this test even when each record is valid in itself.
TEST(ItemMasterTables, ShippedTablesLoadAndKeepTheRolesOfTheirIds) {
    World world;  // the tables are installed into it
    std::vector<std::string> errors;
    ASSERT_TRUE(ItemSkillMaster::LoadMasterTables(kAssets, errors)) << Joined(errors);
    EXPECT_TRUE(errors.empty());

    const auto& items = ConsuItemMasterData::GetInstalled();
    // An ASSERT, because the lines below index up to consu[56], which needs 57 records; going on
    // with a shorter table would read past its end.
    ASSERT_GE(items.mConsuItemMasterData.size(), 57u);
    for (size_t i = 0; i < items.mConsuItemMasterData.size(); ++i) {
        EXPECT_EQ(items.mConsuItemMasterData[i].id,
                  static_cast<int32_t>(i));  // the item screen reads by index
    }
    // The loop above checks that index and id agree, which is what lets consu[53] stand for the
    // item with id 53.
    const auto& consu = items.mConsuItemMasterData;
    // 53 and 56 act by being held; 55 is swallowed, so it must have doses.
    EXPECT_LE(consu[53].remainNum, 0);
    // The bound is 0 and not an exact -1, so either value counts as having no uses.
    EXPECT_LE(consu[56].remainNum, 0);
    EXPECT_GT(consu[55].remainNum, 0);
    // A continue hands out drinking water (1, 2) and food (29, 33, 42).
    for (int id : {1, 2}) EXPECT_TRUE(HasEffect(consu[static_cast<size_t>(id)], P::WATER)) << id;
    // Food is recognised by a HUNGER effect and water by a WATER effect. The id is streamed into
    // the message because the loop would otherwise hide which item failed.
    for (int id : {29, 33, 42})
        EXPECT_TRUE(HasEffect(consu[static_cast<size_t>(id)], P::HUNGER)) << id;
    // Continue supplies must keep: a run that continues may be days from the shop.
    for (int id : {1, 2, 29, 33, 42}) EXPECT_EQ(consu[static_cast<size_t>(id)].rotDayNum, 0) << id;

    // Guards the index 4 used below in the same way as the size check on the consumables.
    ASSERT_GE(items.mFixedItemMasterData.size(), 5u);
    EXPECT_EQ(items.mFixedItemMasterData[0].nameText, "衛星電話アダプター");
    EXPECT_EQ(items.mFixedItemMasterData[3].nameText, "防犯ブザー");
    EXPECT_EQ(items.mFixedItemMasterData[4].nameText, "手すり");

    const auto& skills = SkillMasterData::GetInstalled().mSKillData;
    ASSERT_GE(skills.size(), 30u);
    // The skill table keeps the same rule as the items: the record at index i has id i.
    for (size_t i = 0; i < skills.size(); ++i) EXPECT_EQ(skills[i].id, static_cast<int32_t>(i));
}

// Runs the real text builder over the shipped data, once fresh and once rotten for each item, and
// checks the shape of the result rather than its exact wording.
TEST(ItemMasterTables, EveryShippedDescriptionIsWellFormed) {
    World world;  // the tables are installed into it
    std::vector<std::string> errors;
    ASSERT_TRUE(ItemSkillMaster::LoadMasterTables(kAssets, errors)) << Joined(errors);
    // Created after the load, so the new record has tables to take up; the size check below proves
    // that it did. Without that check an empty table would let the loop pass without testing a
    // single item.
    GameBoot::CreateGameDataObject(world);
    const ItemData* d = Util::GetItemData();
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->GetConsuItemData().size(),
              ConsuItemMasterData::GetInstalled().mConsuItemMasterData.size());
    for (const auto& t : d->GetConsuItemData()) {
        for (bool rot : {false, true}) {
            const std::string s = d->GetConsuItemDataToSetumeiText(t.id, rot);
            // rfind with position 0 can match only at the very start, so this is a "starts with"
            // test that does not search the rest of the string.
            ASSERT_EQ(s.rfind(t.infoText, 0), 0u) << t.id;
            size_t opens = 0, closes = 0;
            // Searching again from at + 1 steps past the tag just found; searching from at would
            // find the same tag for ever.
            for (size_t at = s.find("<color="); at != std::string::npos;
                 at = s.find("<color=", at + 1))
                ++opens;
            for (size_t at = s.find("</color>"); at != std::string::npos;
                 at = s.find("</color>", at + 1))
                ++closes;
            // Compares counts, not nesting: a lost closing tag is noticed, a swapped pair is not.
            EXPECT_EQ(opens, closes) << t.id;
            // Everything but a special text ends in its rot note.
            if (t.special == 0) {
                // 8 is the length of "</color>". The rot note comes last and is coloured whether
                // the item rots, is rotten or keeps, so the text has to end in this tag.
                EXPECT_EQ(s.substr(s.size() - 8), "</color>") << t.id;
            }
        }
    }
}

// One damaged copy of a shipped table per case: the fault must be named by file, record and
// field, and the table refused.
struct Mutation {
    // Names the case in failure output; it takes no part in the matching.
    const char* what;
    // Receives the record array by reference and edits it in place.
    std::function<void(Json& list)> change;
    const char* expected;
};

// Damages one shipped table in memory and expects the parser to refuse it. The parser comes in as
// a callback because the three tables have different record types, while the steps around it are
// the same.
void ExpectRefused(
    const char* fileName, const char* listKey, const Mutation& m,
    const std::function<bool(const std::string&, std::vector<std::string>&)>& parse) {
    // Read afresh on each call, so one case's damage cannot leak into the next and the reported
    // fault comes from this change.
    Json root = Json::parse(ReadText(kAssets + "/data/" + fileName));
    m.change(root[listKey]);
    std::vector<std::string> errors;
    EXPECT_FALSE(parse(root.dump(), errors)) << m.what;
    EXPECT_TRUE(HasError(errors, std::string(fileName) + ": " + m.expected)) << m.what << "\n"
                                                                             << Joined(errors);
}

// The cases edit shipped records by index and lean on their contents: "range upside down" expects
// the first effect of item 0 to have min 9, and record 40 needs a cure to spoil. Id 4 in record 5
// repeats record 4 and is a duplicate, while id 7 has not been seen by then and is out of order.
// Changing the shipped table may mean changing these cases.
TEST(ItemMasterTables, BrokenConsumableRecordsAreRefusedByName) {
    const Mutation cases[] = {
        {"missing field", [](Json& l) { l[12].erase("rotDayNum"); },
         "record 12: field \"rotDayNum\": missing"},
        {"duplicate id", [](Json& l) { l[5]["id"] = 4; }, "record 5: field \"id\": duplicate id 4"},
        {"id out of order", [](Json& l) { l[5]["id"] = 7; },
         "record 5: field \"id\": id 7 is out of order"},
        {"unknown parameter", [](Json& l) { l[3]["effects"][0]["param"] = "THIRST"; },
         "record 3, effects[0]: field \"param\": unknown name \"THIRST\""},
        {"cognition is the empty slot",
         [](Json& l) { l[3]["downs"] = Json::parse(R"([{"param":"COGNITION","min":1,"max":1}])"); },
         "record 3, downs[0]: field \"param\": \"COGNITION\" cannot be an item slot"},
        {"unknown condition", [](Json& l) { l[40]["cures"][0]["condition"] = "FEVER"; },
         "record 40, cures[0]: field \"condition\": unknown name \"FEVER\""},
        {"none is the empty slot", [](Json& l) { l[40]["cures"][0]["condition"] = "NONE"; },
         "record 40, cures[0]: field \"condition\": \"NONE\" cannot be cured"},
        {"misspelt field", [](Json& l) { l[0]["rotDaynum"] = 1; },
         "record 0: unknown field \"rotDaynum\""},
        {"range upside down", [](Json& l) { l[0]["effects"][0]["max"] = 2; },
         "record 0, effects[0]: \"max\" 2 is below \"min\" 9"},
        {"lavish use larger than the item", [](Json& l) { l[0]["maxUseNum"] = 5; },
         "record 0: field \"maxUseNum\""},
        {"held item with an effect",
         [](Json& l) { l[53]["effects"] = Json::parse(R"([{"param":"HUNGER","min":1,"max":1}])"); },
         "record 53: an item that works by being held"},
        {"text instead of a number", [](Json& l) { l[0]["remainNum"] = "2"; },
         "record 0: field \"remainNum\": must be a whole number"},
        {"too few records", [](Json& l) { l.erase(l.begin() + 50, l.end()); },
         "the table must list ids 0 to 56"},
    };
    for (const auto& m : cases) {
        ExpectRefused("consu_items.json", "items", m,
                      [](const std::string& text, std::vector<std::string>& errors) {
                          // The parsed records are dropped; the return value and the messages are
                          // what the test looks at.
                          std::vector<ConsuItemTable> out;
                          return ConsuItemMasterData::ParseConsuItemTable("consu_items.json", text,
                                                                          out, errors);
                      });
    }
}

TEST(ItemMasterTables, BrokenSkillAndSpecialItemRecordsAreRefusedByName) {
    const Mutation skillCases[] = {
        {"broken prerequisite", [](Json& l) { l[6]["need_id"] = 99; },
         "record 6: field \"need_id\": there is no skill with id 99"},
        {"own prerequisite", [](Json& l) { l[6]["need_id"] = 6; },
         "record 6: field \"need_id\": a skill cannot require itself"},
        {"unknown type", [](Json& l) { l[2]["type"] = "TYPE_MAGIC"; },
         "record 2: field \"type\": unknown name \"TYPE_MAGIC\""},
        {"missing cost", [](Json& l) { l[9].erase("point_LUCKY"); },
         "record 9: field \"point_LUCKY\": missing"},
        {"negative cost", [](Json& l) { l[9]["point_LUCKY"] = -5; },
         "record 9: field \"point_LUCKY\": -5 is outside"},
        {"empty description", [](Json& l) { l[1]["infoText"] = ""; },
         "record 1: field \"infoText\": must not be empty"},
        {"duplicate id", [](Json& l) { l[29]["id"] = 28; },
         "record 29: field \"id\": duplicate id 28"},
    };
    for (const auto& m : skillCases) {
        ExpectRefused("skills.json", "skills", m,
                      [](const std::string& text, std::vector<std::string>& errors) {
                          std::vector<SkillData> out;
                          return SkillMasterData::ParseSkillTable("skills.json", text, out, errors);
                      });
    }
    // Erasing from index 3 leaves ids 0 to 2, short of the 0 to 4 that the table must list.
    const Mutation fixedCases[] = {
        {"missing name", [](Json& l) { l[2].erase("nameText"); },
         "record 2: field \"nameText\": missing"},
        {"too few records", [](Json& l) { l.erase(l.begin() + 3, l.end()); },
         "the table must list ids 0 to 4"},
    };
    for (const auto& m : fixedCases) {
        ExpectRefused("fixed_items.json", "items", m,
                      [](const std::string& text, std::vector<std::string>& errors) {
                          std::vector<FixedItemTable> out;
                          return ConsuItemMasterData::ParseFixedItemTable("fixed_items.json", text,
                                                                          out, errors);
                      });
    }
}

// These faults lie in the file's outer shape, out of reach of a Mutation, which sees just the
// record list. So the raw text is passed in, going from broken syntax inwards to a record that is
// not an object.
TEST(ItemMasterTables, NotJsonOrNotTheExpectedShapeIsRefused) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"{\"items\": [", "x.json: not valid JSON"},
        {"[]", "x.json: the file must be an object"},
        {"{\"records\": []}", "x.json: unknown member \"records\""},
        {"{\"items\": [3]}", "x.json: record 0: must be an object"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> errors;
        std::vector<ConsuItemTable> out;
        EXPECT_FALSE(ConsuItemMasterData::ParseConsuItemTable("x.json", c.text, out, errors))
            << c.text;
        EXPECT_TRUE(HasError(errors, c.expected)) << c.text << "\n" << Joined(errors);
    }
}

TEST(ItemMasterTables, BrokenFilesOnDiskStopStartUpAndInstallNothing) {
    World world;  // the tables are installed into it
    std::vector<std::string> errors;
    ASSERT_TRUE(ItemSkillMaster::LoadMasterTables(kAssets, errors));
    // Held by value on purpose: a reference to the installed tables would change along with them,
    // and the comparison at the end would then prove nothing.
    const ConsuItemMasterData itemsBefore = ConsuItemMasterData::GetInstalled();
    const SkillMasterData skillsBefore = SkillMasterData::GetInstalled();

    const std::string dir = std::string(SHINDO7_TEST_FIXTURES) + "/data/items/broken";
    EXPECT_FALSE(ItemSkillMaster::LoadMasterTables(dir, errors));
    // Every file's faults at once, each with its path.
    EXPECT_TRUE(HasError(errors, dir + "/data/consu_items.json: record 1, effects[0]: field "
                                       "\"param\": unknown name \"THIRST\""))
        << Joined(errors);
    EXPECT_TRUE(HasError(errors, dir + "/data/consu_items.json: the table must list ids 0 to 56"))
        << Joined(errors);
    EXPECT_TRUE(
        HasError(errors, dir + "/data/fixed_items.json: record 1: field \"id\": duplicate id 0"))
        << Joined(errors);
    EXPECT_TRUE(HasError(
        errors,
        dir + "/data/skills.json: record 0: field \"need_id\": there is no skill with id 31"))
        << Joined(errors);

    // A directory that does not exist must be refused too, with the path in the message. That path
    // contains "/nowhere", so a message from the load before cannot satisfy the check.
    EXPECT_FALSE(ItemSkillMaster::LoadMasterTables(dir + "/nowhere", errors));
    EXPECT_TRUE(HasError(errors, dir + "/nowhere/data/skills.json: cannot be opened"));

    // Compared after both refused loads, so neither of them may have replaced the tables installed
    // at the start.
    EXPECT_EQ(ConsuItemMasterData::GetInstalled().mConsuItemMasterData,
              itemsBefore.mConsuItemMasterData);
    EXPECT_EQ(SkillMasterData::GetInstalled().mSKillData, skillsBefore.mSKillData);
}

// The reverse order of the description test: here the game data object exists first and the load
// has to reach it.
TEST(ItemMasterTables, LoadingHandsTheTablesToTheLiveRecords) {
    World world;
    GameBoot::CreateGameDataObject(world);
    // Emptied first so that matching sizes below can come only from the load, not from tables the
    // records already held.
    Util::GetItemData()->SetMasterData({});
    Util::GetSkillData()->SetMasterData({});
    std::vector<std::string> errors;
    ASSERT_TRUE(ItemSkillMaster::LoadMasterTables(kAssets, errors));
    EXPECT_EQ(Util::GetItemData()->GetConsuItemData().size(),
              ConsuItemMasterData::GetInstalled().mConsuItemMasterData.size());
    EXPECT_EQ(Util::GetSkillData()->GetSkillMasterData().mSKillData.size(),
              SkillMasterData::GetInstalled().mSKillData.size());
}
}  // namespace
