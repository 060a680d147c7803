/*
 * Checks that the game's own story tables load and fit together, and that damaged ones are turned
 * down with a message naming the place. LoadStoryMasterTables reads a folder, collects error texts
 * and, on success, installs the tables that Installed() then returns. StoryTablesCopy supplies a
 * scratch folder whose JSON files can be broken, and BrokenCases pairs each kind of damage with
 * the message it must cause. Tests that expect a load to succeed create a World first, because the
 * tables are installed into it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>

#include "data/ParamInputData.h"
#include "data/PeopleData.h"
#include "data/StoryDataBoot.h"
#include "data/TetyouData.h"
#include "platform/engine/World.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::json;

const std::string kAssets = SHINDO7_DEFAULT_ASSETS_DIR;
// Stands between family and given name in the co-workers' names. An ordinary space is not accepted
// in its place, as one of the broken cases shows.
constexpr const char* kIdeographicSpace = "\xE3\x80\x80";

// Throws if the file is missing or is not valid JSON, so it suits files known to be good, before
// they are broken with WriteText.
Json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    return Json::parse(in);
}

// A copy of the game's data folder in a scratch directory, so one table at a time can be broken.
class StoryTablesCopy {
  public:
    // Must be built inside a running test, since current_test_info() is null outside one. Suite,
    // test name and process id together keep tests that run in parallel processes out of each
    // other's folder.
    StoryTablesCopy() {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = "shindo7_story_" + std::string(info->test_suite_name()) + "_" +
                           info->name() + "_" + std::to_string(getpid());
        for (char& c : name) {
            // A slash would otherwise be read as a directory separator and split the name into
            // nested folders.
            if (c == '/') c = '_';  // parameterised tests are named "Suite/Test/3"
        }
        root_ = fs::temp_directory_path() / name;
        // Clears what an interrupted run of the same name may have left, because copy_file fails
        // when its target already exists.
        fs::remove_all(root_);
        fs::create_directories(root_ / "data");
        // A table absent from the assets is passed over without an error; the test that needs it
        // decides whether to fail or to skip.
        for (const char* f : {"notebook_words.json", "notebook_persons.json", "coworkers.json",
                              "quiz.json", "consu_items.json"}) {
            if (fs::exists(kAssets + "/data/" + f))
                fs::copy_file(kAssets + "/data/" + f, root_ / "data" / f);
        }
    }
    ~StoryTablesCopy() { fs::remove_all(root_); }
    std::string Dir() const { return root_.string(); }
    fs::path File(const std::string& name) const { return root_ / "data" / name; }
    void Edit(const std::string& name, const std::function<void(Json&)>& edit) const {
        Json j = ReadJson(File(name));
        edit(j);
        // ReadJson has closed its stream by now, so the file can be overwritten. The temporary
        // stream closes at the end of this statement, which writes the text out in full before the
        // next load reads it.
        std::ofstream(File(name)) << j.dump(1);
    }
    void WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(File(name)) << text;
    }

  private:
    fs::path root_;
};

std::string Joined(const std::vector<std::string>& errors) {
    std::string s;
    for (const auto& e : errors) s += e + "\n";
    return s;
}

TEST(StoryTablesTest, TheGamesTablesLoadAndHoldWhatTheStoryNeeds) {
    World world;  // the tables are installed into it
    std::vector<std::string> errors;
    ASSERT_TRUE(LoadStoryMasterTables(kAssets, errors)) << Joined(errors);
    EXPECT_TRUE(errors.empty());

    const WordMasterData& notebook = *WordMasterData::Installed();
    std::set<int32_t> wordIds;
    for (const WordEntry& w : notebook.word) wordIds.insert(w.id);
    // Sixteen ids in total. The title word 99 comes last, at position 15, which the broken cases
    // rely on.
    std::set<int32_t> expectedWords{99};
    for (int32_t i = 0; i <= 14; ++i) expectedWords.insert(i);
    EXPECT_EQ(wordIds, expectedWords);

    const PeopleMasterData& people = *PeopleMasterData::Installed();
    ASSERT_GE(people.peopleMasterData.size(), 12u);
    // The carousel starts centred on plate 10.
    EXPECT_GT(people.peopleMasterData.size(), 10u);
    // Eight persons stand before the co-workers, so co-worker n is person 8 + n: co-worker 0 is
    // person 8, and with 15 co-workers the last one is person 22.
    ASSERT_EQ(notebook.jinbutu.size(), 8 + people.peopleMasterData.size());
    const char* storyPersons[] = {"鹿野　結子", "妹", "坂東　毅", "天野　新一", "加古川　信雄"};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(notebook.jinbutu[i].name, storyPersons[i]);

    // Co-workers from 8 on are in the person notebook, named as in the office.
    std::set<int32_t> asked;
    TetyouData tetyou;
    PeopleData office;
    for (const PeopleDataEntry& p : people.peopleMasterData) {
        const JinbutuEntry& person = tetyou.GetJinbutuMasterData(8 + p.id);
        EXPECT_EQ(person.id, 8 + p.id);
        EXPECT_EQ(person.name, p.name);
        // The notebook text is the co-worker's own explanation with one fixed sentence added, so a
        // change to either table has to be made in both.
        EXPECT_EQ(person.setumei, p.setumei + "昼食の買い出しを頼まれた。");
        EXPECT_NE(p.name.find(kIdeographicSpace), std::string::npos);
        for (const auto g :
             {PeopleData::ITEM_GROUP_KIND::KIND_A, PeopleData::ITEM_GROUP_KIND::KIND_B,
              PeopleData::ITEM_GROUP_KIND::KIND_C}) {
            int32_t held = 0;
            for (const int32_t item : PeopleData::GetGroupSlots(p, g)) {
                // A negative id marks an unused slot. Each of the three groups must have at least
                // one slot in use, and the items found are gathered across all co-workers for the
                // errand check below.
                if (item < 0) continue;
                ++held;
                asked.insert(item);
            }
            EXPECT_GE(held, 1) << p.name;
        }
    }
    // The office errands the store does not sell reach a run only through these requests.
    for (const int32_t item : {43, 44, 45, 47, 48, 52, 54}) EXPECT_TRUE(asked.count(item)) << item;
    EXPECT_EQ(office.GetPeopleMasterData(3).name, people.peopleMasterData[3].name);

    ParamInputData quiz;
    ASSERT_GE(quiz.GetDataNum(), 5);
    std::set<ParamDef::PLAYER_PARAM> shaped;
    for (int32_t i = 0; i < quiz.GetDataNum(); ++i) {
        const ParamInputEntry& q = quiz.GetParamInputMasterData(i);
        EXPECT_EQ(q.id, i);
        // Raised and lowered kinds go into one set, so a parameter counts once however many
        // questions use it.
        shaped.insert({q.Plus00Kind, q.Down00Kind, q.Plus01Kind, q.Down01Kind});
    }
    EXPECT_EQ(shaped.size(), 6u);  // LIFE, HUNGER, WATER, ENERGY, SPIRIT and CLEAN all take part
}

// One way to damage one file. The edit works on the parsed JSON of a scratch copy, and the name
// appears only in failure output.
struct BrokenCase {
    const char* name;
    const char* file;
    std::function<void(Json&)> edit;
    std::vector<std::string> expected;  // pieces of one error message
};

// The edits address rows of the game's real tables by position, so adding, removing or moving rows
// there can mean new indexes and ids here. Each edit should break a single rule, or the expected
// message may come from a different check.
std::vector<BrokenCase> BrokenCases() {
    const char* W = "notebook_words.json";
    const char* P = "notebook_persons.json";
    const char* C = "coworkers.json";
    const char* Q = "quiz.json";
    // Messages give the position in the list and then the id found there, and the two differ when
    // the id itself is damaged. Swapping the ids of word[3] and word[4] gives 0, 1, 2, 4, 3, so
    // the complaint falls on word[4] with id 3.
    return {
        {"word missing a field",
         W,
         [](Json& j) { j["word"][1].erase("setumei"); },
         {"notebook_words.json: word[1] (id 1): missing field \"setumei\""}},
        {"word id twice",
         W,
         [](Json& j) { j["word"][2]["id"] = 1; },
         {"word[2] (id 1): duplicate id"}},
        {"word ids out of order",
         W,
         [](Json& j) { std::swap(j["word"][3]["id"], j["word"][4]["id"]); },
         {"word[4] (id 3): ids must rise"}},
        {"word the story does not hand out",
         W,
         [](Json& j) { j["word"][15]["id"] = 15; },
         {"word[15] (id 15): not a word id"}},
        {"title word missing",
         W,
         [](Json& j) { j["word"].erase(15); },
         {"notebook_words.json: word id 99 is missing"}},
        {"misspelt word field",
         W,
         [](Json& j) { j["word"][0]["titel"] = "x"; },
         {"word[0] (id 0): unknown field \"titel\""}},
        {"empty explanation",
         W,
         [](Json& j) { j["word"][7]["setumei"] = ""; },
         {"word[7] (id 7): field \"setumei\" is empty"}},
        {"person id twice",
         P,
         [](Json& j) { j["jinbutu"][3]["id"] = 2; },
         {"notebook_persons.json: jinbutu[3] (id 2): duplicate or out-of-order id"}},
        {"story persons cut short",
         P,
         [](Json& j) { j["jinbutu"] = Json::array({j["jinbutu"][0]}); },
         {"notebook_persons.json: person id 1 is missing"}},
        {"portrait number not an integer",
         P,
         [](Json& j) { j["jinbutu"][2]["iconNo"] = "2"; },
         {"jinbutu[2] (id 2): field \"iconNo\" must be an integer"}},
        {"co-worker person renamed",
         P,
         [](Json& j) { j["jinbutu"][9]["name"] = "別人　太郎"; },
         {"notebook_persons.json: jinbutu[9] (id 9): name \"別人　太郎\" differs from co-worker "
          "1"}},
        {"co-worker person explained otherwise",
         P,
         [](Json& j) { j["jinbutu"][8]["setumei"] = "同僚。"; },
         {"jinbutu[8] (id 8): setumei must be co-worker 0's setumei"}},
        {"last co-worker has no person",
         P,
         [](Json& j) { j["jinbutu"].erase(j["jinbutu"].size() - 1); },
         {"notebook_persons.json: jinbutu[22] (id 22): missing: co-worker 14"}},
        {"person without a co-worker",
         P,
         [](Json& j) {
             // A copy of the last person takes the next free id, 23, so the order of ids stays
             // valid and the row is complete. What remains wrong is its partner: 23 less 8 asks
             // for co-worker 15, and the list ends at 14.
             Json extra = j["jinbutu"].back();
             extra["id"] = j["jinbutu"].size();
             j["jinbutu"].push_back(extra);
         },
         {"jinbutu[23] (id 23): no co-worker 15 stands behind this person"}},
        {"empty item group",
         C,
         [](Json& j) {
             // All five slots of the group have to be emptied, since a single item left in it
             // would satisfy the rule.
             for (const char* k : {"itemB00", "itemB01", "itemB02", "itemB03", "itemB04"})
                 j["peopleMasterData"][2][k] = -1;
         },
         {"coworkers.json: peopleMasterData[2] (id 2): item group B holds no item"}},
        {"name without the ideographic space",
         C,
         [](Json& j) { j["peopleMasterData"][4]["name"] = "伊藤 大輔"; },
         {"peopleMasterData[4] (id 4): \"name\" must be a family and a given name"}},
        {"item the table does not have",
         C,
         [](Json& j) { j["peopleMasterData"][0]["itemA01"] = 57; },
         {"peopleMasterData[0] (id 0): field \"itemA01\": no consumable item has id 57"}},
        {"gender out of range",
         C,
         [](Json& j) { j["peopleMasterData"][5]["gender"] = 2; },
         {"peopleMasterData[5] (id 5): field \"gender\" is 2, outside 0..1"}},
        {"co-worker ids out of order",
         C,
         [](Json& j) { j["peopleMasterData"][6]["id"] = 7; },
         {"peopleMasterData[6] (id 7): ids must equal the position"}},
        {"refusal line missing",
         C,
         [](Json& j) { j["peopleMasterData"][11].erase("noComment"); },
         {"peopleMasterData[11] (id 11): missing field \"noComment\""}},
        {"office errand nobody asks for",
         C,
         [](Json& j) {
             for (auto& row : j["peopleMasterData"]) {
                 for (auto& [k, v] : row.items()) {
                     // Only keys that begin with "item" are touched, so another field that happens
                     // to hold 54 keeps its value. The replacement 3 lies within the known ids 0
                     // to 56, so it does not raise the unknown-item message instead.
                     if (k.rfind("item", 0) == 0 && v == 54) v = 3;
                 }
             }
         },
         {"coworkers.json: item 54 is not sold at the store and no co-worker asks for it"}},
        {"quiz parameter unknown",
         Q,
         [](Json& j) { j["m_ParamInputMasterData"][0]["Plus00Kind"] = "STAMINA"; },
         {"quiz.json: m_ParamInputMasterData[0] (id 0): field \"Plus00Kind\": unknown name "
          "\"STAMINA\""}},
        {"quiz shapes the battery",
         Q,
         [](Json& j) { j["m_ParamInputMasterData"][2]["Down01Kind"] = "BATTERY"; },
         {"m_ParamInputMasterData[2] (id 2): field \"Down01Kind\": the quiz shapes only"}},
        {"quiz number below -1",
         Q,
         [](Json& j) { j["m_ParamInputMasterData"][1]["Plus00Num"] = -2; },
         {"m_ParamInputMasterData[1] (id 1): field \"Plus00Num\" is -2, outside -1..30"}},
        {"quiz ids out of order",
         Q,
         [](Json& j) { j["m_ParamInputMasterData"][3]["id"] = 2; },
         {"m_ParamInputMasterData[3] (id 2): duplicate or out-of-order id"}},
        {"quiz can starve the stamina",
         Q,
         [](Json& j) {
             // Each question now takes 3 from ENERGY twice, so 6 per question and at least 30 over
             // five questions. The resulting maximum depends on the table, so the expected text is
             // split into the parts before and after that number.
             for (auto& q : j["m_ParamInputMasterData"]) {
                 q["Down00Kind"] = "ENERGY";
                 q["Down00Num"] = 3;
                 q["Down01Kind"] = "ENERGY";
                 q["Down01Num"] = 3;
             }
         },
         {"quiz.json: the answers together can lower the maximum of ENERGY to ", " on SURVIVAL"}},
        {"item table without its list",
         "consu_items.json",
         [](Json& j) { j.erase("items"); },
         {"consu_items.json: no list \"items\""}},
    };
}

// The parameter is an index into BrokenCases(), not the case itself, so each test instance picks
// its row by number.
class StoryTablesBrokenTest : public testing::TestWithParam<size_t> {};

// Each case breaks one table of an otherwise good copy of the game's data: start-up fails with
// the file and record named, and the tables in force are left as they were.
TEST_P(StoryTablesBrokenTest, IsRejectedWithFileAndRecordNamed) {
    World world;  // the tables are installed into it
    const BrokenCase c = BrokenCases()[GetParam()];
    std::vector<std::string> errors;
    // A good load comes first, so that tables are in force which the failing load could wrongly
    // replace.
    ASSERT_TRUE(LoadStoryMasterTables(kAssets, errors)) << Joined(errors);
    // Kept to compare by identity: after the failed load, Installed() must return the same objects
    // and not merely equal ones.
    const auto before = WordMasterData::Installed();
    const auto peopleBefore = PeopleMasterData::Installed();

    StoryTablesCopy copy;
    // The consumable table belongs to the items; the cross-check is made only when it is there.
    if (!fs::exists(copy.File(c.file)) && std::string(c.file) == "consu_items.json")
        GTEST_SKIP() << c.file;
    ASSERT_TRUE(fs::exists(copy.File(c.file))) << c.file;
    copy.Edit(c.file, c.edit);
    EXPECT_FALSE(LoadStoryMasterTables(copy.Dir(), errors)) << c.name;
    ASSERT_FALSE(errors.empty()) << c.name;
    const std::string all = Joined(errors);
    // The pieces are searched for in all messages joined together, so further errors caused by the
    // same damage do not fail the case.
    for (const std::string& piece : c.expected)
        EXPECT_NE(all.find(piece), std::string::npos) << c.name << ":\n" << all;
    EXPECT_EQ(WordMasterData::Installed(), before);
    EXPECT_EQ(PeopleMasterData::Installed(), peopleBefore);
}

// The range is taken from the list itself, so a new row in BrokenCases becomes a test without a
// count to update here.
INSTANTIATE_TEST_SUITE_P(Cases, StoryTablesBrokenTest,
                         testing::Range<size_t>(0, BrokenCases().size()));

TEST(StoryTablesTest, UnreadableFilesAreNamed) {
    StoryTablesCopy copy;
    // The list is opened and never closed, which makes this a syntax error and not a missing
    // field.
    copy.WriteText("quiz.json", "{\"m_ParamInputMasterData\": [");
    fs::remove(copy.File("notebook_words.json"));
    std::vector<std::string> errors;
    // Both files must be named after a single call, so loading has to go on past the first file
    // that fails.
    EXPECT_FALSE(LoadStoryMasterTables(copy.Dir(), errors));
    const std::string all = Joined(errors);
    EXPECT_NE(all.find("quiz.json: not valid JSON"), std::string::npos) << all;
    EXPECT_NE(all.find("notebook_words.json: cannot be opened"), std::string::npos) << all;
}

// Without the consumable table the co-workers are checked against the ids the story is written
// for (0 to 56); with it, against the table itself.
TEST(StoryTablesTest, CoworkerItemsWithoutTheItemTable) {
    World world;  // the tables are installed into it
    StoryTablesCopy copy;
    // Removing the file is not an error in itself: the load below must still succeed.
    fs::remove(copy.File("consu_items.json"));
    std::vector<std::string> errors;
    EXPECT_TRUE(LoadStoryMasterTables(copy.Dir(), errors)) << Joined(errors);
    // 57 is the first id past the built-in range, so it must be refused even with no item table to
    // look it up in.
    copy.Edit("coworkers.json", [](Json& j) { j["peopleMasterData"][3]["itemC02"] = 57; });
    EXPECT_FALSE(LoadStoryMasterTables(copy.Dir(), errors));
    EXPECT_NE(Joined(errors).find(
                  "peopleMasterData[3] (id 3): field \"itemC02\": no consumable item has id 57"),
              std::string::npos)
        << Joined(errors);
    // Drops the messages of the failed load, so that a failure here would print only its own. The
    // unedited game folder, read last, must still load after a load that was refused.
    errors.clear();
    ASSERT_TRUE(LoadStoryMasterTables(kAssets, errors)) << Joined(errors);
}
}  // namespace
