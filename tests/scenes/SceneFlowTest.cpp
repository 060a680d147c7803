// The scene loader and the day card on a headless world: frame-exact timings of a change of
// scene and of the card, the music fade, the stage record, the loading overlay's rule, a stage
// whose scene is not in the build, and the card's day.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../widgets/WidgetTestWorld.h"
#include "data/GameData.h"
#include "data/SaveManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ui.h"
#include "scenes/CommonSceneLoader.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonDaysTitleCanvas.h"
#include "widgets/CommonImgAlphaDisp.h"

namespace {
using SCENE = CommonSceneLoader::SCENE;
using LS = CommonSceneLoader::STEP;

// The first step of a scene's driver, as every scene has one: nothing starts until the loader
// has gone. Counts its frames until then.
class FirstStepDriver : public Component {
    SHINDO7_COMPONENT(FirstStepDriver)
  public:
    int m_nWaitFrames = 0;
    bool m_isStarted = false;

  protected:
    void Update() override {
        if (m_isStarted) return;
        ++m_nWaitFrames;
        m_isStarted = Util::IsSceneChangeEnd();
    }
};

class SceneFlowTest : public WidgetTestWorld {
  protected:
    void SetUp() override {
        WidgetTestWorld::SetUp();
        audio->SetClipLength("audio/bgm/loop5", 5.0);
        // Stand-ins for the stages: a top object with a driver that waits for the loader.
        for (const char* name : {"title", "office", "player_input", "ZN_Novel", "Result"}) {
            world().RegisterScene(name, [](World& w) {
                Object* o = w.CreateObject("GameObjTop");
                o->SetTag("GameObjTop");
                o->AddComponent<RectTransform>()->SetStretch();
                o->AddComponent<FirstStepDriver>();
            });
        }
    }
    // Starts a stage directly, as the runner does, and lets its driver start.
    void StartIn(const char* scene) {
        ASSERT_TRUE(world().LoadScene(scene));
        Frames(1);
        ASSERT_TRUE(Driver()->m_isStarted) << "no loader: the first frame starts the scene";
    }
    FirstStepDriver* Driver() {
        Object* o = world().FindWithTag("GameObjTop");
        return o ? o->GetComponent<FirstStepDriver>() : nullptr;
    }
    CommonSceneLoader* Loader() {
        Object* o = world().FindWithTag(CommonSceneLoader::TAG);
        return o ? o->GetComponent<CommonSceneLoader>() : nullptr;
    }
    GameData& Game() { return *Util::GetGameData(); }
    bool BgmPlaying() {
        return SoundManager::Get()->GetAudioSouce(SoundManager::SOUCE_TYPE::BGM)->IsPlaying();
    }
};

TEST_F(SceneFlowTest, ATransitionDarkensHoldsLoadsAndFadesInOnExactFrames) {
    StartIn("title");
    CommonSceneLoader* l = Util::CreateSceneLoader(SCENE::OFFICE, false);
    ASSERT_NE(l, nullptr);
    Object& o = l->GetObject();
    EXPECT_EQ(o.GetName(), "CommonSceneLoader");
    EXPECT_EQ(o.GetParent(), nullptr) << "at the root, so it can outlive the scene";
    EXPECT_TRUE(o.IsPersistent());
    EXPECT_EQ(Loader(), l);
    EXPECT_TRUE(l->IsBusy());

    // 50 frames of darkening, the frame that finds it black, the hold of 10 + 1 frames, the
    // frame that sees the mask idle and the frame that loads: the scene is there after 64.
    Frames(50);
    EXPECT_GE(l->m_blackMask->m_nowAlpha, 255.0f) << "black after 50 frames";
    Frames(13);
    EXPECT_EQ(world().GetSceneName(), "title");
    EXPECT_EQ(l->m_step, LS::SCENE_CHANGE);
    Frames(1);
    ASSERT_EQ(world().GetSceneName(), "office");
    ASSERT_EQ(Loader(), l) << "the loader survives its own load";
    EXPECT_EQ(l->m_step, LS::IDLE);
    EXPECT_FLOAT_EQ(l->m_blackMask->m_BlackImg->m_color.a, 1.0f);

    // The new driver's first frame tells the loader to go; 50 frames of fading in, the frame
    // that finds it clear and the frame the loader reports done: the driver starts on its 53rd.
    ASSERT_GT(TicksUntil([&] { return Driver()->m_isStarted; }), 0);
    EXPECT_EQ(Driver()->m_nWaitFrames, 53);
    EXPECT_EQ(Loader(), nullptr) << "removed by the driver that saw it done";
    Frames(1);
    EXPECT_EQ(world().FindWithTag(CommonSceneLoader::TAG), nullptr);
}

TEST_F(SceneFlowTest, TheMusicFadesOverSixtyFramesOnlyWhenAsked) {
    for (const bool fade : {true, false}) {
        SCOPED_TRACE(fade ? "with the fade" : "without it");
        StartIn("player_input");
        SoundManager::Get()->PlayBGM("loop5");
        SoundManager::Get()->LoopBGM(true);
        Util::CreateSceneLoader(SCENE::OFFICE, fade);
        Frames(59);
        EXPECT_TRUE(BgmPlaying());
        Frames(1);
        EXPECT_EQ(BgmPlaying(), !fade);
        // Still behind the black: the music is the only thing that has changed.
        EXPECT_EQ(world().GetSceneName(), "player_input");
        ASSERT_GT(TicksUntil([&] { return Loader() == nullptr; }), 0);
        EXPECT_EQ(world().GetSceneName(), "office");
        EXPECT_EQ(BgmPlaying(), !fade) << "the room's music goes on into the office";
        SoundManager::Get()->StopBGM();
    }
}

TEST_F(SceneFlowTest, TheStageIsRecordedWhenItsSceneLoadsBeforeAnythingIsSaved) {
    StartIn("title");
    Game().SaveNowScene(SCENE::TITLE);
    CommonSceneLoader* l = Util::CreateSceneLoader(SCENE::ELEVATOR, true);
    ASSERT_TRUE(TicksUntil([&] { return l->m_step == LS::SCENE_CHANGE; }) > 0);
    EXPECT_EQ(Game().LoadNowScene(), SCENE::TITLE) << "nothing is recorded while darkening";
    Frames(1);
    EXPECT_EQ(world().GetSceneName(), "ZN_Novel");
    EXPECT_EQ(Game().LoadNowScene(), SCENE::ELEVATOR);
    GameData saved;
    saved.Load(
        SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_EQ(saved.LoadNowScene(), SCENE::TITLE) << "the loader records, it does not save";
}

struct OverlayCase {
    const char* from;
    SCENE to;
    GameData::PLAY_STATUS status;
    bool shown;
};

TEST_F(SceneFlowTest, TheLoadingOverlayShowsOnlyOnTheLongLoadsOfTheElevator) {
    using PS = GameData::PLAY_STATUS;
    const OverlayCase cases[] = {
        {"title", SCENE::ELEVATOR, PS::AFTER_QWAKE, true},    // continuing a run saved in it
        {"office", SCENE::ELEVATOR, PS::BEFORE_QWAKE, true},  // the first entry of a run
        {"office", SCENE::ELEVATOR, PS::YUME_NO_NAKA, false},
        {"Result", SCENE::ELEVATOR, PS::AFTER_QWAKE, false},  // continuing after a death
        {"title", SCENE::OFFICE, PS::BEFORE_QWAKE, false},
        {"office", SCENE::TITLE, PS::BEFORE_QWAKE, false},
        {"player_input", SCENE::OFFICE, PS::BEFORE_QWAKE, false},
    };
    for (const OverlayCase& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + std::string(EnumToName(c.to)) + ", " +
                     std::string(EnumToName(c.status)));
        StartIn(c.from);
        Game().SetPlayStatus(c.status);
        CommonSceneLoader* l = Util::CreateSceneLoader(c.to, true);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->m_isDispLoadingCanvas, c.shown);
        EXPECT_FALSE(l->m_LoadingCanvas->IsActiveSelf()) << "hidden while darkening";
        ASSERT_GT(TicksUntil([&] { return l->m_step == LS::IDLE; }), 0);
        EXPECT_EQ(l->m_LoadingCanvas->IsActiveSelf(), c.shown);
        // The new scene's driver sends it away: the overlay goes with the fade-in.
        Frames(2);
        EXPECT_EQ(l->m_step, LS::HIDE_START);
        EXPECT_FALSE(l->m_LoadingCanvas->IsActiveSelf());
        EXPECT_FALSE(l->m_isDispLoadingCanvas);
        ASSERT_GT(TicksUntil([&] { return Loader() == nullptr; }), 0);
    }
}

