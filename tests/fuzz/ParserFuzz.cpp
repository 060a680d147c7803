// Fuzz targets for the parsers fed by data: screen layouts, the master tables, the runner's
// scripts, the review-address check and the scenario checker over a sheet. tests/fuzz/fuzz.sh
// builds each as a libFuzzer program (SHINDO7_FUZZ_TARGET names which) and runs it over the real
// files as seeds; in the ordinary test build the same entry points replay those seeds and a fixed
// series of their mutations.
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "data/ItemMasterData.h"
#include "data/MasterTableReader.h"
#include "data/SkillMasterData.h"
#include "data/StoryTableReader.h"
#include "novel/ScenarioChecker.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnLibrary.h"
#include "runner/ScriptRunner.h"
#include "scenes/GameBoot.h"
#include "util/GameContext.h"
#include "util/WebLinks.h"

namespace {

namespace fs = std::filesystem;

// A copy of the assets folder for the whole run (layouts name sprites that must exist), with the
// fuzzed layout written into it; removed when the program ends.
struct ScratchAssets {
    std::string path;
    ScratchAssets() {
        std::error_code ec;
        const fs::path base =
            fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "shindo7-fuzz-assets-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        path = pattern;
        fs::copy(SHINDO7_DEFAULT_ASSETS_DIR, path, fs::copy_options::recursive, ec);
    }
    ~ScratchAssets() {
        std::error_code ec;
        if (!path.empty()) fs::remove_all(path, ec);
    }
};

const std::string& Assets() {
    static ScratchAssets a;
    return a.path;
}

// A layout: built as a screen under a booted game and run for two frames. Faults must come out
// as reports, never as a crash.
bool RunLayout(std::string_view text) {
    const std::string& dir = Assets();
    if (dir.empty()) return false;
    std::ofstream(dir + "/prefab/__fuzz.json", std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    World world(dir);
    GameBoot::RegisterComponents();
    GameBoot::CreateGameDataObject(world);
    if (Object* o = world.Instantiate("prefab/__fuzz")) {
        world.Tick();
        world.Tick();
        o->Destroy();
        world.Tick();
        return true;
    }
    return false;
}

// A master table: the same text as every table the game reads.
void RunTables(std::string_view bytes) {
    const std::string text(bytes);
    std::vector<std::string> errors;
    std::vector<ConsuItemTable> consu;
    std::vector<FixedItemTable> fixed;
    std::vector<SkillData> skills;
    ConsuItemMasterData::ParseConsuItemTable("consu_items.json", text, consu, errors);
    ConsuItemMasterData::ParseFixedItemTable("fixed_items.json", text, fixed, errors);
    SkillMasterData::ParseSkillTable("skills.json", text, skills, errors);
    MasterTableReader("coworkers.json", errors).ParseList(text, "coworkers");
}

// A runner script on a booted game. Long waits are cut short so that one input stays quick: a
// frame count or a wait above a few hundred frames is not run.
void RunScript(std::string_view bytes) {
    World world(SHINDO7_DEFAULT_ASSETS_DIR);
    RunnerOptions options;
    options.scene = "ZN_Novel";
    std::string message;
    if (!BootGameWorld(world, options, message)) return;
    std::ostringstream out;
    ScriptRunner runner(world, out);
    std::istringstream in{std::string(bytes)};
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line) && lineNo < 200) {
        std::vector<std::string> words;
        std::string reason;
        if (!ScriptRunner::Tokenize(line, words, reason) || words.empty()) continue;
        bool slow = false;
        for (const std::string& w : words) {
            if (!w.empty() && w.size() <= 9 &&
                w.find_first_not_of("0123456789") == std::string::npos) {
                slow |= std::stol(w) > 300;
            }
        }
        if (words[0] == "until") slow |= line.find(" max ") == std::string::npos;
        if (slow) continue;
        if (!runner.Execute(line, ++lineNo, reason)) break;
    }
}

