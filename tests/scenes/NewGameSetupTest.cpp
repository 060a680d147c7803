// The new-game set-up ("gamestart") on the headless world: the difficulty window opens on
// NORMAL, the settings walk-through with its "次へ" buttons runs until a room has been reached
// once, the fiction notice's timings, and what the chosen level fixes before the room.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WayInWorld.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "novel/NovelSettingCanvas.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/GameLevelSetting.h"
#include "scenes/GameStartSettingProc.h"
#include "settings/CameraSettingCanvas.h"
#include "settings/DisplayBrightnessSettingProc.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using L = ParamDef::GAME_LEVEL;
using GS = GameStartSettingProc::STEP;
const std::string kTop = "GameMainObj/";
const std::string kLevel = kTop + "GameLevelCanvas/";

class NewGameSetupTest : public WayInWorld {
  protected:
    GameStartSettingProc* Driver() { return Get<GameStartSettingProc>("GameMainObj"); }
    GameLevelSetting* LevelWindow() { return Get<GameLevelSetting>(kTop + "GameLevelCanvas"); }
    std::string TextOf(const std::string& path) {
        Text* t = Get<Text>(path);
        return t ? t->GetText() : "(no text at " + path + ")";
    }
    void Start() {
        ASSERT_TRUE(world().LoadScene("gamestart"));
        Until([&] {
            return LevelWindow() != nullptr &&
                   LevelWindow()->m_step == GameLevelSetting::STEP::IDLE;
        });
    }
    void ChooseAndClose(const char* button) {
        TapPath(kLevel + "Window/" + button);
        TapPath(kLevel + "Window/CloseBtn");
    }
    // Closes a settings window of the walk-through by its "次へ" button, checking the label.
    template <class T>
    void Next(const char* name) {
        const std::string root = kTop + name + "/";
        Until([&] {
            return Get<T>(kTop + name) != nullptr && Get<T>(kTop + name)->m_step == T::STEP::IDLE;
        });
        EXPECT_EQ(TextOf(root + "Window/CloseBtn/Text"), "次へ") << name;
        TapPath(root + "Window/CloseBtn");
    }
};

