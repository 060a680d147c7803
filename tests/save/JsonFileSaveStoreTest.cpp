// The file store: keys in the named files of the data folder, one save per commit, and loads
// that always find one whole save, whatever a crash or a damaged file left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>

#include "SaveTestSupport.h"
#include "platform/save/JsonFileSaveStore.h"

namespace {
using nlohmann::json;
using savetest::ReadText;
using savetest::WriteText;

constexpr const char* kFiles[] = {"SaveFile.es3", "savedata.es3", "savedata2.es3", "savedata9.es3"};

// Thrown by the step hook: the commit stops where a crash would have stopped it.
struct Cut {};

class JsonFileSaveStoreTest : public ::testing::Test {
  protected:
    savetest::TempDir dir;

    std::unique_ptr<JsonFileSaveStore> Open(savetest::Reports* reports = nullptr) {
        auto s = std::make_unique<JsonFileSaveStore>(dir.Path());
        if (reports != nullptr) reports->Attach(*s);
        return s;
    }
    // Writes the value n under "v" in every file of kFiles, and a key of its own in each.
    static void WriteAll(JsonFileSaveStore& s, int32_t n) {
        for (const char* f : kFiles) {
            s.Write(f, "v", n);
            s.Write(f, std::string("own_") + f, std::string(f));
        }
    }
    // The value of "v" in each file; nullopt where it is missing.
    static std::vector<std::optional<int32_t>> Values(JsonFileSaveStore& s) {
        std::vector<std::optional<int32_t>> out;
        for (const char* f : kFiles) {
            const json* j = s.Read(f, "v");
            out.push_back(j ? std::optional<int32_t>(j->get<int32_t>()) : std::nullopt);
        }
        return out;
    }
    static std::vector<std::optional<int32_t>> All(int32_t n) {
        return std::vector<std::optional<int32_t>>(std::size(kFiles), n);
    }
};

TEST_F(JsonFileSaveStoreTest, KeysLiveInTheNamedFilesOfTheDataFolder) {
    const std::string name = "\"吉澤\"\\　健\\\"\n\t\x7f";
    {
        auto s = Open();
        SaveValue::Save(*s, "m_nNowDay_GAME_SLOT_00", 3, "savedata.es3");
        SaveValue::Save(*s, "m_PlayerName_GAME_SLOT_00", name, "savedata.es3");
        SaveValue::Save(*s, "m_BrightressNum", 4, SaveStore::kDefaultFile);
        // One document per file: a second writer sees the first one's key before any commit.
        EXPECT_TRUE(s->KeyExists("savedata.es3", "m_nNowDay_GAME_SLOT_00"));
        EXPECT_FALSE(std::filesystem::exists(dir.File("savedata.es3")));
        ASSERT_TRUE(s->Commit());
    }
    EXPECT_EQ(savetest::ListDir(dir.Path()),
              (std::vector<std::string>{"SaveFile.es3", "savedata.es3"}));
    const json onDisk = json::parse(ReadText(dir.File("savedata.es3")));
    EXPECT_EQ(onDisk["keys"]["m_nNowDay_GAME_SLOT_00"], 3);
    EXPECT_EQ(onDisk["keys"]["m_PlayerName_GAME_SLOT_00"], name);
    EXPECT_EQ(json::parse(ReadText(dir.File("SaveFile.es3")))["keys"]["m_BrightressNum"], 4);

    savetest::Reports r;
    auto again = Open(&r);
    EXPECT_EQ(SaveValue::Load<std::string>(*again, "m_PlayerName_GAME_SLOT_00", "", "savedata.es3"),
              name);
    EXPECT_EQ(SaveValue::Load<int32_t>(*again, "m_nNowDay_GAME_SLOT_00", 0, "savedata.es3"), 3);
    EXPECT_TRUE(r.messages.empty()) << r.All();
}

TEST_F(JsonFileSaveStoreTest, TextThatIsNotUtf8IsStoredWithReplacementsInsteadOfFailingTheSave) {
    {
        auto s = Open();
        s->Write("savedata.es3", "name", std::string("ab\xff\xfe") + "c");
        s->Write("savedata.es3", "day", 5);
        ASSERT_TRUE(s->Commit());
    }
    auto s = Open();
    EXPECT_EQ(s->Read("savedata.es3", "name")->get<std::string>(),
              "ab\xEF\xBF\xBD\xEF\xBF\xBD"
              "c");
    EXPECT_EQ(s->Read("savedata.es3", "day")->get<int32_t>(), 5);
}

TEST_F(JsonFileSaveStoreTest, RefusesFileNamesThatCouldLeaveTheFolder) {
    savetest::Reports r;
    auto s = Open(&r);
    const char* bad[] = {"../outside.es3",   "sub/dir.es3",  "",       ".es3",
                         "savedata.es3.bak", "savedata.txt", "a b.es3"};
    for (const char* name : bad) s->Write(name, "k", 1);
    ASSERT_TRUE(s->Commit());
    EXPECT_TRUE(savetest::ListDir(dir.Path()).empty());
    EXPECT_FALSE(std::filesystem::exists(dir.Path() + "/../outside.es3"));
    EXPECT_EQ(r.messages.size(), std::size(bad)) << r.All();
    EXPECT_FALSE(s->KeyExists("../outside.es3", "k"));
}

TEST_F(JsonFileSaveStoreTest, ACommitRewritesOnlyTheFilesThatChanged) {
    auto s = Open();
    WriteAll(*s, 1);
    ASSERT_TRUE(s->Commit());
    const int64_t first = s->GetGeneration();
    const std::string untouched = ReadText(dir.File("savedata9.es3"));
    // Writing back the same values is no new save.
    WriteAll(*s, 1);
    ASSERT_TRUE(s->Commit());
    EXPECT_EQ(s->GetGeneration(), first);
    s->Write("savedata2.es3", "v", 2);
    ASSERT_TRUE(s->Commit());
    EXPECT_EQ(s->GetGeneration(), first + 1);
    EXPECT_EQ(ReadText(dir.File("savedata9.es3")), untouched);
    EXPECT_EQ(json::parse(ReadText(dir.File("savedata2.es3")))["generation"], first + 1);

    auto again = Open();
    EXPECT_EQ(Values(*again), (std::vector<std::optional<int32_t>>{1, 1, 2, 1}));
    EXPECT_EQ(again->GetGeneration(), first + 1);
}

// Stops a commit after each of its file operations in turn, then loads what is on disk the way
// the next start of the game would.
TEST_F(JsonFileSaveStoreTest, ACommitCutShortAtAnyStepLoadsOneWholeSave) {
    {
        auto s = Open();
        WriteAll(*s, 1);
        ASSERT_TRUE(s->Commit());
        WriteAll(*s, 2);  // a second save, so every file has a backup copy to rotate
        ASSERT_TRUE(s->Commit());
    }
    const auto base = savetest::ListDir(dir.Path());
    std::map<std::string, std::string> baseText;
    for (const auto& n : base) baseText[n] = ReadText(dir.File(n));

    int32_t steps = 0;
    for (int32_t cutAt = 1;; ++cutAt) {
        for (const auto& [n, t] : baseText) WriteText(dir.File(n), t);
        bool finished = false;
        {
            auto s = Open();
            WriteAll(*s, 3);
            s->Write("savedata9.es3", "v", 2);  // one file of the new save keeps its value
            s->SetStepHook([&](int32_t step) {
                steps = std::max(steps, step);
                if (step == cutAt) throw Cut{};
            });
            try {
                finished = s->Commit();
            } catch (const Cut&) {
            }
        }
        savetest::Reports r;
        auto loaded = Open(&r);
        const auto values = Values(*loaded);
        const bool old = values == (std::vector<std::optional<int32_t>>{2, 2, 2, 2});
        const bool now = values == (std::vector<std::optional<int32_t>>{3, 3, 3, 2});
        EXPECT_TRUE(old || now) << "cut at step " << cutAt;
        for (const char* f : kFiles) {
            EXPECT_EQ(loaded->Read(f, std::string("own_") + f)->get<std::string>(), f)
                << "cut at step " << cutAt;
        }
        // Nothing that a cut commit leaves is taken for a save, and nothing is reported as damaged.
        EXPECT_FALSE(r.AnyContains("not readable")) << r.All();
        for (const auto& n : savetest::ListDir(dir.Path()))
            EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
        if (finished) {
            EXPECT_TRUE(now);
            break;
        }
        // The next save of the restarted game is whole, and wins over the one that was cut.
        WriteAll(*loaded, 4);
        ASSERT_TRUE(loaded->Commit());
        auto after = Open();
        EXPECT_EQ(Values(*after), All(4)) << "cut at step " << cutAt;
        ASSERT_LT(cutAt, 100) << "the commit never finished";
    }
    // Three changed files: three temporary files, then for each the old backup removed, the file
    // moved aside and the new one renamed into place.
    EXPECT_EQ(steps, 12);
}

TEST_F(JsonFileSaveStoreTest, ThePreviousSaveIsKeptUntilTheNewOneIsWhole) {
    {
        auto s = Open();
        WriteAll(*s, 1);
        ASSERT_TRUE(s->Commit());
        WriteAll(*s, 2);
        s->SetStepHook([](int32_t step) {
            // The four temporary files, the first file moved aside and replaced, then the
            // second one moved aside.
            if (step == static_cast<int32_t>(std::size(kFiles)) + 5) throw Cut{};
        });
        EXPECT_THROW(s->Commit(), Cut);
    }
    int32_t newer = 0;
    for (const char* f : kFiles) {
        const std::string path = dir.File(f);
        if (!std::filesystem::exists(path)) {
            EXPECT_EQ(json::parse(ReadText(path + ".bak"))["keys"]["v"], 1) << f;
            continue;
        }
        if (json::parse(ReadText(path))["keys"]["v"] == 2) {
            ++newer;
            EXPECT_EQ(json::parse(ReadText(path + ".bak"))["keys"]["v"], 1) << f;
        }
    }
    EXPECT_EQ(newer, 1);
    savetest::Reports r;
    auto s = Open(&r);
    EXPECT_EQ(Values(*s), All(1));
    EXPECT_TRUE(r.AnyContains("is not whole on disk")) << r.All();
}

// One file of a whole save replaced by something that is not a save file.
struct Damage {
    const char* what;
    std::function<void(const std::string& path)> apply;
    const char* reason;  // part of the report
};

TEST_F(JsonFileSaveStoreTest, ADamagedFileIsReportedOnceAndReadAsEmpty) {
    const auto replaceWith = [](std::string text) {
        return [text](const std::string& p) { WriteText(p, text); };
    };
    const Damage cases[] = {
        {"truncated", [](const std::string& p) { WriteText(p, ReadText(p).substr(0, 40)); },
         "not readable JSON"},
        {"garbage", replaceWith(std::string("\x89PNG\r\n\x1a\n\0\0\xff", 11)), "not readable JSON"},
        {"empty", replaceWith(""), "not readable JSON"},
        {"not an object", replaceWith("[1,2,3]"), "not a JSON object"},
        {"unknown format", replaceWith(R"({"shindo7_save":3,"generation":1})"),
         "unknown save format"},
        {"bad generation",
         replaceWith(R"({"shindo7_save":1,"file":"savedata2.es3","generation":"x"})"),
         "\"generation\""},
        {"keys not an object",
         replaceWith(
             R"({"shindo7_save":1,"file":"savedata2.es3","generation":1,"files":{"savedata2.es3":1},"keys":[]})"),
         "\"keys\""},
        {"copied from another file",
         [&](const std::string& p) { WriteText(p, ReadText(dir.File("savedata.es3"))); },
         "written as another file"},
        {"deep nesting", replaceWith(std::string(100000, '[') + std::string(100000, ']')),
         "nested deeper"},
        {"huge", replaceWith(std::string(SaveFileFormat::kMaxFileBytes + 1, ' ')), "larger than"},
        {"a folder",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         },
         "not a regular file"},
        // Opening a pipe for reading waits for a writer: start-up would hang for ever.
        {"a pipe",
         [](const std::string& p) {
             std::filesystem::remove(p);
             ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0);
         },
         "not a regular file"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        {
            auto s = Open();
            WriteAll(*s, 1);
            ASSERT_TRUE(s->Commit());
        }
        const std::string victim = dir.File("savedata2.es3");
        c.apply(victim);
        savetest::Reports r;
        auto s = Open(&r);
        EXPECT_EQ(Values(*s), (std::vector<std::optional<int32_t>>{1, 1, std::nullopt, 1}))
            << c.what;
        ASSERT_EQ(r.messages.size(), 1u) << c.what << "\n" << r.All();
        EXPECT_NE(r.messages[0].find(victim), std::string::npos) << r.messages[0];
        EXPECT_NE(r.messages[0].find(c.reason), std::string::npos)
            << c.what << ": " << r.messages[0];
        EXPECT_NE(r.messages[0].find("reading it as empty"), std::string::npos) << r.messages[0];

        // The next save writes the file anew, and the load after it is clean.
        if (!std::filesystem::is_regular_file(victim)) std::filesystem::remove(victim);
        WriteAll(*s, 2);
        ASSERT_TRUE(s->Commit()) << c.what;
        savetest::Reports r2;
        auto healed = Open(&r2);
        EXPECT_EQ(Values(*healed), All(2)) << c.what;
        EXPECT_TRUE(r2.messages.empty()) << c.what << "\n" << r2.All();
    }
}

