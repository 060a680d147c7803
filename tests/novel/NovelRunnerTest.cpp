// The runner drives a scene the way a player would: start it, tap through, tap a choice, wait
// for the novel player to be idle, and read the `novel` dump.
#include <sstream>

#include "NovelTestWorld.h"
#include "runner/ScriptRunner.h"

namespace {

class NovelRunnerTest : public NovelTestWorld {};

TEST_F(NovelRunnerTest, StartTapChooseAndWaitForIdle) {
    GameBoot::Boot(*worldPtr, GameBootOptions{});
    Scenes(
        "*走者テスト:880\n【鹿野】どっち？\n@select\n@option 右\n@call SetSelectAnswer 1\n@option "
        "左\n"
        "@call SetSelectAnswer 2\n@endselect\n【鹿野】わかった。\n");
    Novel();
    std::ostringstream out;
    ScriptRunner runner(*worldPtr, out);
    std::istringstream script(
        "call ZnNovelMain.StartNovel 走者テスト:880\n"
        "frames 1\n"
        "dump novel\n"
        "call ZnNovelMain.Tap\n"
        "frames 1\n"
        "tap GameObjTop/ZnNovelObj/NovelUi/Choices/Choice1\n"
        "frames 1\n"
        "dump novel\n"
        "call ZnNovelMain.Tap\n"
        "until novel-idle max 10\n"
        "call ZnNovelMain.IsBusy\n");
    std::string error;
    ASSERT_TRUE(runner.Run(script, error)) << error << "\n" << out.str();
    std::vector<nlohmann::json> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(nlohmann::json::parse(l));
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_EQ(lines[0]["novel"]["label"], "走者テスト:880");
    EXPECT_EQ(lines[0]["novel"]["speaker"], "鹿野");
    EXPECT_EQ(lines[0]["novel"]["text"], "どっち？");
    EXPECT_EQ(lines[0]["novel"]["line"], "scenario/test.txt:2");
    EXPECT_EQ(lines[1]["novel"]["text"], "わかった。");
    EXPECT_EQ(lines[1]["novel"]["answer"], "SELECT_02");
    EXPECT_EQ(lines[2], false);
}

}  // namespace
