/*
 * Runs the scenario checker on small sheets written in the tests and on the game's own sheets.
 * Check takes a loaded library and a list of group and label pairs, and gives back faults, missing
 * scenes and unreachable scenes, which the tests compare entry by entry. GameLabels builds such a
 * list, and two tests look at that list alone. The last test puts both together, with the game's
 * list against the game's sheets. Faults are matched by sheet and line number, so a line added to
 * a sheet here shifts the expected numbers after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "definitions/NovelDef.h"
#include "novel/ScenarioChecker.h"
#include "platform/vn/VnLibrary.h"

namespace {

bool Has(const std::vector<std::string>& v, const std::string& piece) {
    return std::any_of(v.begin(), v.end(),
                       [&](const std::string& s) { return s.find(piece) != std::string::npos; });
}

TEST(ScenarioChecker, ReportsMissingLabelsAndOnlyThose) {
    VnLibrary lib;
    lib.AddFile("scenario/a.txt", "*オープニング00:0\nはじめ\n*HANYOU\n{HanyouStr00}\n");
    lib.SetLoaded();
    // Two of the three labels have a scene in the sheet, so just the third may be reported. Both
    // scenes of the sheet are asked for, which is why none counts as unreachable.
    const std::vector<ScenarioLabel> labels = {
        {"system", "HANYOU"}, {"opening", "オープニング00:0"}, {"opening", "オープニング01:1"}};
    const ScenarioCheckReport r = ScenarioChecker::Check(lib, labels);
    EXPECT_TRUE(r.m_errors.empty());
    ASSERT_EQ(r.m_missing.size(), 1u);
    EXPECT_EQ(r.m_missing[0].m_label, "オープニング01:1");
    EXPECT_EQ(r.m_missing[0].m_group, "opening");
    EXPECT_TRUE(r.m_unreachable.empty());
}

TEST(ScenarioChecker, MalformedSheetsAndUnreachableScenes) {
    VnLibrary lib;
    lib.AddFile("scenario/a.txt",
                "*a:1\n"
                "@call PlayBMG haikou\n"        // 2: not a command of the game
                "@call CreateBlackMask soon\n"  // 3: not a number
                "@call SetKajiEff maybe\n"      // 4: not on/off
                "@call SetSelectKind 25\n"      // 5: no such question
                "@call DenpaDispOn yes\n"       // 6: takes nothing
                "@call PlayBGM off {Frames}\n"  // 7: a parameter: left to the run
                "@select\n"
                "@option はい\n"  // 9: no answer reported
                "@option いいえ\n"
                "@call SetSelectAnswer 2\n"
                "@endselect\n"
                "@jump どこにもない:9\n"  // 13: no such scene
                "*b:2\n@jump c:3\n"
                "*c:3\nここへは b から\n"
                "*d:4\nだれも来ない\n"
                "*e:5\n@bgmm x\n");  // 21: a parse fault of the sheet
    lib.SetLoaded();
    const ScenarioCheckReport r =
        ScenarioChecker::Check(lib, {{"g", "a:1"}, {"g", "b:2"}, {"g", "e:5"}});
    const auto& e = r.m_errors;
    EXPECT_TRUE(Has(e, "scenario/a.txt:2: unknown command \"PlayBMG\"")) << e.size();
    EXPECT_TRUE(
        Has(e, "scenario/a.txt:3: CreateBlackMask: the first argument must be a decimal number"));
    EXPECT_TRUE(Has(e, "scenario/a.txt:4: SetKajiEff: \"maybe\" is not one of on, off"));
    EXPECT_TRUE(Has(e, "scenario/a.txt:5: SetSelectKind needs a question number from 1 to 19"));
    EXPECT_TRUE(Has(e, "scenario/a.txt:6: DenpaDispOn takes no arguments"));
    EXPECT_FALSE(Has(e, "scenario/a.txt:7:"));
    EXPECT_TRUE(Has(e, "scenario/a.txt:9: this @option never calls SetSelectAnswer"));
    EXPECT_FALSE(Has(e, "scenario/a.txt:10:"));
    EXPECT_TRUE(Has(e, "scenario/a.txt:13: @jump to \"どこにもない:9\""));
    EXPECT_TRUE(Has(e, "scenario/a.txt:21: unknown command \"@bgmm\""));
    EXPECT_EQ(e.size(), 8u);
    EXPECT_TRUE(r.m_missing.empty()) << "a broken scene is a fault, not a missing one";
    // Neither c:3 nor d:4 is in the label list, but the jump in b:2 leads to c:3, which leaves d:4
    // alone.
    EXPECT_EQ(r.m_unreachable, (std::vector<std::string>{"scenario/a.txt:18: d:4"}));
}

TEST(ScenarioChecker, RejectsTheDefaultPlayerNameWrittenIntoASheet) {
    VnLibrary lib;
    lib.AddFile(
        "scenario/a.txt",
        "*a:1\n"
        "【鹿野】吉澤さん、起きてますか。\n"  // 2: the default family name
        "【吉澤　健】はい。\n"                // 3: on the name plate
        "【鹿野】……よし、ざわ……さん……。\n"    // 4: its reading, faltering
        "@set Who 吉澤\n"                     // 5: in a parameter's value
        "@select\n"
        "@option 吉澤です\n"  // 7: in a choice
        "@call SetSelectAnswer 1\n"
        "@endselect\n"
        "【鹿野】{PlayerCallName}さん。……{PlayerCallName}、さん……。\n"  // 10: as it should be
        "【鹿野】よし、がんばろう。ざわざわしますね。\n"                // 11: no name at all
        "【鹿野】吉{PlayerCallName}澤\n");  // 12: a parameter between is not the name
    lib.SetLoaded();
    const ScenarioCheckReport r = ScenarioChecker::Check(lib, {{"g", "a:1"}});
    const auto& e = r.m_errors;
    for (int line : {2, 3, 4, 5, 7}) {
        EXPECT_TRUE(Has(e, "scenario/a.txt:" + std::to_string(line) + ": the default player name"))
            << line;
    }
    for (int line : {10, 11, 12})
        EXPECT_FALSE(Has(e, "scenario/a.txt:" + std::to_string(line) + ":")) << line;
    EXPECT_EQ(e.size(), 5u);
}

TEST(ScenarioChecker, TheGameAsksForTheCatalogueAndTheCharactersConversations) {
    const auto labels = ScenarioChecker::GameLabels("");
    // Group and label must match in the same entry, so a label filed under the wrong group fails.
    auto has = [&](const std::string& group, const std::string& label) {
        return std::any_of(labels.begin(), labels.end(), [&](const ScenarioLabel& l) {
            return l.m_group == group && l.m_label == label;
        });
    };
    EXPECT_TRUE(has("system", "HANYOU"));
    EXPECT_TRUE(has("opening", "エピローグ:116"));
    EXPECT_TRUE(has("tutorial", "チュートリアル28:308"));
    EXPECT_TRUE(
        has("battery", NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::BATTERY_ZERO_COMMENT, 16)));
    EXPECT_TRUE(has("taihuu", "鹿野台風のシナリオ4:50004"));
    EXPECT_TRUE(has("chara_kakogawa", "加古川メインシナリオ:4009"));
    EXPECT_TRUE(has("chara_sister", "妹エンドシナリオ:2602"));
    EXPECT_TRUE(has("chara_shikano", "鹿野鬱シナリオ:5801"));
    // Labels must be unique over the whole list, not just within a group; insert returns false in
    // second for a repeat.
    std::set<std::string> unique;
    for (const auto& l : labels)
        EXPECT_TRUE(unique.insert(l.m_label).second) << "twice: " << l.m_label;
}

TEST(ScenarioChecker, FindsTheLiteralLabelsTheCodeStarts) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("checker_src_" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the scan. The file lies one level down, which makes the scan enter subdirectories.
    std::ofstream(dir / "scenes" / "X.cpp")
        << "void f(ZnNovelMain& m) { m.StartNovel(\"特別な場面:777\"); }\n";
    const auto labels = ScenarioChecker::GameLabels(dir.string());
    fs::remove_all(dir);
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const ScenarioLabel& l) {
        return l.m_group == "literal" && l.m_label == "特別な場面:777";
    }));
}

// The check ./test runs: the sheets of the game are sound, and every group listed as complete
// has all of its scenes.
TEST(ScenarioChecker, TheGamesSheetsPassForTheCompleteGroups) {
    const std::string assets = SHINDO7_DEFAULT_ASSETS_DIR;
    std::set<std::string> groups;
    std::string why;
    // Must stop here on failure: with an empty set, the loop over missing scenes below would pass
    // whatever is absent.
    ASSERT_TRUE(
        ScenarioChecker::ReadGroupList(assets + "/scenario/complete_groups.list", groups, why))
        << why;
    VnLibrary lib;
    lib.LoadDirectory(assets + "/scenario");
    // Expects src beside the assets directory. The path must not end in a slash, since parent_path
    // would then strip just the slash.
    const auto labels =
        ScenarioChecker::GameLabels((std::filesystem::path(assets).parent_path() / "src").string());
    const auto known = ScenarioChecker::GroupNames(labels);
    // A misspelt group in the list would match no missing scene and so never fail; this makes it
    // show.
    for (const auto& g : groups)
        EXPECT_NE(std::find(known.begin(), known.end(), g), known.end()) << "no group " << g;
    const ScenarioCheckReport r = ScenarioChecker::Check(lib, labels);
    // Faults fail the test in any group, while a missing scene does so only in a group listed as
    // complete.
    for (const auto& e : r.m_errors) ADD_FAILURE() << e;
    for (const auto& m : r.m_missing) {
        if (groups.count(m.m_group))
            ADD_FAILURE() << "missing in a complete group: " << m.m_group << ": " << m.m_label;
    }
}

}  // namespace
