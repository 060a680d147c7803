// The keyboard of the desktop window, from the key events the window receives to what the game
// does in the cabin: Enter, Space and the keypad's Enter go on with the text, Ctrl held skips a
// read scene, Escape opens the others menu from the cabin and closes it again, the arrow keys
// and WASD walk.
#if __has_include(<GLFW/glfw3.h>)
#include "../elevator/ElMainProcWorld.h"
#include "elevator/Player3DInput.h"
#include "novel/NovelDef.h"
#include "platform/backends/desktop/DesktopKeys.h"
#include "settings/SonotaBtnProc.h"

namespace {
using SP = SumahoCanvasProc::STEP;
using JUUJI = Player3DInput::INPUT_JUUJI;

class DesktopKeysTest : public ElMainProcWorld {
  protected:
    void SetUp() override {
        ElMainProcWorld::SetUp();
        AfterFirstCall();
        Restart();
        autoRead = false;
    }
    void Press(int key) {
        ASSERT_TRUE(QueueDesktopKey(W().GetInput(), key, GLFW_PRESS));
        Tick();
    }
    void Release(int key) {
        ASSERT_TRUE(QueueDesktopKey(W().GetInput(), key, GLFW_RELEASE));
        Tick();
    }
    void Stroke(int key) {
        Press(key);
        Release(key);
    }
    ZnNovelMain& Novel() { return *ZnNovelMain::Get(); }
    // A scene of the game's own with several lines, started and shown.
    void StartScene() {
        Novel().StartNovel(NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::TUTORIAL, 5));
        ASSERT_GT(
            TicksUntil([this] { return Engine()->GetState() == VnEngine::STATE::MESSAGE; }, 600),
            0);
    }
    Player3DInput& Walker() { return *W().Find("Player3DInput")->GetComponent<Player3DInput>(); }
};

TEST_F(DesktopKeysTest, EnterSpaceAndKeypadEnterGoOnWithTheText) {
    for (int key : {GLFW_KEY_ENTER, GLFW_KEY_SPACE, GLFW_KEY_KP_ENTER}) {
        StartScene();
        const std::string first = Engine()->GetText();
        Ticks(120);  // left alone, the line stays
        ASSERT_EQ(Engine()->GetText(), first) << key;
        // The first press completes a line being revealed, the next goes on.
        for (int i = 0; i < 3 && Engine()->GetText() == first; ++i) {
            Stroke(key);
            Ticks(2);
        }
        EXPECT_NE(Engine()->GetText(), first) << "key " << key << " did not go on";
        Engine()->Stop();
        Ticks(5);
    }
}

TEST_F(DesktopKeysTest, CtrlHeldSkipsAReadSceneAndLettingGoStops) {
    // Read once to its end with Enter, so the scene counts as read.
    StartScene();
    ASSERT_GT(TicksUntil(
                  [this] {
                      if (Engine()->GetState() == VnEngine::STATE::MESSAGE) {
                          QueueDesktopKey(W().GetInput(), GLFW_KEY_ENTER, GLFW_PRESS);
                          QueueDesktopKey(W().GetInput(), GLFW_KEY_ENTER, GLFW_RELEASE);
                      }
                      return !Novel().IsBusy();
                  },
                  3000),
              0);
    const bool switchBefore = Engine()->GetConfig().m_bSkip;
    StartScene();
    Press(GLFW_KEY_LEFT_CONTROL);
    EXPECT_TRUE(Engine()->IsSkipping());
    // Without a tap the lines go by while the key is held.
    std::vector<std::string> seen{Engine()->GetText()};
    for (int i = 0; i < 200 && Novel().IsBusy(); ++i) {
        Tick();
        if (Engine()->GetText() != seen.back()) seen.push_back(Engine()->GetText());
    }
    EXPECT_GE(seen.size(), 3u) << "the read scene was not skipped";
    Release(GLFW_KEY_LEFT_CONTROL);
    EXPECT_EQ(Engine()->GetConfig().m_bSkip, switchBefore)
        << "letting go keeps the skip switch as it was";
    // Held and let go within a scene: the line in front of the player stays after the release.
    StartScene();
    Press(GLFW_KEY_RIGHT_CONTROL);
    Release(GLFW_KEY_RIGHT_CONTROL);
    const std::string shown = Engine()->GetText();
    Ticks(120);
    EXPECT_EQ(Engine()->GetText(), shown);
    EXPECT_TRUE(Novel().IsBusy());
}

