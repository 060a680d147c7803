// The damaged save corpus (tests/fixtures/saves, made by make_corpus.sh): each file replaces one
// file of a real save, and the game must start soundly from what is left, saying what it found.
#include <gtest/gtest.h>

#include <filesystem>

#include "SaveTestSupport.h"
#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/GameBoot.h"

namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// "good" below this folder holds one complete real save; "damaged" holds the replacement files.
const fs::path kSaves = fs::path(SHINDO7_TEST_FIXTURES) / "saves";

struct Case {
    std::string name;    // as in the corpus
    std::string target;  // the save file it replaces
    std::string text;
};

// A file name carries both the target and the expected outcome: "savedata9--bad-huge-array"
// replaces savedata9.es3 and must be reported. Names without "--" are skipped.
std::vector<Case> Corpus() {
    std::vector<Case> cases;
    for (const auto& e : fs::directory_iterator(kSaves / "damaged")) {
        const std::string n = e.path().filename().string();
        const size_t cut = n.find("--");
        if (cut == std::string::npos) continue;
        cases.push_back({n, n.substr(0, cut) + ".es3", savetest::ReadText(e.path().string())});
    }
    // Directory iteration has no specified order; sorting by name keeps the cases in the same
    // order on every machine. The two generated cases are added afterwards and so run last.
    std::sort(cases.begin(), cases.end(),
              [](const Case& a, const Case& b) { return a.name < b.name; });
    // Too large to keep as files: made here from the real save.
    json huge = json::parse(savetest::ReadText((kSaves / "good" / "savedata9.es3").string()));
    // One entry more than the longest list allowed, the smallest length beyond the limit.
    huge["keys"]["m_eventFlag_GAME_SLOT_00"] =
        std::vector<bool>(SaveValue::kMaxListLength + 1, true);
    cases.push_back({"savedata9--bad-huge-array", "savedata9.es3", huge.dump()});
    // The brackets balance, so this is well-formed JSON, but a reader that recurses once per level
    // could run out of stack at 200000 levels.
    cases.push_back({"savedata--bad-deep-nesting", "savedata.es3",
                     std::string(200000, '[') + std::string(200000, ']')});
    return cases;
}

// Looks in the current world and checks neither the object nor the component for null. A world
// from Start must therefore still be alive when this is called.
template <class T>
T* Record() {
    return World::Current()->FindWithTag("GameData")->GetComponent<T>();
}

// A number cast to an enum can hold a value that no enumerator has; EnumToName then gives an empty
// name, which is what this detects.
template <NamedEnum E>
bool Named(E e) {
    return !EnumToName(e).empty();
}

// What the game may rely on after any load.
void ExpectSound(const std::string& what) {
    const GameData* g = Record<GameData>();
    EXPECT_EQ(g->m_PlayerParam.size(), 8u) << what;
    EXPECT_EQ(g->m_PlayerAddMaxParam.size(), 8u) << what;
    EXPECT_EQ(g->m_eventFlag.size(), 96u) << what;
    // These paired lists are held to the same length as each other, not to a fixed one.
    EXPECT_EQ(g->m_ActionEnable.size(), g->m_ActionKakuritu.size()) << what;
    EXPECT_EQ(g->m_CharaShinraido.size(), g->m_isCharaShinraidoBonus.size()) << what;
    EXPECT_TRUE(Named(g->m_nNowTime) && Named(g->m_RoomCondition) && Named(g->m_NowScene) &&
                Named(g->m_gameLevel) && Named(g->m_MainBgmKind) && Named(g->m_PlayStatus))
        << what;
    for (const auto c : g->m_PlayerCondition) EXPECT_TRUE(Named(c)) << what;
    const SettingData* s = Record<SettingData>();
    EXPECT_GE(s->GetDispBrightness(), SettingData::BRIGHTNESS_MIN_NUM) << what;
    EXPECT_LE(s->GetDispBrightness(), SettingData::BRIGHTNESS_MAX_NUM) << what;
    EXPECT_TRUE(Named(s->GetNovelSkipStatus())) << what;
    EXPECT_TRUE(Named(Record<EtcSaveData>()->GetOfficeSave()) &&
                Named(Record<EtcSaveData>()->GetPlayerInputSave()))
        << what;
}

class DamagedSaveCorpusTest : public ::testing::Test {
  protected:
    savetest::TempDir dir;