TEST_F(JsonFileSaveStoreTest, ADamagedFileGivesWayToTheWholeSaveBeforeItWhenThereIsOne) {
    {
        auto s = Open();
        WriteAll(*s, 1);
        ASSERT_TRUE(s->Commit());
        WriteAll(*s, 2);
        ASSERT_TRUE(s->Commit());
    }
    WriteText(dir.File("savedata2.es3"), "{\"shindo7_save\":1,\"file\":\"savedata2.es3\",\"gen");
    savetest::Reports r;
    auto s = Open(&r);
    EXPECT_EQ(Values(*s), All(1));
    EXPECT_TRUE(r.AnyContains("savedata2.es3: not readable JSON")) << r.All();
    EXPECT_TRUE(r.AnyContains("using savedata2.es3.bak")) << r.All();
    EXPECT_TRUE(r.AnyContains("is not whole on disk")) << r.All();
}

// A bit flipped on the disk inside a value leaves readable JSON with a changed value: the sum
// finds it, and the copy gives way to the save before it like any other damaged file.
TEST_F(JsonFileSaveStoreTest, ABitFlipInsideAValueFallsBackToThePreviousSave) {
    const struct {
        const char* what;
        std::function<std::string(std::string)> flip;
    } cases[] = {
        {"a digit of the value",
         [](std::string t) {
             const size_t at = t.find("\"v\":2");
             t[at + 4] ^= 0x01;  // '2' -> '3'
             return t;
         }},
        {"a letter of a key's text",
         [](std::string t) {
             const size_t at = t.find("\"own_savedata2.es3\":\"savedata2");
             t[at + 25] ^= 0x20;  // one letter of the value changes case
             return t;
         }},
        {"the sum itself",
         [](std::string t) {
             const size_t at = t.find("\"sum\":\"");
             t[at + 7] = t[at + 7] == '0' ? '1' : '0';
             return t;
         }},
        {"the sum's name",
         [](std::string t) {
             const size_t at = t.find("\"sum\"");
             t[at + 2] ^= 0x04;  // "sum" -> "sqm": the sum is then missing
             return t;
         }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        {
            auto s = Open();
            WriteAll(*s, 1);
            ASSERT_TRUE(s->Commit());
            WriteAll(*s, 2);
            ASSERT_TRUE(s->Commit());
        }
        const std::string victim = dir.File("savedata2.es3");
        const std::string flipped = c.flip(ReadText(victim));
        ASSERT_TRUE(json::accept(flipped)) << c.what << ": the damage must leave valid JSON";
        WriteText(victim, flipped);
        savetest::Reports r;
        auto s = Open(&r);
        EXPECT_EQ(Values(*s), All(1)) << c.what;
        EXPECT_TRUE(r.AnyContains("savedata2.es3: ")) << c.what << "\n" << r.All();
        EXPECT_TRUE(r.AnyContains("using savedata2.es3.bak")) << c.what << "\n" << r.All();
    }
}

// Files written before the sum existed (format 1) load as they are, and the next save rewrites
// them in the new format.
TEST_F(JsonFileSaveStoreTest, FilesOfTheFormatBeforeTheSumStillLoad) {
    const json files = {{"SaveFile.es3", 3}, {"savedata.es3", 3}};
    for (const char* f : {"SaveFile.es3", "savedata.es3"}) {
        const json old = {{"shindo7_save", 1},
                          {"file", f},
                          {"generation", 3},
                          {"files", files},
                          {"keys", {{"v", 7}}}};
        WriteText(dir.File(f), old.dump());
    }
    savetest::Reports r;
    {
        auto s = Open(&r);
        EXPECT_EQ(s->Read("savedata.es3", "v")->get<int32_t>(), 7);
        EXPECT_EQ(s->GetGeneration(), 3);
        s->Write("savedata.es3", "v", 8);
        ASSERT_TRUE(s->Commit());
    }
    EXPECT_TRUE(r.messages.empty()) << r.All();
    const json now = json::parse(ReadText(dir.File("savedata.es3")));
    EXPECT_EQ(now["shindo7_save"], SaveFileFormat::kFormatVersion);
    EXPECT_TRUE(now["sum"].is_string());
    EXPECT_EQ(Open()->Read("savedata.es3", "v")->get<int32_t>(), 8);
}

// A file removed by hand leaves no whole save: the mix of copies that loads is reported with the
// files the newest save lacks, so the player or a bug report can tell what went missing.
TEST_F(JsonFileSaveStoreTest, ARemovedFileIsNamedWhenTheLoadHasToMixSaves) {
    {
        auto s = Open();
        WriteAll(*s, 1);
        ASSERT_TRUE(s->Commit());
    }
    std::filesystem::remove(dir.File("savedata9.es3"));
    savetest::Reports r;
    auto s = Open(&r);
    EXPECT_EQ(Values(*s), (std::vector<std::optional<int32_t>>{1, 1, 1, std::nullopt}));
    ASSERT_EQ(r.messages.size(), 1u) << r.All();
    EXPECT_NE(r.messages[0].find("savedata9.es3 of generation 1 (missing)"), std::string::npos)
        << r.messages[0];
    EXPECT_EQ(r.messages[0].find("savedata2.es3"), std::string::npos) << r.messages[0];
}

// A group of commits is one save: nothing reaches the disk until the group closes, and then
// every file carries the same generation.
TEST_F(JsonFileSaveStoreTest, ACommitGroupIsOneSave) {
    auto s = Open();
    WriteAll(*s, 1);
    ASSERT_TRUE(s->Commit());
    const int64_t g0 = s->GetGeneration();
    {
        SaveStore::CommitGroup outer(*s);
        s->Write("savedata.es3", "v", 2);
        EXPECT_TRUE(s->Commit());
        {
            SaveStore::CommitGroup inner(*s);
            s->Write("SaveFile.es3", "v", 2);
            EXPECT_TRUE(s->Commit());
        }
        EXPECT_EQ(s->GetGeneration(), g0) << "an inner group commits nothing";
        EXPECT_EQ(Open()->Read("savedata.es3", "v")->get<int32_t>(), 1)
            << "a kill now loads the save before the group";
    }
    EXPECT_EQ(s->GetGeneration(), g0 + 1);
    const json a = json::parse(ReadText(dir.File("savedata.es3")));
    const json b = json::parse(ReadText(dir.File("SaveFile.es3")));
    EXPECT_EQ(a["generation"], g0 + 1);
    EXPECT_EQ(b["generation"], g0 + 1);
    auto again = Open();
    EXPECT_EQ(again->Read("savedata.es3", "v")->get<int32_t>(), 2);
    EXPECT_EQ(again->Read("SaveFile.es3", "v")->get<int32_t>(), 2);
}

// The data of files written since the last flush is lost, as in a power cut before the disk's
// cache was written; what loads must still be one whole save, and no older than the flushed one.
TEST_F(JsonFileSaveStoreTest, APowerCutCostsAtMostTheSavesSinceTheLastFlush) {
    struct Case {
        int32_t commits;
        std::set<int32_t> flushAfter;
    };
    const Case cases[] = {{1, {}},  {1, {1}},    {2, {1}}, {2, {2}},    {3, {1}},
                          {3, {2}}, {4, {1, 3}}, {5, {}},  {6, {2, 5}}, {7, {1, 2, 3}}};
    int32_t lostSomething = 0;
    for (const auto& c : cases) {
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        // The states a load may come back with: nothing yet, or one of the saves.
        std::vector<std::pair<int64_t, std::vector<std::optional<int32_t>>>> states{
            {0, std::vector<std::optional<int32_t>>(std::size(kFiles))}};
        int64_t durable = 0;
        {
            auto s = Open();
            for (int32_t i = 1; i <= c.commits; ++i) {
                // Odd saves change every file, even ones two of them, so files age differently.
                if (i % 2 == 1) {
                    WriteAll(*s, i);
                } else {
                    s->Write("savedata2.es3", "v", i);
                    s->Write("SaveFile.es3", "v", i);
                }
                ASSERT_TRUE(s->Commit());
                if (c.flushAfter.count(i)) {
                    ASSERT_TRUE(s->Flush());
                }
                states.emplace_back(s->GetGeneration(), Values(*s));
            }
            durable = s->GetDurableGeneration();
            if (!s->GetUnflushedFiles().empty()) ++lostSomething;
            s->LoseUnflushedData();
        }
        savetest::Reports r;
        auto loaded = Open(&r);
        const auto got = Values(*loaded);
        const bool ok = std::any_of(states.begin(), states.end(), [&](const auto& st) {
            return st.first >= durable && st.second == got;
        });
        std::string seen;
        for (const auto& v : got) seen += v ? std::to_string(*v) + " " : "- ";
        EXPECT_TRUE(ok) << c.commits << " saves, flushed " << c.flushAfter.size()
                        << " times; loaded " << seen << "(durable generation " << durable << ")\n"
                        << r.All();
    }
    EXPECT_GT(lostSomething, 5);  // the cut did take unflushed saves in most cases
}

TEST_F(JsonFileSaveStoreTest, AHandMadeFileWithoutGenerationsLoads) {
    WriteText(dir.File("SaveFile.es3"), R"({"m_BrightressNum": 5, "zn_novel_readed": [1, 2]})");
    savetest::Reports r;
    {
        auto s = Open(&r);
        EXPECT_EQ(s->Read("SaveFile.es3", "m_BrightressNum")->get<int32_t>(), 5);
        s->Write("savedata.es3", "v", 1);
        ASSERT_TRUE(s->Commit());
    }
    auto s = Open(&r);
    EXPECT_EQ(s->Read("SaveFile.es3", "m_BrightressNum")->get<int32_t>(), 5);
    EXPECT_EQ(s->Read("savedata.es3", "v")->get<int32_t>(), 1);
    EXPECT_TRUE(r.messages.empty()) << r.All();
    EXPECT_TRUE(json::parse(ReadText(dir.File("SaveFile.es3"))).contains("shindo7_save"));
}

TEST_F(JsonFileSaveStoreTest, AFailedCommitKeepsTheValuesAndWritesThemNextTime) {
    // A file where the folder should be: nothing can be created under it.
    const std::string blocker = dir.File("blocked");
    WriteText(blocker, "x");
    savetest::Reports r;
    JsonFileSaveStore s(blocker + "/saves");
    r.Attach(s);
    s.Write("savedata.es3", "v", 7);
    EXPECT_FALSE(s.Commit());
    s.Write("savedata.es3", "w", 8);
    EXPECT_FALSE(s.Commit());
    // The folder that cannot be listed, and the failing save once, not at every try.
    ASSERT_EQ(r.messages.size(), 2u) << r.All();
    EXPECT_NE(r.messages[0].find("cannot list the save folder"), std::string::npos) << r.All();
    EXPECT_NE(r.messages[1].find("kept in memory"), std::string::npos) << r.All();
    EXPECT_EQ(s.Read("savedata.es3", "v")->get<int32_t>(), 7);

    std::filesystem::remove(blocker);
    EXPECT_TRUE(s.Commit());
    JsonFileSaveStore reopened(blocker + "/saves");
    EXPECT_EQ(reopened.Read("savedata.es3", "v")->get<int32_t>(), 7);
    EXPECT_EQ(reopened.Read("savedata.es3", "w")->get<int32_t>(), 8);
}

TEST_F(JsonFileSaveStoreTest, TheDesktopDataFolderFollowsXdgDataHome) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    const std::string keepXdg = oldXdg ? oldXdg : "";
    const std::string keepHome = oldHome ? oldHome : "";
    struct Case {
        const char* xdg;
        const char* home;
        const char* want;
    };
    const Case cases[] = {
        {"/data", "/home/p", "/data/shindo7"},
        {"relative/dir", "/home/p", "/home/p/.local/share/shindo7"},
        {"", "/home/p", "/home/p/.local/share/shindo7"},
        {nullptr, "/home/p", "/home/p/.local/share/shindo7"},
        {nullptr, nullptr, ""},
    };
    for (const auto& c : cases) {
        if (c.xdg)
            ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        if (c.home)
            ::setenv("HOME", c.home, 1);
        else
            ::unsetenv("HOME");
        EXPECT_EQ(JsonFileSaveStore::DefaultDataDirectory(), c.want) << (c.xdg ? c.xdg : "(unset)");
    }
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", keepHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