// The review address: whatever the server sends, the game opens either that text as it is
// when it is an https address on a review host, or its own other-games address.
bool RunReview(std::string_view bytes) {
    static const bool loaded = [] {
        std::vector<std::string> errors;
        return WebLinks::Load(SHINDO7_DEFAULT_ASSETS_DIR, errors);
    }();
    if (!loaded) return true;
    const std::string body(bytes);
    const std::string got = WebLinks::AcceptReviewAddress(body);
    if (got == WebLinks::OtherGamesUrl()) return true;
    // The scheme's case does not matter ("httPs://" is https too).
    std::string scheme = got.substr(0, 8);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (got != body || scheme != "https://") return false;
    std::string core = got;
    if (core.ends_with("\r\n"))
        core.resize(core.size() - 2);
    else if (core.ends_with("\n"))
        core.resize(core.size() - 1);
    for (const unsigned char c : core) {
        if (c < 0x20 || c == 0x7F || c == ' ') return false;
    }
    return WebLinks::IsOpenable(got);
}

// A scenario sheet through the checker behind --check-scenarios, against every label the game
// asks for: every fault and every unreachable scene it lists is placed in the sheet. False when
// one is not.
bool RunChecker(std::string_view text) {
    static const std::vector<ScenarioLabel> labels = ScenarioChecker::GameLabels("");
    const std::string file = "scenario/main/fuzz.txt";
    VnLibrary lib;
    lib.AddFile(file, text);
    lib.SetLoaded();
    const ScenarioCheckReport r = ScenarioChecker::Check(lib, labels);
    for (const auto* list : {&r.m_errors, &r.m_unreachable}) {
        for (const std::string& e : *list) {
            if (e.rfind(file + ":", 0) != 0) return false;
        }
    }
    return true;
}

}  // namespace

#ifdef SHINDO7_FUZZING
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
#if SHINDO7_FUZZ_TARGET == 1
    RunLayout(text);
#elif SHINDO7_FUZZ_TARGET == 2
    RunTables(text);
#elif SHINDO7_FUZZ_TARGET == 3
    RunScript(text);
#elif SHINDO7_FUZZ_TARGET == 5
    if (!RunChecker(text)) __builtin_trap();
#else
    if (!RunReview(text)) __builtin_trap();
#endif
    return 0;
}
#endif

#ifndef SHINDO7_FUZZING
#include <gtest/gtest.h>

namespace {

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> Files(const std::string& dir, const std::string& ext, size_t limit) {
    std::vector<fs::path> paths;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_regular_file(ec) && it->path().extension() == ext) paths.push_back(it->path());
    }
    std::sort(paths.begin(), paths.end());
    if (paths.size() > limit) paths.resize(limit);
    std::vector<std::string> out;
    for (const auto& p : paths) out.push_back(ReadAll(p));
    return out;
}

// A fixed series of mutations of a seed: cut short, a byte flipped, a byte dropped, a piece
// doubled; the kinds of damage a fuzzer starts from.
std::vector<std::string> Mutations(const std::string& seed, uint32_t n) {
    std::vector<std::string> out{seed};
    uint32_t x = 2463534242u;
    auto next = [&x] {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        return x;
    };
    for (uint32_t i = 0; i < n && !seed.empty(); ++i) {
        std::string m = seed;
        const size_t at = next() % m.size();
        switch (i % 4) {
            case 0:
                m.resize(at);
                break;
            case 1:
                m[at] = static_cast<char>(m[at] ^ (1u << (next() % 8)));
                break;
            case 2:
                m.erase(at, 1);
                break;
            default:
                m.insert(at, m.substr(at, 1 + next() % 16));
                break;
        }
        out.push_back(std::move(m));
    }
    return out;
}