TEST_F(NewGameSetupTest, TheLevelWindowOpensOnNormalAndEachButtonShowsItsLevel) {
    ASSERT_EQ(Game().GetGameLevel(), L::EASY) << "a new run's record starts at EASY";
    Start();
    EXPECT_EQ(Game().GetGameLevel(), L::NORMAL);
    EXPECT_EQ(TextOf(kLevel + "Window/LevelTitleText"), "現在の設定【NORMAL】");
    struct Case {
        const char* button;
        L level;
        const char* title;
        const char* firstLine;
    };
    const Case cases[] = {
        {"HardBtn", L::HARD, "現在の設定【HARD】", "難しい難易度です。"},
        {"EasyBtn", L::EASY, "現在の設定【EASY】", "やさしい難易度です。"},
        {"SurvivalBtn", L::SURVIVAL, "現在の設定【SURVIVAL】", "かなり難しい難易度です。"},
        {"NormalBtn", L::NORMAL, "現在の設定【NORMAL】", "標準的な難易度です。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        TapPath(kLevel + "Window/" + c.button);
        EXPECT_EQ(Game().GetGameLevel(), c.level);
        EXPECT_EQ(TextOf(kLevel + "Window/LevelTitleText"), c.title);
        EXPECT_EQ(TextOf(kLevel + "Window/LevelSetumeiText").rfind(c.firstLine, 0), 0u);
    }
    // Closing saves the common records and ends the window; a second tap while it closes
    // changes nothing.
    TapPath(kLevel + "Window/CloseBtn");
    EXPECT_EQ(LevelWindow()->m_step, GameLevelSetting::STEP::CLOSE_WAIT);
    LevelWindow()->OnTouchLevelBtn(0);
    EXPECT_EQ(Game().GetGameLevel(), L::NORMAL);
    Until([&] { return LevelWindow() == nullptr; });
}

TEST_F(NewGameSetupTest, TheWalkThroughRunsUntilARoomHasBeenReachedOnce) {
    ASSERT_FALSE(Util::GetSettingData()->IsSyokaiSettingEnd());
    Start();
    ChooseAndClose("NormalBtn");
    // The heading comes in with the first window and stays above all three.
    Until([&] {
        return Get<DisplayBrightnessSettingProc>(kTop + "DisplayBrightnessSettingCanvas") !=
               nullptr;
    });
    Next<DisplayBrightnessSettingProc>("DisplayBrightnessSettingCanvas");
    EXPECT_FLOAT_EQ(Get<CommonWindowScaleDisp>(kTop + "TitleGroup")->GetAlpha(), 1.0f);
    Next<CameraSettingCanvas>("CameraSettingCanvas");
    Next<NovelSettingCanvas>("NovelSettingCanvas");
    Until([&] { return Driver()->m_step == GS::WAIT; });
    EXPECT_FLOAT_EQ(Get<CommonWindowScaleDisp>(kTop + "TitleGroup")->GetAlpha(), 0.0f);
    // 120 frames of nothing, then the fiction notice opens over 50 frames and stays 240.
    Frames(120);
    EXPECT_EQ(Driver()->m_step, GS::WAIT);
    Frames(1);
    EXPECT_EQ(Driver()->m_step, GS::DISP_FICTION_TXT);
    CommonWindowScaleDisp* fiction = Get<CommonWindowScaleDisp>(kTop + "FictionGroup");
    Until([&] { return fiction->IsFinish(); });
    Frames(240);
    EXPECT_EQ(Driver()->m_step, GS::DISP_FICTION_TXT);
    Frames(1);
    EXPECT_EQ(Driver()->m_step, GS::FICTION_END_WAIT);

    // The room is reached: from now on the walk-through is skipped, also after a restart.
    Until([&] { return world().GetSceneName() == "player_input"; });
    Until([&] { return Util::GetSettingData()->IsSyokaiSettingEnd(); });
    SettingData saved;
    saved.Load();
    EXPECT_TRUE(saved.IsSyokaiSettingEnd()) << "the flag is saved when the room is entered";

    ASSERT_TRUE(world().LoadScene("gamestart"));
    Until([&] {
        return LevelWindow() != nullptr && LevelWindow()->m_step == GameLevelSetting::STEP::IDLE;
    });
    TapPath(kLevel + "Window/CloseBtn");
    Until([&] { return Driver()->m_step == GS::WAIT; });
    EXPECT_EQ(Driver()->m_nWaitCnt, GameStartSettingProc::WAIT_FRAME);
    Frames(1);
    EXPECT_EQ(Driver()->m_step, GS::DISP_FICTION_TXT) << "the notice follows on the next frame";
    EXPECT_EQ(Find(kTop + "DisplayBrightnessSettingCanvas"), nullptr);
    EXPECT_EQ(Find(kTop + "CameraSettingCanvas"), nullptr);
    EXPECT_EQ(Find(kTop + "NovelSettingCanvas"), nullptr);
}

TEST_F(NewGameSetupTest, TheLevelFixesTheOwnPurchaseLimitAndSurvivalDropsCarriedSkills) {
    struct Case {
        const char* button;
        int32_t myItemMax;
        bool skillsKept;
    };
    const Case cases[] = {
        {"EasyBtn", 6, true},
        {"NormalBtn", 5, true},
        {"HardBtn", 4, true},
        {"SurvivalBtn", 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Util::GetSettingData()->SetSyokaiSettingEndFlag(true);
        Util::GetPeopleData()->MY_ITEM_MAX = 5;  // as the case before may have left it
        // A carried-over start: two skills learnt in an earlier run.
        SkillGameData* skills = Util::GetSkillData();
        skills->BySkillZero();
        skills->SetGetBySkill(3);
        skills->SetGetBySkill(12);
        Start();
        ChooseAndClose(c.button);
        Until([&] { return Driver()->m_step == GS::SCENE_CHANGE_WAIT; });
        EXPECT_EQ(Util::GetPeopleData()->MY_ITEM_MAX, c.myItemMax);
        EXPECT_EQ(skills->m_NowParamSkill.size(), c.skillsKept ? 2u : 0u);
        CommonSceneLoader* loader =
            world().FindWithTag(CommonSceneLoader::TAG)->GetComponent<CommonSceneLoader>();
        EXPECT_EQ(loader->m_nextScene, CommonSceneLoader::SCENE::MY_ROOM);
        Until([&] { return world().GetSceneName() == "player_input"; });
        EXPECT_EQ(Game().LoadNowScene(), CommonSceneLoader::SCENE::MY_ROOM);
        Until([&] { return world().FindWithTag(CommonSceneLoader::TAG) == nullptr; });
    }
}

}  // namespace
