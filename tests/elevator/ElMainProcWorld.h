#pragma once
// The elevator scene as the game boots it: the whole game booted on a headless world with a
// fresh in-memory save store and a silent sound backend that logs every sound, the cabin's
// layout loaded as "ZN_Novel" and its driver, dispatcher and phone attached on the first frame.
// A reader taps through every story line (taking the first choice) and keeps what was said.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "elevator/Arrow3dManager.h"
#include "elevator/Arrow3dProc.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElMainProc.h"
#include "elevator/ElMainProcHooks.h"
#include "elevator/ElResultDispCanvas.h"
#include "novel/ZnNovelMain.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/save/SaveStore.h"
#include "platform/vn/VnEngine.h"
#include "scenes/GameBoot.h"
#include "util/Util.h"
#include "widgets/CommonPopUpWindow.h"

class ElMainProcWorld : public ::testing::Test {
  protected:
    using F = GameData::EVENT_FLAG;
    using K = ElActionManager::ACTION_KIND;
    using MS = ElActionManager::STEP;
    using ST = ElMainProc::STEP;
    using A = ElMainProcHooks::ARROW_TYPE;
    using PS = GameData::PLAY_STATUS;
    using T = ParamDef::TIME_KIND;
    using P = ParamDef::PLAYER_PARAM;

    std::unique_ptr<World> worldPtr;
    NullAudioBackend* audio = nullptr;
    // "speaker:text" of every story line shown, in order.
    std::vector<std::string> lines;
    bool autoRead = true;

    void SetUp() override {
        worldPtr = std::make_unique<World>();
        auto backend = std::make_unique<NullAudioBackend>(*worldPtr);
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        GameBoot::Boot(*worldPtr, {});
        ASSERT_TRUE(worldPtr->LoadScene("ZN_Novel"));
        Tick();
        ASSERT_NE(ElMainProc::Get(), nullptr);
        ASSERT_NE(SumahoCanvasProc::Get(), nullptr);
    }
    void TearDown() override {
        for (const auto& e : worldPtr->GetErrors()) ADD_FAILURE() << e;
        worldPtr.reset();
        audio = nullptr;
    }

    World& W() { return *worldPtr; }
    GameData& Game() { return *Util::GetGameData(); }
    ElMainProc& Main() { return *ElMainProc::Get(); }
    ElActionManager& Mgr() { return *ElActionManager::Get(); }
    SumahoCanvasProc& Phone() { return *SumahoCanvasProc::Get(); }

    VnEngine* Engine() {
        Object* o = W().FindWithTag(ZnNovelMain::TAG);
        ZnNovelMain* n = o ? o->GetComponent<ZnNovelMain>() : nullptr;
        return n ? n->Engine() : nullptr;
    }
    // Closes an outcome report once it is fully shown, as the player would.
    bool autoCloseReport = true;
    void CloseReport() {
        Object* o = W().Find(std::string("GameMainObj/") + ElResultDispCanvas::OBJECT_NAME);
        ElResultDispCanvas* c = o ? o->GetComponent<ElResultDispCanvas>() : nullptr;
        if (c != nullptr && !c->IsBusy() && !c->IsDone()) c->OnTouchCloseBtn();
    }
    void Read() {
        if (autoCloseReport) CloseReport();
        if (!autoRead) return;
        VnEngine* e = Engine();
        if (e == nullptr) return;
        if (e->GetState() == VnEngine::STATE::SELECT) {
            e->Choose(0);
        } else if (e->GetState() == VnEngine::STATE::MESSAGE) {
            if (!e->IsRevealComplete()) e->Tap();
            lines.push_back(e->GetSpeaker() + ":" + e->GetText());
            e->Tap();
        }
    }
    void Tick() {
        W().Tick();
        Read();
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i) Tick();
    }
    // Ticks until cond holds; the number of ticks taken, or -1 past the limit.
    int TicksUntil(const std::function<bool()>& cond, int limit = 6000) {
        for (int i = 1; i <= limit; ++i) {
            Tick();
            if (cond()) return i;
        }
        return -1;
    }
    bool Idle() { return Main().IsIdleForRunner(); }
    // Idle past the turn's first idle frame, with nothing queued and the arrows back.
    bool Settled() {
        return Idle() && !Main().m_isArrowBtnStack && !Mgr().IsExistAction() &&
               Main().m_isCheckSumahoShortCut;
    }
    void UntilSettled(int limit = 6000) {
        ASSERT_GT(TicksUntil([this] { return Settled(); }, limit), 0) << "never settled";
    }
    void UntilIdle(int limit = 6000) {
        ASSERT_GT(TicksUntil([this] { return Idle(); }, limit), 0) << "never idle";
    }

    void Touch(A type) {
        if (Arrow3dManager* a = Arrow3dManager::Get()) {
            a->SetTouchType(static_cast<Arrow3dProc::ARROW_TYPE>(static_cast<int32_t>(type)));
        } else {
            Main().Cabin().TouchArrowStandIn(type);
        }
    }
    bool Arrow(A type) { return Main().Cabin().GetArrowEnable(type); }
    CommonPopUpWindow* PopUp() {
        Object* o = W().Find(std::string("GameMainObj/") + CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
    void Flags(std::initializer_list<F> flags) {
        for (F f : flags) Game().SetEventFlag(f, true);
    }
    // A run past its first call: after the quake, the phone tutorial shown, 119 called once.
    void AfterFirstCall() {
        Game().SetPlayStatus(PS::AFTER_QWAKE);
        Game().SetNowDay(1);
        Game().SetNowTime(T::NIGHT);
        Game().SetNowTurn(3);
        Game().SetPlayerParam(P::BATTERY, 60);
        Flags({F::SYOKAI_ELEVATOR_PANEL_TOUCH, F::SYOKAI_ELEVATOR_DOOR_TOUCH, F::TUTORIAL_SAKEBU,
               F::TUTORIAL_SUMAHO_BTN, F::TUTORIAL_SUMAHO_GAMEN, F::SYOKAI_DENWA_CALL,
               F::SYOKAI_DENWA_CALL_AFTER_NOVEL, F::MOVE_3D_TUTORIAL});
    }
    // Sets the turn up again from the record as it is now and waits until the turn is idle.
    void Restart() {
        Main().m_step = ST::INIT;
        UntilSettled();
    }
};
