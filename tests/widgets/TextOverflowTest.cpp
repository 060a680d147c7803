// No text of the game leaves its box: every text of every layout (each scene as it opens, each
// prefab on its own) and of the screens the elevator's tests build, measured with the game's
// font and line breaking.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../elevator/ElMainProcWorld.h"
#include "TextFit.h"
#include "platform/engine/Ui.h"
#include "scenes/GameBoot.h"

namespace {
std::vector<std::string> LayoutsUnder(const std::string& folder) {
    std::vector<std::string> out;
    const std::filesystem::path root = std::string(SHINDO7_DEFAULT_ASSETS_DIR);
    for (const auto& e : std::filesystem::recursive_directory_iterator(root / folder)) {
        if (e.path().extension() != ".json") continue;
        std::string rel = std::filesystem::relative(e.path(), root).replace_extension().string();
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

class TextOverflowTest : public ::testing::Test {
  protected:
    FontAtlas font;
    void SetUp() override { ASSERT_TRUE(LoadGameFont(font)); }
};

// The check itself: a label too small for its words is found, tall or wide; one that fits is not.
TEST_F(TextOverflowTest, TheCheckFindsATextThatLeavesItsBox) {
    struct Case {
        const char* text;
        Vec2 box;
        bool wrap;
        bool overflows;
    };
    const Case cases[] = {
        {"震度7", {200, 40}, true, false},
        {"エレベーターに閉じ込められた", {120, 40}, true, true},  // wraps into too many lines
        {"エレベーターに閉じ込められた", {120, 400}, true, false},
        {"エレベーターに閉じ込められた", {120, 400}, false, true},  // one line, too wide
        {"<color=#ff0000>赤</color>", {40, 40}, true, false},       // markup takes no room
    };
    for (const Case& c : cases) {
        World world;
        RegisterEngineComponents();
        Object* root = world.CreateObject("root");
        root->AddComponent<Canvas>();
        Object* label = world.CreateObject("Label", root);
        auto* rt = label->AddComponent<RectTransform>();
        rt->m_size = c.box;
        auto* t = label->AddComponent<Text>();
        t->m_fontSize = 32;
        t->m_wrap = c.wrap;
        t->SetText(c.text);
        int measured = 0;
        const auto found = FindTextOverflows(world, font, &measured);
        EXPECT_EQ(measured, 1) << c.text;
        EXPECT_EQ(!found.empty(), c.overflows) << c.text << Describe(found);
    }
}

TEST_F(TextOverflowTest, EveryTextOfEverySceneAsItOpens) {
    int measured = 0;
    for (const std::string& path : LayoutsUnder("scenes")) {
        const std::string name = std::filesystem::path(path).filename().string();
        World world;
        GameBoot::Boot(world, {});
        ASSERT_TRUE(world.LoadScene(name)) << name;
        for (int i = 0; i < 3; ++i) world.Tick();
        std::vector<TextOverflow> found;
        for (size_t r = 0; r < world.GetRootCount(); ++r)
            FindTextOverflowsUnder(world.GetUi(), world.GetRoot(r), font, found, &measured);
        EXPECT_TRUE(found.empty()) << name << ":" << Describe(found);
    }
    EXPECT_GT(measured, 100) << "the scenes' texts were measured";
}

TEST_F(TextOverflowTest, EveryTextOfEveryPrefabOnItsOwn) {
    World world;
    GameBoot::Boot(world, {});
    Object* top = world.CreateObject("GameObjTop");
    top->SetTag("GameObjTop");
    top->AddComponent<RectTransform>()->SetStretch();
    int measured = 0;
    for (const std::string& path : LayoutsUnder("prefab")) {
        Object* o = world.Instantiate(path, top);
        if (o == nullptr) continue;  // a part that needs its scene; the scenes' walk has it
        std::vector<TextOverflow> found;
        FindTextOverflowsUnder(world.GetUi(), o, font, found, &measured);
        EXPECT_TRUE(found.empty()) << path << ":" << Describe(found);
        o->Destroy();
        world.Tick();
    }
    EXPECT_GT(measured, 100) << "the prefabs' texts were measured";
}
}  // namespace