TEST_F(SceneFlowTest, AStageNotInThisBuildStaysBlackAndBusyWithItsRecordAndSaysSoOnce) {
    StartIn("title");
    // A build without the ending's scene: the game's prefabs and pictures, no scene layouts.
    const std::filesystem::path assets = world().GetResources().GetAssetsDir();
    const std::filesystem::path trimmed = std::filesystem::temp_directory_path() /
                                          ("shindo7-no-scenes-" + std::to_string(::getpid()));
    std::filesystem::remove_all(trimmed);
    std::filesystem::create_directories(trimmed);
    for (const char* part : {"prefab", "images"}) {
        // Copied, not linked: a link out of the assets folder is refused like any escaping path.
        std::filesystem::copy(assets / part, trimmed / part,
                              std::filesystem::copy_options::recursive);
    }
    world().GetResources().SetAssetsDir(trimmed.string());
    ASSERT_FALSE(world().HasScene("ending_novel"));
    CommonSceneLoader* l = Util::CreateSceneLoader(SCENE::ENDING, true);
    Frames(400);
    // A driver still polling behind it must not bring the old scene back into view.
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Util::IsSceneChangeEnd());
        Frames(1);
    }
    EXPECT_EQ(world().GetSceneName(), "title");
    EXPECT_EQ(Game().LoadNowScene(), SCENE::ENDING) << "continue reopens the stage reached";
    ASSERT_EQ(Loader(), l);
    EXPECT_TRUE(l->IsBusy());
    EXPECT_TRUE(l->m_isSceneMissing);
    EXPECT_FLOAT_EQ(l->m_blackMask->m_BlackImg->m_color.a, 1.0f);
    EXPECT_FALSE(l->m_LoadingCanvas->IsActiveSelf());
    const std::string said = "\"ending_novel\" is not in this build";
    const auto& notices = world().GetNotices();
    EXPECT_EQ(
        std::count_if(notices.begin(), notices.end(),
                      [&](const std::string& n) { return n.find(said) != std::string::npos; }),
        1)
        << "reported once";
    std::filesystem::remove_all(trimmed);
}

