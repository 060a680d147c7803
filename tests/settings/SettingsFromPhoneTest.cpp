// The others menu reached in the elevator, by taps where a finger would land: from the phone to
// the notebook and back, from the phone to the volume window with a change that survives a
// restart of the game, suspending to the title without a save, and the dead-phone menu's way
// into the same menu.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../elevator/ElMainProcWorld.h"
#include "CountingSaveStore.h"
#include "elevator/ElBatteryZeroUi.h"
#include "elevator/Player3DInput.h"
#include "notebook/TetyouCanvasProc.h"
#include "phone/StatusBarDisp.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Ui.h"
#include "platform/save/JsonFileSaveStore.h"
#include "scenes/CommonSceneLoader.h"
#include "settings/CameraSetting.h"
#include "settings/SettingCanvasProc.h"
#include "settings/SettingVolumeProc.h"
#include "settings/SonotaBtnProc.h"
#include "sound/SoundManager.h"

namespace {
using SP = SumahoCanvasProc::STEP;
using SS = SonotaBtnProc::STATUS;
const std::string kPhone = "GameMainObj/SumahoUiCanvas/";
const std::string kMenu = kPhone + "Sonota/Group/Window/";

class SettingsFromPhoneTest : public ElMainProcWorld {
  protected:
    void SetUp() override {
        ElMainProcWorld::SetUp();
        AfterFirstCall();
        Restart();
    }
    // A finger down and up on the centre of the object at this path. It must be the object
    // (or inside it) that a touch there reaches, as on the screen.
    void TapPath(const std::string& path) {
        Object* o = W().Find(path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->IsActiveInHierarchy()) << path;
        const Vec2 c = W().GetUi().GetWorldRect(*o).Center();
        Object* hit = W().GetUi().HitTest(c);
        ASSERT_NE(hit, nullptr) << path;
        ASSERT_EQ(hit->GetPath().rfind(o->GetPath(), 0), 0u)
            << path << " is covered by " << hit->GetPath();
        const Vec2 s = W().GetScreen().LayoutToScreen(c);
        W().GetInput().QueueTouch(1, Input::Phase::Began, s);
        Tick();
        W().GetInput().QueueTouch(1, Input::Phase::Ended, s);
        Tick();
    }
    void UntilTrue(const std::function<bool()>& cond, int limit = 300) {
        ASSERT_GT(TicksUntil(cond, limit), 0) << "the condition never held";
    }
    void PhoneUp() {
        Phone().OnTouchOpenButton(true);
        UntilTrue([this] { return Phone().IsIdle(); });
        ASSERT_EQ(Phone().m_status, SumahoCanvasProc::STATUS::SUMAHO);
    }
    SonotaBtnProc& Menu() { return *W().Find(kPhone + "Sonota")->GetComponent<SonotaBtnProc>(); }
    void OpenMenu() {
        PhoneUp();
        TapPath(kPhone + "Gamen/SonotaBtn");
        ASSERT_EQ(Phone().m_step, SP::SONOTA_DISP);
        UntilTrue([this] { return Menu().IsIdle(); });
    }
};

TEST_F(SettingsFromPhoneTest, OthersThenNotebookOpensTheNotebookAndClosingItReturnsToTheMenu) {
    OpenMenu();
    TapPath(kMenu + "TetyouBtn");
    ASSERT_EQ(Menu().m_status, SS::TETYOU_WAIT);
    ASSERT_NE(W().Find("GameMainObj/TetyouCanvas"), nullptr);
    UntilTrue([this] {
        const Object* t = W().Find("GameMainObj/TetyouCanvas");
        return t != nullptr &&
               t->GetComponent<TetyouCanvasProc>()->m_step == TetyouCanvasProc::STEP::IDLE;
    });
    // The notebook is on top: its buttons take the touch, not the menu's under it.
    TapPath("GameMainObj/TetyouCanvas/Window/CloseBtn");
    UntilTrue([this] { return Menu().IsIdle(); });
    EXPECT_EQ(W().Find("GameMainObj/TetyouCanvas"), nullptr);
    EXPECT_EQ(Phone().m_step, SP::SONOTA_DISP) << "still in the menu";

    TapPath(kMenu + "CloseBtn");
    UntilTrue([this] { return Phone().IsIdle(); });
    EXPECT_FALSE(W().Find(kPhone + "Sonota")->IsActiveSelf());
    EXPECT_EQ(Phone().m_status, SumahoCanvasProc::STATUS::SUMAHO) << "the phone stays up";
}

TEST_F(SettingsFromPhoneTest, AVolumeChangedFromThePhoneSurvivesARestart) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("shindo7_settings_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    SaveStore::Install(std::make_unique<JsonFileSaveStore>(dir.string()));

    OpenMenu();
    TapPath(kMenu + "SettingBtn");
    UntilTrue([this] {
        const Object* s = W().Find("GameMainObj/SettingCanvas");
        return s != nullptr &&
               s->GetComponent<SettingCanvasProc>()->m_step == SettingCanvasProc::STEP::IDLE;
    });
    TapPath("GameMainObj/SettingCanvas/Window/VolumeBtn");
    SettingVolumeProc* v =
        W().Find("GameMainObj/VolumeSettingCanvas")->GetComponent<SettingVolumeProc>();
    UntilTrue([v] { return v->m_step == SettingVolumeProc::STEP::IDLE; });
    // The middle of the music slider is step 5.
    TapPath("GameMainObj/VolumeSettingCanvas/Window/BgmSlider");
    EXPECT_FLOAT_EQ(SoundManager::Get()->GetVolume(SoundManager::SOUCE_TYPE::BGM), 0.51f);
    TapPath("GameMainObj/VolumeSettingCanvas/Window/CloseBtn");
    UntilTrue([this] { return W().Find("GameMainObj/VolumeSettingCanvas") == nullptr; });

    // The game is closed and started again on the same folder.
    worldPtr.reset();
    worldPtr = std::make_unique<World>();
    GameBoot::Boot(*worldPtr, {dir.string()});
    EXPECT_FLOAT_EQ(SoundManager::Get()->GetVolume(SoundManager::SOUCE_TYPE::BGM), 0.51f);
    EXPECT_FLOAT_EQ(SoundManager::Get()->GetVolume(SoundManager::SOUCE_TYPE::BGM_2), 0.51f);
    EXPECT_FLOAT_EQ(SoundManager::Get()->GetVolume(SoundManager::SOUCE_TYPE::SE), 1.0f);
    std::filesystem::remove_all(dir);
}

TEST_F(SettingsFromPhoneTest, SuspendingLeavesForTheTitleWithoutWritingASave) {
    Game().SetNowDay(2);
    OpenMenu();
    // From here on every key written and every commit is counted.
    auto counting = std::make_unique<CountingSaveStore>();
    CountingSaveStore* store = counting.get();
    SaveStore::Install(std::move(counting));

    TapPath(kMenu + "TyuudanBtn");
    UntilTrue([this] {
        const CommonPopUpWindow* p = PopUp();
        return p != nullptr && p->m_step == CommonPopUpWindow::STEP::IDLE;
    });
    TapPath("GameMainObj/PopUpWindow/Window/YesBtn");
    // The pop-up closes, the loader darkens the screen and opens the title.
    UntilTrue([this] {
        const Object* o = W().FindWithTag(CommonSceneLoader::TAG);
        return o != nullptr &&
               o->GetComponent<CommonSceneLoader>()->m_step == CommonSceneLoader::STEP::IDLE;
    });
    EXPECT_EQ(
        W().FindWithTag(CommonSceneLoader::TAG)->GetComponent<CommonSceneLoader>()->m_nextScene,
        CommonSceneLoader::SCENE::TITLE);
    Ticks(400);
    EXPECT_EQ(W().GetSceneName(), "title");
    EXPECT_EQ(W().Find("GameMainObj"), nullptr) << "the elevator's main object is gone";
    EXPECT_EQ(Game().GetNowDay(), 0) << "the run is reset in memory";
    EXPECT_EQ(store->writes, 0) << (store->written.empty() ? "" : store->written.front());
    EXPECT_EQ(store->commits, 0);
}

TEST_F(SettingsFromPhoneTest, TheDeadPhoneMenuOpensTheOthersMenuAboveItAndGetsItsButtonsBack) {
    Object* o = Util::CreateWidgetObject(ElBatteryZeroUi::RESOURCE, "BatteryZeroUi", false);
    ASSERT_NE(o, nullptr);
    ElBatteryZeroUi* ui = o->GetComponent<ElBatteryZeroUi>();
    Tick();
    TapPath("GameMainObj/BatteryZeroUi/MenuBtn");
    ASSERT_EQ(ui->m_step, 1);
    Object* menuObj = W().Find("GameMainObj/SonotaButtonCanvas");
    ASSERT_NE(menuObj, nullptr);
    SonotaBtnProc* menu = menuObj->GetComponent<SonotaBtnProc>();
    UntilTrue([menu] { return menu->IsIdle(); });
    // Its buttons are on top of the dead-phone menu's.
    TapPath("GameMainObj/SonotaButtonCanvas/Group/Window/SettingBtn");
    EXPECT_EQ(menu->m_status, SS::SETTING_WAIT);
    UntilTrue([this] {
        const Object* s = W().Find("GameMainObj/SettingCanvas");
        return s != nullptr &&
               s->GetComponent<SettingCanvasProc>()->m_step == SettingCanvasProc::STEP::IDLE;
    });
    TapPath("GameMainObj/SettingCanvas/Window/CloseBtn");
    UntilTrue([menu] { return menu->IsIdle(); });
    TapPath("GameMainObj/SonotaButtonCanvas/Group/Window/CloseBtn");
    UntilTrue([ui] { return ui->m_step == 0; });
    EXPECT_EQ(W().Find("GameMainObj/SonotaButtonCanvas"), nullptr)
        << "the dead-phone menu destroys it";
}

TEST_F(SettingsFromPhoneTest, TheDeadPhoneMenuStillReachesTheOthersMenuInTheNextElevator) {
    // Leaving the elevator takes its links away with it; the dead-phone menu of the next
    // elevator in the same run of the program still opens the system menu.
    ASSERT_TRUE(W().LoadScene("ZN_Novel"));
    Tick();
    ASSERT_NE(ElMainProc::Get(), nullptr);
    UntilSettled();
    Object* o = Util::CreateWidgetObject(ElBatteryZeroUi::RESOURCE, "BatteryZeroUi", false);
    ASSERT_NE(o, nullptr);
    Tick();
    TapPath("GameMainObj/BatteryZeroUi/MenuBtn");
    EXPECT_NE(W().Find("GameMainObj/SonotaButtonCanvas"), nullptr);
}

// Each part the elevator's driver wires (the phone's others menu, the dead-phone menu, the novel
// player's reach into the phone and the cabin, the shout button) works on the first elevator and
// again after the game has left it for another scene and come back, twice.
TEST_F(SettingsFromPhoneTest, WhatTheElevatorWiresWorksAfterLeavingAndReenteringItTwice) {
    W().RegisterScene("Elsewhere", [](World& w) { w.CreateObject("ElsewhereTop"); });
    for (int entry = 1; entry <= 3; ++entry) {
        SCOPED_TRACE("entry " + std::to_string(entry));
        if (entry > 1) {
            ASSERT_TRUE(W().LoadScene("Elsewhere"));
            Tick();
            ASSERT_EQ(ElMainProc::Get(), nullptr);
            ASSERT_TRUE(W().LoadScene("ZN_Novel"));
            Tick();
            ASSERT_NE(ElMainProc::Get(), nullptr);
            UntilSettled();
        }
        // The scenario's status-bar update reaches the phone's status bar.
        ZnNovelMain* novel = ZnNovelMain::Get();
        ASSERT_NE(novel, nullptr);
        StatusBarDisp* bar = StatusBarDisp::Get();
        ASSERT_NE(bar, nullptr);
        Game().SetNowTurn(entry + 4);
        ASSERT_TRUE(novel->Engine()->CallCommand("StatusBarUpdate"));
        EXPECT_EQ(bar->m_TurnText->m_text, std::to_string(entry + 4) + "/10");
        // The scenario switches the player's light in the cabin.
        Object* light = W().Find("PlayerObj/ElevatorCamera/PlayerLight");
        ASSERT_NE(light, nullptr);
        ASSERT_TRUE(novel->Engine()->CallCommand("PlayerLightOnOff", "off"));
        EXPECT_FALSE(light->IsActiveSelf());
        ASSERT_TRUE(novel->Engine()->CallCommand("PlayerLightOnOff", "on"));
        EXPECT_TRUE(light->IsActiveSelf());
        // The shout button reaches this elevator's dispatcher.
        Player3DInput::Get()->OnTouchSakebuBtn();
        EXPECT_EQ(Mgr().m_actionKind, K::SAKEBU_BTN);
        Mgr().SetAction(K::NONE);
        // The dead-phone menu opens the others menu.
        Object* o = Util::CreateWidgetObject(ElBatteryZeroUi::RESOURCE, "BatteryZeroUi", false);
        ASSERT_NE(o, nullptr);
        Tick();
        TapPath("GameMainObj/BatteryZeroUi/MenuBtn");
        Object* systemMenu = W().Find("GameMainObj/SonotaButtonCanvas");
        ASSERT_NE(systemMenu, nullptr);
        systemMenu->Destroy();
        o->Destroy();
        Tick();
        // The phone's others menu opens, and the phone waits for it to close.
        OpenMenu();
        Ticks(30);
        EXPECT_EQ(Phone().m_step, SP::SONOTA_DISP) << "the phone waits for the open menu";
        TapPath(kMenu + "CloseBtn");
        UntilTrue([this] { return Phone().IsIdle(); });
        EXPECT_FALSE(W().Find(kPhone + "Sonota")->IsActiveSelf());
    }
}

TEST_F(SettingsFromPhoneTest, TheBrightnessSettingLightsTheCabinThroughThePlayersCamera) {
    Object* lightObj = W().Find("PlayerObj/ElevatorCamera/PlayerLight");
    ASSERT_NE(lightObj, nullptr);
    const Light* light = lightObj->GetComponent<Light>();
    ASSERT_NE(light, nullptr);
    const SettingData& settings = *Util::GetSettingData();
    EXPECT_FLOAT_EQ(light->m_intensity,
                    CameraSetting::GetIntensity(settings.GetDispBrightnessRatio(), false));
    Util::GetSettingData()->m_BrightressNum = 15;
    CameraSetting::SetUpBrightnessAll(W());
    EXPECT_NEAR(light->m_intensity, 3.77f, 1e-3f);
}

}  // namespace