TEST(ParserFuzz, LayoutsAndTheirMutationsBuildOrAreReported) {
    const auto seeds = Files(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/prefab", ".json", 12);
    ASSERT_FALSE(seeds.empty());
    for (const auto& s : seeds) {
        EXPECT_TRUE(RunLayout(s)) << "a layout of the game does not build:\n" << s.substr(0, 200);
        for (const auto& m : Mutations(s, 6)) RunLayout(m);
    }
}

TEST(ParserFuzz, MasterTablesAndTheirMutationsParseOrAreReported) {
    const auto seeds = Files(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/data", ".json", 20);
    ASSERT_GE(seeds.size(), 4u);
    for (const auto& s : seeds) {
        for (const auto& m : Mutations(s, 40)) RunTables(m);
    }
}

// Found by the fuzzer: a number beyond a double's range ("1E9999") is no syntax error to the JSON
// library but a range error, which escaped the readers that caught syntax errors only and ended
// the program. Every reader of a data file reports it as broken JSON instead.
TEST(ParserFuzz, ANumberBeyondRangeIsReportedByEveryReader) {
    const std::string text = R"({"items": [{"id": 1E9999}], "objects": [{"x": 1E9999}]})";
    std::vector<std::string> errors;
    std::vector<ConsuItemTable> consu;
    ConsuItemMasterData::ParseConsuItemTable("consu_items.json", text, consu, errors);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("not valid JSON"), std::string::npos) << errors[0];
    EXPECT_FALSE(RunLayout(text));
    const fs::path file = fs::temp_directory_path() / "shindo7-fuzz-range.json";
    std::ofstream(file) << text;
    try {
        StoryTableReader::ReadFile(file.string());
        ADD_FAILURE() << "read without a word";
    } catch (const StoryTableError& e) {
        EXPECT_NE(std::string(e.what()).find("not valid JSON"), std::string::npos) << e.what();
    }
    fs::remove(file);
}

TEST(ParserFuzz, ScenarioSheetsAndTheirMutationsAreCheckedWithEveryFaultPlaced) {
    const auto seeds = Files(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/scenario", ".txt", 8);
    ASSERT_GE(seeds.size(), 2u);
    for (const auto& s : seeds) {
        for (const auto& m : Mutations(s, 12)) EXPECT_TRUE(RunChecker(m)) << m.substr(0, 200);
    }
}

TEST(ParserFuzz, RunnerScriptsAndTheirMutationsRunOrFail) {
    const auto seeds = Files(std::string(SHINDO7_TEST_FIXTURES) + "/elevator", ".txt", 4);
    ASSERT_FALSE(seeds.empty());
    for (const auto& m : Mutations(seeds.front(), 3)) RunScript(m);
}

TEST(ParserFuzz, OnlyHttpsAddressesOnAReviewHostAreOpened) {
    // The links live in the running game's context.
    World world;
    world.SetContext(std::make_unique<GameContext>());
    std::vector<std::string> errors;
    ASSERT_TRUE(WebLinks::Load(SHINDO7_DEFAULT_ASSETS_DIR, errors));
    ASSERT_FALSE(WebLinks::GetSettings().reviewHosts.empty());
    const std::string host = WebLinks::GetSettings().reviewHosts.front();
    const std::string good = "https://" + host + "/store/apps/details?id=x\n";
    EXPECT_EQ(WebLinks::AcceptReviewAddress(good), good);
    for (const auto& m : Mutations(good, 400)) EXPECT_TRUE(RunReview(m)) << m;
    // Found by the fuzzer: a scheme in mixed case is still https, and is opened as it is.
    EXPECT_TRUE(RunReview("httPs://" + host + "/st:rori"));
    for (const std::string& bad :
         std::vector<std::string>{"http://" + host + "/x", "https://" + host + ".evil.example/x",
                                  "https://evil.example/" + host, "https://" + host + "/x\ny",
                                  "javascript:alert(1)", "https://" + host + "@evil.example/"}) {
        EXPECT_EQ(WebLinks::AcceptReviewAddress(bad), WebLinks::OtherGamesUrl()) << bad;
    }
}

}  // namespace
#endif