TEST_F(SceneFlowTest, AStageNumberOutsideTheTableLoadsAndRecordsTheTitle) {
    StartIn("office");
    Game().SaveNowScene(SCENE::OFFICE);
    Util::CreateSceneLoader(static_cast<SCENE>(9), false);
    ASSERT_GT(TicksUntil([&] { return world().GetSceneName() == "title"; }), 0);
    EXPECT_EQ(Game().LoadNowScene(), SCENE::TITLE);
}

// ---- the day card

class DaysTitleCanvasTest : public WidgetTestWorld {
  protected:
    CommonDaysTitleCanvas* Create() {
        Object* o = Util::CreateWidgetObject(CommonDaysTitleCanvas::RESOURCE,
                                             CommonDaysTitleCanvas::OBJECT_NAME, true);
        return o ? o->GetComponent<CommonDaysTitleCanvas>() : nullptr;
    }
    static float Alpha(const CommonImgAlphaDisp* f) {
        const Graphic* g = f->m_img ? static_cast<const Graphic*>(f->m_img) : f->m_text;
        return g->m_color.a;
    }
};

TEST_F(DaysTitleCanvasTest, TheCardRunsBlackInPauseTextInShowOutPauseBlackOutIn484Frames) {
    Util::GetGameData()->SetNowDay(4);
    CommonDaysTitleCanvas* c = Create();
    ASSERT_NE(c, nullptr);
    const CommonImgAlphaDisp* bg = c->m_blackMaskAlpha;
    const CommonImgAlphaDisp* text = c->m_DayTextAlpha;
    int blackEnd = 0, textFirstShown = 0, textFull = 0, done = 0;
    bool textBeforeBlack = false, bgDippedUnderText = false;
    for (int frame = 1; frame <= 600 && done == 0; ++frame) {
        Frames(1);
        if (blackEnd == 0 && c->IsBlackMaskDispEnd()) blackEnd = frame;
        if (Alpha(text) > 0) {
            if (textFirstShown == 0) textFirstShown = frame;
            textBeforeBlack = textBeforeBlack || blackEnd == 0;
            bgDippedUnderText = bgDippedUnderText || Alpha(bg) < 1;
        }
        if (Alpha(text) >= 1) ++textFull;
        if (c->IsDone()) done = frame;
    }
    EXPECT_EQ(RichText::Plain(c->m_DaysText->GetText()), "4日目");
    // The fader updates after the card, so every wait for a fade sees its end a frame later,
    // and a pause ends on the frame its count exceeds the pause, which starts the next fade.
    EXPECT_EQ(blackEnd, 60 + 1);
    EXPECT_EQ(textFirstShown, 61 + 61);
    EXPECT_EQ(textFull, 1 + 1 + 120)
        << "fully shown from the end of its fade to the start of the next";
    // 60 black, 1, 61 pause, 59 text in, 1, 121 shown, 59 text out, 1, 61 pause, 59 black out, 1.
    EXPECT_EQ(done, 484);
    EXPECT_FALSE(textBeforeBlack);
    EXPECT_FALSE(bgDippedUnderText) << "the black stays full while the day is shown";
    EXPECT_FLOAT_EQ(Alpha(bg), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(text), 0.0f);
    c->DestroyObj();
    Frames(1);
    EXPECT_EQ(top->FindChild(CommonDaysTitleCanvas::OBJECT_NAME), nullptr);
}

TEST_F(DaysTitleCanvasTest, SetDayShowsThatDayWhateverTheRunsDay) {
    struct Case {
        int setDay;  // 0: not called
        const char* shown;
    };
    for (const Case& k : {Case{0, "2日目"}, Case{3653, "3653日目"}, Case{1, "1日目"}}) {
        SCOPED_TRACE(k.shown);
        Util::GetGameData()->SetNowDay(2);
        CommonDaysTitleCanvas* c = Create();
        ASSERT_NE(c, nullptr);
        if (k.setDay != 0) c->SetDay(k.setDay);
        Frames(1);
        EXPECT_EQ(RichText::Plain(c->m_DaysText->GetText()), k.shown);
        EXPECT_EQ(c->m_isSetDay, k.setDay != 0);
        c->DestroyObj();
        Frames(1);
    }
}
}  // namespace