TEST_F(DesktopKeysTest, EscapeOpensTheOthersMenuFromTheCabinAndClosesIt) {
    ASSERT_FALSE(Phone().IsSumahoUp());
    Stroke(GLFW_KEY_ESCAPE);
    ASSERT_GT(TicksUntil([this] { return Phone().m_step == SP::SONOTA_DISP; }, 300), 0)
        << "the menu did not open";
    SonotaBtnProc* menu =
        W().Find("GameMainObj/SumahoUiCanvas/Sonota")->GetComponent<SonotaBtnProc>();
    ASSERT_GT(TicksUntil([menu] { return menu->IsIdle(); }, 300), 0);
    Stroke(GLFW_KEY_ESCAPE);
    EXPECT_GT(TicksUntil([this] { return Phone().m_step == SP::NONE; }, 300), 0)
        << "the menu did not close";
    EXPECT_TRUE(Phone().IsSumahoUp());
    // While a story scene plays, Escape is the scene's: the menu stays shut.
    StartScene();
    Stroke(GLFW_KEY_ESCAPE);
    Ticks(30);
    EXPECT_NE(Phone().m_step, SP::SONOTA_DISP);
}

TEST_F(DesktopKeysTest, ArrowKeysAndWasdWalkWhileHeld) {
    const struct {
        int key;
        JUUJI way;
    } cases[] = {
        {GLFW_KEY_UP, JUUJI::UP},       {GLFW_KEY_W, JUUJI::UP},      {GLFW_KEY_DOWN, JUUJI::DOWN},
        {GLFW_KEY_S, JUUJI::DOWN},      {GLFW_KEY_LEFT, JUUJI::LEFT}, {GLFW_KEY_A, JUUJI::LEFT},
        {GLFW_KEY_RIGHT, JUUJI::RIGHT}, {GLFW_KEY_D, JUUJI::RIGHT},
    };
    for (const auto& c : cases) {
        Press(c.key);
        EXPECT_EQ(Walker().m_juujiStatus, c.way) << "key " << c.key;
        Release(c.key);
        EXPECT_EQ(Walker().m_juujiStatus, JUUJI::NONE) << "key " << c.key;
    }
    // A key that is no game action is left to the window.
    EXPECT_FALSE(QueueDesktopKey(W().GetInput(), GLFW_KEY_Q, GLFW_PRESS));
}

// The first window: portrait, most of the screen's height, never wider than the screen; the
// size asked for when there is no screen to measure.
TEST(DesktopWindowTest, TheDefaultWindowFitsTheScreenItOpensOn) {
    struct Case {
        int areaW, areaH;
        WindowSize want;
    };
    const Case cases[] = {
        {1920, 1040, {497, 884}},  // a landscape desktop above its task bar
        {720, 1280, {612, 1088}},  // a portrait screen
        {800, 3000, {720, 1280}},  // tall and narrow: the width decides
        {0, 0, {450, 800}},        // no monitor reported
    };
    for (const Case& c : cases) {
        const WindowSize got = DefaultWindowSize(c.areaW, c.areaH, {450, 800});
        EXPECT_EQ(got.width, c.want.width) << c.areaW << "x" << c.areaH;
        EXPECT_EQ(got.height, c.want.height) << c.areaW << "x" << c.areaH;
        if (c.areaW > 0) {
            EXPECT_LE(got.width, c.areaW);
            EXPECT_LE(got.height, c.areaH);
            EXPECT_GT(got.height, got.width);
        }
    }
}

// A wheel notch turned towards the player shows what is further down the list, at the cursor.
TEST(DesktopWindowTest, TheWheelGoesToTheEngineAtTheCursor) {
    Input in;
    QueueDesktopWheel(in, {100, 200}, -1.0);
    QueueDesktopWheel(in, {100, 200}, 0.0);  // a sideways turn only: nothing
    QueueDesktopWheel(in, {50, 60}, 2.0);
    in.BeginFrame();
    ASSERT_EQ(in.GetFrameWheels().size(), 2u);
    EXPECT_FLOAT_EQ(in.GetFrameWheels()[0].amount, kWheelStep);
    EXPECT_FLOAT_EQ(in.GetFrameWheels()[0].position.y, 200);
    EXPECT_FLOAT_EQ(in.GetFrameWheels()[1].amount, -2 * kWheelStep);
    in.BeginFrame();
    EXPECT_TRUE(in.GetFrameWheels().empty()) << "a wheel lasts one frame";
}
}  // namespace
#endif
