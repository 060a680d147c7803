/*
 * Checks how scenario sheets become scenes and errors. VnParser::Parse turns one text into scenes,
 * errors and the labels of the scenes it dropped; VnLibrary gathers such results over several
 * sheets and answers lookups by label. Line numbers count from 1 and include blank and comment
 * lines. The tests compare message text, so rewording a message in the parser means changing the
 * expectations here too.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/vn/VnLibrary.h"
#include "platform/vn/VnScript.h"

namespace {

// One faulty sheet with the place and wording of the first error it must give; later errors from
// the same sheet are not checked.
struct FaultCase {
    const char* name;
    // Null stands for the sheet with an overlong line, which the test body builds itself.
    const char* text;
    int32_t line;
    const char* words;  // a piece of the message
};

const FaultCase kFaults[] = {
    {"unknown command", "*a:1\n@bgmm haikou\n", 2, "unknown command \"@bgmm\""},
    {"text before any label", "こんにちは\n*a:1\n", 1, "before the first label"},
    {"if never closed", "*a:1\n\n@if X\n【A】b\n*b:2\n", 3, "@if is never closed"},
    {"select never closed", "*a:1\n@select\n@option x\n", 2, "@select is never closed"},
    {"option outside select", "*a:1\n@option はい\n", 2, "@option without @select"},
    {"option inside if in select",
     "*a:1\n@select\n@option a\n@if X\n@option b\n@endif\n@endselect\n", 5, "inside an @if"},
    {"text between select and option", "*a:1\n@select\nえ？\n@option a\n@endselect\n", 3,
     "only @option"},
    {"select without option", "*a:1\n@select\n@endselect\n", 3, "without any @option"},
    {"elif after else", "*a:1\n@if A\n@else\n@elif B\n@endif\n", 4, "@elif after @else"},
    {"endif without if", "*a:1\n@endif\n", 2, "@endif without @if"},
    {"broken condition", "*a:1\n@if (A && \n@endif\n", 2, "condition"},
    {"wait not a number", "*a:1\n@wait soon\n", 2, "@wait must be a number of frames"},
    {"wait too long", "*a:1\n@wait 999999\n", 2, "from 0 to 36000"},
    {"negative fade", "*a:1\n@bgm off -5\n", 2, "the fade must be"},
    {"call with three arguments", "*a:1\n@call PlayBGM off 30 40\n", 2, "at most two arguments"},
    {"call without a name", "*a:1\n@call\n", 2, "needs the name of a command"},
    {"unknown slot", "*a:1\n@chara middle shikano\n", 2, "slot \"middle\""},
    {"unknown effect", "*a:1\n@effect explode\n", 2, "unknown effect"},
    {"unclosed brace", "*a:1\n【A】{PlayerName さん\n", 2, "\"{\" without \"}\""},
    {"bad parameter name", "*a:1\nこんにちは{お名前}\n", 2, "not a parameter name"},
    {"speaker not closed", "*a:1\n【鹿野 こんにちは\n", 2, "not closed with 】"},
    {"unclosed quote", "*a:1\n@call SetSelectAnswer \"1\n", 2, "not closed"},
    {"empty label", "*\n", 1, "needs a label"},
    {"label twice in a file", "*a:1\nx\n*a:1\ny\n", 3, "used twice"},
    {"not UTF-8", "*a:1\n\x82\xa0\x82\xa2\n", 2, "not valid UTF-8"},
    {"line too long", nullptr, 2, "longer than"},
};

class VnParserFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(VnParserFaults, NamesFileAndLine) {
    const FaultCase& c = GetParam();
    const std::string text =
        c.text ? std::string(c.text) : "*a:1\n" + std::string(20000, 'x') + "\n";
    const VnParseResult r = VnParser::Parse("scenario/test.txt", text);
    ASSERT_FALSE(r.m_errors.empty()) << c.name;
    const VnError& e = r.m_errors.front();
    EXPECT_EQ(e.loc.file, "scenario/test.txt");
    EXPECT_EQ(e.loc.line, c.line) << e.ToString();
    EXPECT_NE(e.message.find(c.words), std::string::npos) << e.ToString();
    // With position 0, rfind can match only at the very start, so this is a prefix test for text
    // such as "scenario/test.txt:2: ".
    EXPECT_EQ(e.ToString().rfind("scenario/test.txt:" + std::to_string(c.line) + ": ", 0), 0u);
}

// gtest allows only letters, digits and underscores in these names, so "if never closed" becomes
// "if_never_closed". Row names must stay distinct after this change.
INSTANTIATE_TEST_SUITE_P(All, VnParserFaults, ::testing::ValuesIn(kFaults), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n) {
        // The cast is needed because isalnum is undefined for negative char values other than EOF.
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
    }
    return n;
});

// One error drops its whole scene, even the correct line after @wait, and parsing takes up again
// at the next label. The dropped label is kept, so a broken scene can be told from one that was
// never written.
TEST(VnParser, BrokenSceneIsLeftOutAndTheOthersStay) {
    const VnParseResult r = VnParser::Parse("f.txt",
                                            "*good:1\n【A】はい\n"
                                            "*bad:2\n@wait later\n【A】いいえ\n"
                                            "*also_good:3\nふう\n");
    ASSERT_EQ(r.m_scenes.size(), 2u);
    EXPECT_EQ(r.m_scenes[0].m_label, "good:1");
    EXPECT_EQ(r.m_scenes[1].m_label, "also_good:3");
    ASSERT_EQ(r.m_brokenLabels.size(), 1u);
    EXPECT_EQ(r.m_brokenLabels[0], "bad:2");
}

// The byte order mark, the carriage return and the spaces before the speaker are dropped. One star
// is taken from "**", so the label keeps the second. A backslash at the end of a line joins the
// next line to the message with a line break between them.
TEST(VnParser, LinesOfAScene) {
    const VnParseResult r = VnParser::Parse("f.txt",
                                            "\xEF\xBB\xBF# comment\n"
                                            "**台風来た00:58\r\n"
                                            "  【{PlayerName}】一行目\\\n"
                                            "二行目\n"
                                            "\\#ではない\n"
                                            "@call PlayBGM off \"\"\n"
                                            "@set Greeting \"やあ {PlayerName}\"\n");
    ASSERT_TRUE(r.m_errors.empty()) << r.m_errors[0].ToString();
    ASSERT_EQ(r.m_scenes.size(), 1u);
    const VnScene& s = r.m_scenes[0];
    EXPECT_EQ(s.m_label, "*台風来た00:58");
    EXPECT_EQ(s.m_loc.line, 2);
    ASSERT_GE(s.m_ops.size(), 4u);
    const VnOp& m = s.m_ops[0];
    EXPECT_EQ(m.m_kind, VnOp::KIND::MESSAGE);
    EXPECT_EQ(m.m_line, 3);
    ASSERT_EQ(m.m_speaker.size(), 1u);
    EXPECT_TRUE(m.m_speaker[0].m_isParam);
    EXPECT_EQ(m.m_speaker[0].m_text, "PlayerName");
    ASSERT_EQ(m.m_text.size(), 1u);
    EXPECT_EQ(m.m_text[0].m_text, "一行目\n二行目");
    // The backslash makes # plain text; without it the line would be a comment.
    EXPECT_EQ(s.m_ops[1].m_text[0].m_text, "#ではない");
    const VnOp& call = s.m_ops[2];
    EXPECT_EQ(call.m_kind, VnOp::KIND::CALL);
    EXPECT_EQ(call.m_name, "PlayBGM");
    // The quoted empty string counts as an argument of its own, hence two.
    ASSERT_EQ(call.m_args.size(), 2u);
    EXPECT_TRUE(call.m_args[1].empty());
    EXPECT_EQ(s.m_ops[3].m_kind, VnOp::KIND::SET);
    ASSERT_EQ(s.m_ops[3].m_args.size(), 1u);
    EXPECT_EQ(s.m_ops[3].m_args[0].size(), 2u);
}

TEST(VnParser, OptionsKnowTheirOwnLines) {
    const VnParseResult r = VnParser::Parse(
        "f.txt",
        "*a:1\n@select\n@option はい\n@call SetSelectAnswer 1\n"
        "@option いいえ\n@if X\n@call SetSelectAnswer 2\n@endif\n@endselect\nおわり\n");
    ASSERT_TRUE(r.m_errors.empty()) << r.m_errors[0].ToString();
    const auto& ops = r.m_scenes[0].m_ops;
    ASSERT_EQ(ops[0].m_kind, VnOp::KIND::SELECT);
    ASSERT_EQ(ops[0].m_options.size(), 2u);
    for (const auto& o : ops[0].m_options) {
        bool calls = false;
        // m_target and m_end bound a half-open range of indexes into m_ops. The second option's
        // @call sits inside an @if, so a CALL anywhere in the range is accepted, not just at its
        // first index.
        for (int32_t i = o.m_target; i < o.m_end; ++i) {
            calls |= ops[static_cast<size_t>(i)].m_kind == VnOp::KIND::CALL;
        }
        EXPECT_TRUE(calls) << "option at line " << o.m_line;
    }
    // The last option's m_end is the index of the first op after the select, here the closing
    // message.
    EXPECT_EQ(r.m_scenes[0].m_ops[static_cast<size_t>(ops[0].m_options[1].m_end)].m_kind,
              VnOp::KIND::MESSAGE);
}

TEST(VnLibrary, DuplicateLabelAcrossFilesNamesBothPlaces) {
    VnLibrary lib;
    lib.AddFile("scenario/a.txt", "*同じ:1\nはい\n");
    lib.AddFile("scenario/b.txt", "\n*同じ:1\nいいえ\n");
    ASSERT_EQ(lib.GetErrors().size(), 1u);
    EXPECT_EQ(lib.GetErrors()[0].ToString(),
              "scenario/b.txt:2: the label \"同じ:1\" is already used at scenario/a.txt:1");
    EXPECT_EQ(lib.Find("同じ:1")->m_loc.file, "scenario/a.txt");
}

TEST(VnLibrary, LoadsEveryTextFileOfAFolderByName) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("vnlib_" + std::to_string(::getpid()));
    fs::create_directories(dir / "sub");
    // The streams are temporaries that close at the end of their statements, so the files are
    // complete before LoadDirectory reads them.
    std::ofstream(dir / "b.txt") << "*b:2\nB\n";
    std::ofstream(dir / "sub" / "a.txt") << "*a:1\nA\n@wat\n";
    std::ofstream(dir / "notes.md") << "*ignored:3\n";
    VnLibrary lib;
    // The unknown command in sub/a.txt does not make the load fail; it breaks that one scene.
    EXPECT_TRUE(lib.LoadDirectory(dir.string()));
    fs::remove_all(dir);
    EXPECT_TRUE(lib.IsLoaded());
    EXPECT_TRUE(lib.Has("b:2"));
    EXPECT_FALSE(lib.Has("a:1"));
    EXPECT_TRUE(lib.IsBroken("a:1"));
    EXPECT_FALSE(lib.Has("ignored:3"));
    ASSERT_EQ(lib.GetErrors().size(), 1u);
    // The reported path is scenario/ plus the path inside the folder, not the temporary path on
    // disk.
    EXPECT_EQ(lib.GetErrors()[0].ToString(), "scenario/sub/a.txt:3: unknown command \"@wat\"");
}

// A failed load still counts as loaded, with the failure kept as an error, so a wait on IsLoaded
// would end.
TEST(VnLibrary, MissingFolderIsReportedNotFatal) {
    VnLibrary lib;
    EXPECT_FALSE(lib.LoadDirectory("/nonexistent/scenario"));
    EXPECT_TRUE(lib.IsLoaded());
    ASSERT_EQ(lib.GetErrors().size(), 1u);
}

TEST(VnLibrary, TheGamesOwnSheetsParseCleanly) {
    VnLibrary lib;
    // The result is not tested: a missing folder leaves an error, which the loop below turns into
    // a failure.
    lib.LoadDirectory(std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/scenario");
    for (const auto& e : lib.GetErrors()) ADD_FAILURE() << e.ToString();
    EXPECT_TRUE(lib.Has("HANYOU"));
}

}  // namespace
