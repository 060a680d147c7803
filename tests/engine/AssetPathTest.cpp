// Resource names come from data (layouts, scenario lines, tables); none may reach a file outside
// the assets folder, by its spelling or through a symbolic link.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../save/SaveTestSupport.h"
#include "novel/ScenarioChecker.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/AssetPath.h"
#include "platform/engine/Layout.h"
#include "platform/vn/VnLibrary.h"

namespace {

namespace fs = std::filesystem;

// This check looks at the spelling alone and needs no files. Parts between slashes may not be
// empty, "." or "..", which also rules out a leading, trailing or doubled slash, and backslashes
// are refused. "images/.." is refused although it would only lead back to the folder itself.
TEST(AssetPath, OnlyPlainRelativePartsAreSafe) {
    const struct {
        const char* path;
        bool safe;
    } cases[] = {
        {"images/novel/bg_office", true},
        {"prefab/PopUpWindow.json", true},
        {"a", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"images/novel/../../../x", false},
        {"images/..", false},
        {"images/./x", false},
        {"images//x", false},
        {"images/", false},
        {"images\\..\\x", false},
        {"..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(AssetPath::IsSafe(c.path), c.safe) << c.path;
    // The length is given because a plain literal would end at the zero byte and leave "images/a",
    // which is accepted. With all 10 bytes the zero and the "b" after it are part of the name.
    EXPECT_FALSE(AssetPath::IsSafe(std::string("images/a\0b", 10)));
}

// An assets folder with one real file, a link to it inside and a link to a file outside.
struct LinkedAssets : ::testing::Test {
    savetest::TempDir dir;
    std::string assets, outside;
    void SetUp() override {
        assets = dir.File("assets");
        fs::create_directories(assets + "/images");
        fs::create_directories(assets + "/prefab");
        outside = dir.File("outside.png");
        savetest::WriteText(outside, "secret");
        savetest::WriteText(assets + "/images/real.png", "png");
        savetest::WriteText(assets + "/prefab/Ok.json", R"({"name":"Ok"})");
        savetest::WriteText(dir.File("Out.json"), R"({"name":"Out"})");
        // This link and its target are both in the folder, so it has to keep working: links as
        // such are not forbidden, only those that lead out.
        fs::create_symlink(assets + "/images/real.png", assets + "/images/inside.png");
        fs::create_symlink(outside, assets + "/images/escape.png");
        fs::create_symlink(dir.File("Out.json"), assets + "/prefab/Escape.json");
        // The link points at the folder that holds the assets folder, so "images/up/outside.png"
        // reaches the outside file with no ".." in its spelling. Only following the links can
        // reveal it.
        fs::create_directory_symlink(dir.Path(), assets + "/images/up");
    }
};

TEST_F(LinkedAssets, ResolveKeepsEveryPathInsideTheFolder) {
    std::string why;
    EXPECT_EQ(AssetPath::Resolve(assets, "images/real.png"), assets + "/images/real.png");
    // The answer is the path as asked for, not the file the link points to.
    EXPECT_EQ(AssetPath::Resolve(assets, "images/inside.png"), assets + "/images/inside.png");
    EXPECT_EQ(AssetPath::Resolve(assets, "images/missing.png"), assets + "/images/missing.png")
        << "a missing file is the caller's to report";
    // An empty result means refusal, and the optional second argument receives the reason. The two
    // reasons differ: one for a link that leads out, one for a spelling that is refused outright.
    EXPECT_EQ(AssetPath::Resolve(assets, "images/escape.png", &why), "");
    EXPECT_NE(why.find("leads out of the assets folder"), std::string::npos) << why;
    EXPECT_EQ(AssetPath::Resolve(assets, "images/up/outside.png"), "");
    EXPECT_EQ(AssetPath::Resolve(assets, "../outside.png", &why), "");
    EXPECT_NE(why.find("not a path inside the assets folder"), std::string::npos) << why;
    EXPECT_EQ(AssetPath::Resolve(assets, outside), "");
}

TEST_F(LinkedAssets, LayoutsSpritesAndSoundsRefuseEscapingPaths) {
    Resources res(assets);
    EXPECT_TRUE(res.Exists("images/real.png"));
    EXPECT_TRUE(res.Exists("images/inside.png"));
    // The link's target does exist, so the answer is false because of where it lies and not
    // because a file is missing.
    EXPECT_FALSE(res.Exists("images/escape.png"));
    EXPECT_FALSE(res.Exists("../outside.png"));
    EXPECT_FALSE(res.Exists(outside));
    EXPECT_EQ(res.FullPath("images/escape.png"), "");

    // Layouts are named without ".json", and the "name" value tells which file was really read.
    EXPECT_EQ(res.LoadLayout("prefab/Ok").value("name", ""), "Ok");
    // Each of these names would reach an existing file, Out.json beside the assets folder, so a
    // missing file cannot be the reason for the error.
    for (const char* bad : {"prefab/Escape", "../Out", "prefab/../../Out"}) {
        // The exception is caught by hand because its message is checked as well; a load that
        // returns normally is turned into a failure by ADD_FAILURE.
        try {
            res.LoadLayout(bad);
            ADD_FAILURE() << bad << " was loaded";
        } catch (const LayoutError& e) {
            EXPECT_NE(std::string(e.what()).find("not a resource path"), std::string::npos)
                << e.what();
        }
    }

    // Sounds: a clip linked in from outside is treated as missing, like a name that climbs out.
    fs::create_directories(assets + "/audio/se");
    // A shipped clip is used for both copies, so the sound outside is as playable as the one
    // inside and differs only in where it lies.
    const std::string real = std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/audio/se/call_kengai.wav";
    fs::copy_file(real, assets + "/audio/se/mine.wav");
    fs::copy_file(real, dir.File("loud.wav"));
    fs::create_symlink(dir.File("loud.wav"), assets + "/audio/se/loud.wav");
    NullAudioBackend audio([] { return int64_t{0}; }, [&] { return assets; });
    EXPECT_EQ(audio.LoadClip("audio/se/mine")->file, assets + "/audio/se/mine.wav");
    // A refused clip still comes back as an object, with an empty file name to mark it as having
    // no sound.
    EXPECT_EQ(audio.LoadClip("audio/se/loud")->file, "");
    EXPECT_EQ(audio.LoadClip("../loud")->file, "");
}

TEST_F(LinkedAssets, ScenarioSheetsLinkedFromOutsideAreNotRead) {
    fs::create_directories(assets + "/scenario");
    savetest::WriteText(assets + "/scenario/ok.txt", "*ok:1\nはい\n");
    savetest::WriteText(dir.File("evil.txt"), "*evil:2\nいいえ\n");
    fs::create_symlink(dir.File("evil.txt"), assets + "/scenario/evil.txt");
    VnLibrary lib;
    // One refused sheet does not stop the directory from loading: the good sheet's label is there,
    // the linked one's is not, and the refusal is recorded as a single error that names the sheet.
    lib.LoadDirectory(assets + "/scenario", "scenario/");
    EXPECT_TRUE(lib.Has("ok:1"));
    EXPECT_FALSE(lib.Has("evil:2"));
    ASSERT_EQ(lib.GetErrors().size(), 1u);
    EXPECT_NE(lib.GetErrors()[0].ToString().find("scenario/evil.txt"), std::string::npos)
        << lib.GetErrors()[0].ToString();
}

TEST(ScenarioCheckerPaths, ReportsPicturesAndSoundsThatLeaveTheAssets) {
    VnLibrary lib;
    lib.AddFile("scenario/a.txt",
                "*a:1\n"
                "@bg ../../../../etc/x\n"  // 2
                "@chara left /tmp/face\n"  // 3
                "@se ../se/boom\n"         // 4
                "@bg office_night\n"       // 5: fine
                "@bg off\n"                // 6: fine
                "@bgm {Music}\n"           // 7: a parameter, checked where it is used
                "@voice ../{Who}\n"        // 8: climbs out whatever the parameter holds
                "はい\n");
    lib.SetLoaded();
    const ScenarioCheckReport r = ScenarioChecker::Check(lib, {{"g", "a:1"}});
    std::vector<std::string> lines;
    // This keeps only the file and line of each message. "scenario/a.txt" has 14 characters, so
    // the search from 15 starts at the line number, and "scenario/a.txt:2: ..." is cut at 16 to
    // "scenario/a.txt:2".
    for (const auto& e : r.m_errors) lines.push_back(e.substr(0, e.find(": ", 15)));
    EXPECT_EQ(lines, (std::vector<std::string>{"scenario/a.txt:2", "scenario/a.txt:3",
                                               "scenario/a.txt:4", "scenario/a.txt:8"}))
        << ::testing::PrintToString(r.m_errors);
    ASSERT_FALSE(r.m_errors.empty());
    // The message quotes the name as it is written in the sheet, so the line's writer can find it.
    EXPECT_NE(r.m_errors[0].find("@bg names \"../../../../etc/x\""), std::string::npos)
        << r.m_errors[0];
}

}  // namespace