    // One start of the game: the title's load, with the store's reports collected.
    std::unique_ptr<World> Start(savetest::Reports& reports) {
        auto world = std::make_unique<World>();
        auto store = std::make_unique<JsonFileSaveStore>(dir.Path());
        // Attached before the store is moved into SaveStore, because the local pointer is null
        // after the move, and before the loads, so that their reports are collected.
        reports.Attach(*store);
        SaveStore::Install(std::move(store));
        GameBoot::CreateGameDataObject(*world);
        // Both initialisations come before the loads: run afterwards, they would put starting
        // values over what was read. They also supply the values when a file is absent and its
        // load is skipped.
        SaveManager::DataInit();
        SaveManager::CommonDataInit();
        if (SaveManager::IsExistSaveGameData(SaveManager::SAVE_SLOT::SLOT_00)) {
            SaveManager::LoadAll(SaveManager::SAVE_SLOT::SLOT_00);
        }
        if (SaveManager::IsExistSaveSettingData()) SaveManager::CommonLoadAll();
        // The caller has to keep the returned world for as long as it uses Record or ExpectSound.
        return world;
    }
};

TEST_F(DamagedSaveCorpusTest, TheRealSaveLoadsWithoutAWord) {
    for (const auto& e : fs::directory_iterator(kSaves / "good"))
        fs::copy_file(e.path(), dir.File(e.path().filename()));
    savetest::Reports r;
    auto world = Start(r);
    EXPECT_TRUE(r.messages.empty()) << r.All();
    ExpectSound("the real save");
    // These values are the contents of the "good" fixture and have to change with it. The name
    // contains quotes, a backslash and a full-width space, so it also tests escaping and UTF-8.
    EXPECT_EQ(Record<GameData>()->m_nNowDay, 2);
    EXPECT_EQ(Record<GameData>()->GetPlayerNameFull(), "鹿野　\"結子\" \\ の友");
    EXPECT_EQ(Record<SettingData>()->GetDispBrightness(), 5);
    EXPECT_EQ(Record<EtcSaveData>()->GetPlayerInputSave(),
              EtcSaveData::PLAYER_INPUT_SAVE::PLAYER_INPUT_END);
}

TEST_F(DamagedSaveCorpusTest, EveryDamagedFileIsReportedAndTheGameStartsSoundly) {
    const auto corpus = Corpus();
    // Guards against a loop that passes because it had little to check. The two generated cases
    // count towards the 20, so at least 18 must come from files.
    ASSERT_GE(corpus.size(), 20u) << "the corpus is missing from " << kSaves;
    for (const auto& c : corpus) {
        SCOPED_TRACE(c.name);
        // Emptying the folder removes what the previous case saved, including backup copies that
        // could otherwise stand in for the damaged file.
        fs::remove_all(dir.Path());
        fs::create_directories(dir.Path());
        for (const auto& e : fs::directory_iterator(kSaves / "good")) {
            fs::copy_file(e.path(), dir.File(e.path().filename()));
        }
        savetest::WriteText(dir.File(c.target), c.text);
        // "--bad-" demands a report naming the target file, while a case without it must load
        // silently. "--ok-" adds the comparison of the keys after saving.
        const bool bad = c.name.find("--bad-") != std::string::npos;
        const bool ok = c.name.find("--ok-") != std::string::npos;
        {
            savetest::Reports r;
            auto world = Start(r);
            if (bad) {
                EXPECT_TRUE(r.AnyContains(c.target)) << "nothing said about " << c.target << "\n"
                                                     << r.All();
            } else {
                EXPECT_TRUE(r.messages.empty()) << r.All();
            }
            ExpectSound(c.name);
            SaveManager::FullSave();
            // The files are read back below, so the save must have reached the disk. A failure
            // here ends the whole test, not just this case.
            ASSERT_TRUE(SaveStore::Get().Flush());
        }
        if (ok) {
            // Every key of the valid but unusual file is written back as it was read.
            const json before = json::parse(c.text)["keys"];
            // Only "keys" is compared, since the fields around it belong to the store and may
            // change with a save. Parsed JSON is compared, so spacing and key order do not matter.
            const json after = json::parse(savetest::ReadText(dir.File(c.target)))["keys"];
            EXPECT_EQ(after, before);
        }
        // The next start finds a clean save: the damage does not outlive one save.
        savetest::Reports r2;
        auto world = Start(r2);
        EXPECT_TRUE(r2.messages.empty()) << r2.All();
        ExpectSound(c.name + ", saved again");
    }
}

}  // namespace
