// The event presentation objects on the real scene layout: the quake's length and what it
// changes, Kakogawa's calling voice, the smoke's fades, the dead-phone menu's touch gate, the
// dying phone's blink and the dust's drift.
#include "CabinTestWorld.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElBatteryZeroDisp.h"
#include "elevator/ElBatteryZeroUi.h"
#include "elevator/ElDustDispCanvas.h"
#include "elevator/ElEventParent.h"
#include "elevator/ElKajiKemuriEff.h"
#include "elevator/ElKakogawaSyokaiVoiceScript.h"
#include "elevator/ElSyokaiDisp.h"
#include "novel/ZnNovelMain.h"
#include "platform/engine/Ui.h"
#include "platform/vn/VnLibrary.h"
#include "widgets/TouchStateManager.h"

namespace {
// Builds the object for a resource path and looks on it for a T. The result is null both when
// creation fails and when the object carries no T, so the callers assert on it before going on.
template <class T>
T* Create(const std::string& resource) {
    Object* o = Util::CreateWidgetObject(resource, "EventUnderTest", false);
    return o ? o->GetComponentInChildren<T>() : nullptr;
}
}  // namespace

// The fixture puts its own scenario library in place after the base set-up, so the sequences under
// test run on their frame counts. GoogleTest builds a new fixture for each test, so neither the
// library nor the queue carries over.
class EventTest : public CabinTestWorld {
  protected:
    // Filled by the turn-end callback of the dead-phone menu test; its size is the number of turns
    // ended.
    std::vector<ElActionManager::ACTION_KIND> queued;
    void SetUp() override {
        CabinTestWorld::SetUp();
        // A scenario library without the sequences' scenes: each scene the sequences ask for is
        // over at once, so their own frame counts are what the tests see.
        auto lib = std::make_shared<VnLibrary>();
        lib->AddFile("scenario/test.txt", "*a:1\nはい\n");
        lib->SetLoaded();
        Context().scenarios = lib;
        // The sequences ask for labels that the one-label library lacks, so this error text goes
        // with a normal run here.
        expectedError = "no scene has the label";
    }
};

TEST_F(EventTest, EventQuakeTakes3193FramesPlusTheWarningClose) {
    ElSyokaiDisp* q = Create<ElSyokaiDisp>(ElSyokaiDisp::RESOURCE);
    ASSERT_NE(q, nullptr);
    // The doors are told to open first, so finding them closed at the end shows that the sequence
    // moved them.
    elevator->DoorOpen(true);
    int frames = 0, closing = 0, maxFloor = 1;
    bool rubbleSeen = false, shockSeen = false, warningSeen = false;
    // The cap of 4000 turns a sequence that hangs into a failed assertion instead of an endless
    // loop.
    while (!q->IsDone() && frames < 4000) {
        W().Tick();
        ++frames;
        // Ticks that leave the sequence in this wait are counted apart, as they belong to the
        // warning's closing and not to the fixed length. With 20 of them, for example, the loop
        // would run 3213 times and 3193 would remain.
        if (q->m_step == ElSyokaiDisp::STEP::JISIN_SOKUHOU_WAIT) ++closing;
        if (q->m_step == ElSyokaiDisp::STEP::JISIN_SOKUHOU &&
            W().Find("GameMainObj/SumahoJisinSokuhouCanvas"))
            warningSeen = true;
        // The floor is sampled in this step alone: the highest number seen here is 7, while the
        // display stands at 8 when the sequence is over.
        if (q->m_step == ElSyokaiDisp::STEP::KAISUU_DISP_WAIT)
            maxFloor = std::max(maxFloor, elevator->m_nLedNum);
        // Rubble and shock are passing states, so they are latched frame by frame; a look after
        // the loop could miss them.
        if (elevator->m_RubbleObjects[0]->IsActiveSelf()) rubbleSeen = true;
        if (input->GetStatus() == Player3DInput::STATUS::QWAKE_SHOCK) shockSeen = true;
    }
    ASSERT_TRUE(q->IsDone());
    // Without at least one closing frame the subtraction below would prove nothing about the
    // warning.
    EXPECT_GT(closing, 0);
    EXPECT_EQ(frames - closing, 3193);
    EXPECT_EQ(maxFloor, 7);
    EXPECT_EQ(elevator->m_nLedNum, 8);
    EXPECT_TRUE(warningSeen);
    EXPECT_EQ(W().Find("GameMainObj/SumahoJisinSokuhouCanvas"), nullptr);
    EXPECT_TRUE(rubbleSeen) << "the first flicker turns the hall to rubble";
    EXPECT_TRUE(shockSeen);
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), ElevatorManager::DOOR_INNER_CLOSE_X);
    EXPECT_EQ(Played("elevator_switch"), 1);
    EXPECT_EQ(Played("elevator_move"), 1);
    EXPECT_EQ(Played("kinkyuu_jisin"), 1);
    EXPECT_EQ(Played("qwake"), 1);
    EXPECT_TRUE(Util::GetTouchStateManager()->m_isPossible);
}

TEST_F(EventTest, EventKakogawaCallsAfter91To181FramesThenEvery241To481) {
    // Fed draws pin both ends of the random step: always 1 (fastest) and always 0 (slowest).
    for (int fed : {1, 0}) {
        // Each pass runs at most 1200 ticks, so 3000 draws leave room for two a tick with some to
        // spare.
        for (int i = 0; i < 3000; ++i)
            W().GetPresentationRandom().Feed({static_cast<double>(fed), true, 0});
        ElKakogawaSyokaiVoiceScript* v =
            Create<ElKakogawaSyokaiVoiceScript>(ElKakogawaSyokaiVoiceScript::RESOURCE);
        ASSERT_NE(v, nullptr);
        audio->ClearPlayLog();
        std::vector<int> at;
        // The slowest pass needs 181 + 2 * 481 = 1143 frames for three calls, which fits under
        // 1200. The fastest is through after 91 + 2 * 241 = 573.
        for (int f = 1; f <= 1200 && at.size() < 3; ++f) {
            // The log grows during the tick, so scanning from its old size finds just the sounds
            // of this frame and gives the call its frame number.
            const size_t before = audio->GetPlayLog().size();
            W().Tick();
            for (size_t i = before; i < audio->GetPlayLog().size(); ++i) {
                // The shared start of the three voice names, so 07, 08 and 09 count in whatever
                // order they come.
                if (audio->GetPlayLog()[i].resource.find("voice_kakogawa_1_0") != std::string::npos)
                    at.push_back(f);
            }
        }
        // This must stop the test when calls are missing, because the lines below index into the
        // list.
        ASSERT_EQ(at.size(), 3u);
        // The numbers fit a counter that grows by 1 plus the draw until it passes 180: steps of 2
        // reach 182 on frame 91, steps of 1 reach 181 on frame 181. The gap fits the same rule
        // with 480, at 2 * 241 = 482 and 1 * 481.
        EXPECT_EQ(at[0], fed ? 91 : 181);
        EXPECT_EQ(at[1] - at[0], fed ? 241 : 481);
        EXPECT_EQ(Played("voice_kakogawa_1_07"), 1);
        EXPECT_EQ(Played("voice_kakogawa_1_08"), 1);
        EXPECT_EQ(Played("voice_kakogawa_1_09"), 1);
        // The first voice object has to be gone before the next pass, or its calls would mix with
        // those of the new one. Left-over draws of 1 are dropped too, since they would speed up
        // the slow pass.
        v->GetObject().Destroy();
        W().Tick();
        W().GetPresentationRandom().ClearFed();
    }
}

TEST_F(EventTest, EventSmokeFadesExactlyAndIsGone255FramesAfterFadingOut) {
    ElKajiKemuriEff* k = Create<ElKajiKemuriEff>(ElKajiKemuriEff::RESOURCE);
    ASSERT_NE(k, nullptr);
    k->DispStart(false);
    int frames = 0;
    while (k->IsBusy() && frames < 500) {
        W().Tick();
        ++frames;
    }
    // 128 frames fit an alpha that rises by 2 a frame: 127 steps make 254, and the last is held at
    // 255. The fade out below takes 255 frames, one for each level.
    EXPECT_EQ(frames, 128);
    EXPECT_EQ(k->m_alpha, 255);
    EXPECT_FLOAT_EQ(k->m_image->m_color.a, 1.0f);
    // Breathing reaches exactly 4.4, pauses, and comes back to exactly 4.0.
    float hi = 0, lo = 10;
    // The start values 0 and 10 lie outside the breathing range, so the first sample replaces
    // both.
    for (int i = 0; i < 1000; ++i) {
        W().Tick();
        hi = std::max(hi, k->m_image->GetObject().GetTransform().localScale.x);
        lo = std::min(lo, k->m_image->GetObject().GetTransform().localScale.x);
    }
    EXPECT_FLOAT_EQ(hi, 4.4f);
    EXPECT_FLOAT_EQ(lo, 4.0f);
    // The smoke's object goes away by itself after the fade, and the raw pointer k must not be
    // used from then on. The reference turns null at that moment, which is what ends the loop.
    Ref<Object> obj = k->GetObject().GetRef();
    k->HideStart(false);
    frames = 0;
    while (obj && frames < 500) {
        W().Tick();
        ++frames;
    }
    EXPECT_EQ(frames, 255);
}

TEST_F(EventTest, EventDeadPhoneMenuIgnoresEarlyAndRepeatedTouches) {
    ElBatteryZeroUi* ui = Create<ElBatteryZeroUi>(ElBatteryZeroUi::RESOURCE);
    ASSERT_NE(ui, nullptr);
    ui->m_onTurnEnd = [this] { queued.push_back(ElActionManager::ACTION_KIND::ACTION_NONE_END); };
    ui->Init();
    ui->WaitTouchEnableTimer(80);
    // Each click follows its tick, so these are clicks after frames 1 to 79 of the 80-frame wait.
    // The tick after the loop is the 80th, and the next click counts.
    for (int i = 0; i < 79; ++i) {
        W().Tick();
        ui->m_TurnEndBtn->Click();
    }
    EXPECT_TRUE(queued.empty());
    W().Tick();
    ui->m_TurnEndBtn->Click();
    ui->m_TurnEndBtn->Click();  // a double tap ends one turn
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0], ElActionManager::ACTION_KIND::ACTION_NONE_END);
    // The step tells what the menu is doing: 2 once the turn has ended, 1 while the system menu is
    // open, 0 when it takes touches again.
    EXPECT_EQ(ui->m_step, 2);

    // The system menu: one at a time, and the menu comes back once it reports finished.
    ui->Init();
    int created = 0;
    bool finished = false;
    ui->m_createSystemMenu = [&]() -> Object* {
        ++created;
        return W().CreateObject("SystemMenuStandIn");
    };
    // The menu polls this, so the local flag decides when the system menu counts as finished.
    ui->m_isSystemMenuFinish = [&](Object&) { return finished; };
    ui->m_MenuBtn->Click();
    ui->m_MenuBtn->Click();
    // While the system menu is open, a turn cannot be ended either: the queue keeps the one entry
    // from the first half.
    ui->m_TurnEndBtn->Click();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(queued.size(), 1u);
    Ticks(3);
    EXPECT_EQ(ui->m_step, 1);
    finished = true;
    Ticks(2);
    EXPECT_EQ(ui->m_step, 0);
    // The menu also removes the object that its create callback returned.
    EXPECT_EQ(W().Find("SystemMenuStandIn"), nullptr);
}

TEST_F(EventTest, EventDyingPhoneBlinksWithItsBuzzUntilFinished) {
    // Cleared before the object is made, so that a sound played at its creation is counted as
    // well.
    audio->ClearPlayLog();
    ElBatteryZeroDisp* d = Create<ElBatteryZeroDisp>(ElBatteryZeroDisp::RESOURCE);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsIconShown());
    // The icon changes every 60 frames: shown at 0, hidden at 60, shown again at 120, with the
    // second buzz heard by then.
    Ticks(60);
    EXPECT_FALSE(d->IsIconShown());
    Ticks(60);
    EXPECT_TRUE(d->IsIconShown());
    EXPECT_EQ(Played("mobile-phone-pickup1"), 2);
    // Finishing comes halfway through a shown phase. The 200 frames after it would hold three more
    // changes at the old pace, yet the icon stays on and no buzz is added.
    Ticks(30);
    d->SetFinish();
    Ticks(200);
    EXPECT_TRUE(d->IsIconShown());
    EXPECT_EQ(Played("electro-cardiogram2"), 1);
    EXPECT_EQ(Played("mobile-phone-pickup1"), 2);
}

TEST_F(EventTest, EventDustDriftsTwentyUnitsEachWayWithoutCreeping) {
    ElDustDispCanvas* d = Create<ElDustDispCanvas>(ElDustDispCanvas::RESOURCE);
    ASSERT_NE(d, nullptr);
    const float start = d->GetX();
    float hi = start, lo = start;
    // The run of 3200 frames ends on a completed return, so the exact comparison at the end would
    // expose rounding errors that add up from leg to leg.
    for (int i = 0; i < 4 * 200 * 4; ++i) {
        W().Tick();
        hi = std::max(hi, d->GetX());
        lo = std::min(lo, d->GetX());
    }
    // The start is the lowest point: the dust goes 20 units up from it and returns, and does not
    // swing to both sides.
    EXPECT_FLOAT_EQ(lo, start);
    EXPECT_NEAR(hi - start, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(d->GetX(), start);  // four legs later it is back where it began
}

TEST_F(EventTest, EventShikanoSequenceOpensTheGapLooksAndStepsUpToIt) {
    Object* o = Util::CreateWidgetObject("prefab/elevator/ELevatorShikanoSyokaiDisp",
                                         "ShikanoSyokai", false);
    ASSERT_NE(o, nullptr);
    // The sequence is driven through its base type, which is enough to read the step and the end.
    auto* seq = o->GetComponent<ElEventParent>();
    ASSERT_NE(seq, nullptr);
    input->SetPlayerInputPossible(false);  // the dispatcher hands the body to the sequence
    const float pitch0 = input->m_totalAddY;
    const float z0 = input->GetBodyPosition().z;
    audio->ClearPlayLog();
    int frames = 0;
    float maxPitch = pitch0;
    // The loop stops on reaching step 9, before the first scene has been played, so the frame
    // count covers steps 0 to 8 alone.
    while (seq->m_step < 9 && frames < 2000) {
        W().Tick();
        ++frames;
        maxPitch = std::max(maxPitch, input->m_totalAddY);
    }
    ASSERT_EQ(seq->m_step, 9);
    // 61 + 1 + 181 + 121 + 91 + 91 + 121 + 41 + 61 frames of the steps before the first scene.
    EXPECT_EQ(frames, 61 + 1 + 181 + 121 + 91 + 91 + 121 + 41 + 61);
    EXPECT_EQ(Played("door_kojiake"), 1);
    // The doors stand at the narrow gap, not fully open.
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), ElevatorManager::DOOR_INNNER_MIN_OPEN);
    // A larger value looks further down. The view sinks for 121 frames to 14.52 degrees, then
    // rises for 91, which leaves 30 * 0.12 = 3.6 degrees.
    EXPECT_NEAR(maxPitch - pitch0, 121 * 0.12f, 1e-3f);
    EXPECT_NEAR(input->m_totalAddY - pitch0, (121 - 91) * 0.12f, 1e-3f);
    // Fourteen presses of the key, each one frame's walk forward.
    EXPECT_NEAR(input->GetBodyPosition().z - z0, 14 * 0.5f / 60, 1e-4f);
    // The walk has to let go of the key by itself; otherwise the body would go on walking into the
    // scene.
    EXPECT_EQ(input->GetAnimeStatus(), Player3DInput::CHARA_3D_ANIME_STATUS::NONE);
    EXPECT_EQ(input->m_juujiStatus, Player3DInput::INPUT_JUUJI::NONE);
    EXPECT_FALSE(seq->IsDone());
}

TEST_F(EventTest, EventWaterPlanesLeapfrogForAnEndlessFlow) {
    elevator->EnableSuimenObj(true);
    Object* p0 = elevator->m_SuimenObj->GetChild(0);
    Object* p1 = elevator->m_SuimenObj->GetChild(1);
    const float s0 = p0->GetTransform().localPosition.z, s1 = p1->GetTransform().localPosition.z;
    // The order checks below rest on plane 1 starting at the larger z, and the leg length needs a
    // positive distance.
    ASSERT_GT(s1, s0);
    // The cast drops a part of a frame, and the 4 extra ticks carry the count past the swap. Two
    // legs bring the planes back to their first order.
    const int legFrames = static_cast<int>((s1 - s0) / 0.002f) * 2 + 4;
    Ticks(legFrames);
    // After one leg plane 0 has jumped back to where plane 1 began.
    EXPECT_GT(p0->GetTransform().localPosition.z, p1->GetTransform().localPosition.z);
    Ticks(legFrames);
    EXPECT_LT(p0->GetTransform().localPosition.z, p1->GetTransform().localPosition.z);
    // The planes never drift away from the stretch between the two starts.
    for (Object* p : {p0, p1}) {
        EXPECT_GE(p->GetTransform().localPosition.z, s0 - 0.01f);
        EXPECT_LE(p->GetTransform().localPosition.z, s1 + 0.01f);
    }
    // Re-enabled, they start over.
    elevator->EnableSuimenObj(false);
    elevator->EnableSuimenObj(true);
    EXPECT_FLOAT_EQ(p0->GetTransform().localPosition.z, s0);
    EXPECT_FLOAT_EQ(p1->GetTransform().localPosition.z, s1);
}

TEST_F(EventTest, EventDreamZonesOpenTheCorridorAndShakeOnce) {
    Game().SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
    input->Init();
    elevator->EnableYumeNoNakaCollider(true);
    Object* body = W().Find("PlayerObj");
    // A copy, so the zone's position stays at hand whatever happens to the zone's object once it
    // is entered.
    const Transform zone = elevator->m_YumeNoNakaCollider->GetTransform();
    // Into the zone just outside the doors: the corridor opens.
    body->GetTransform().localPosition = {0, 0, zone.localPosition.z};
    Ticks(3);
    // The zone switches itself off on entry, which keeps it from firing again.
    EXPECT_FALSE(elevator->m_YumeNoNakaCollider->IsActiveSelf());
    EXPECT_TRUE(elevator->m_YumeNoNakaRoukaObj->IsActiveSelf());
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), ElevatorManager::DOOR_INNER_OPEN_X);

    // The quake zone of the corridor: camera only while the ground shakes, 600 frames.
    Object* quakeZone = W().Find("YumeNoNakaBillObj/QwakeZone");
    ASSERT_NE(quakeZone, nullptr);
    audio->ClearPlayLog();
    body->GetTransform().localPosition = {0, 0, quakeZone->GetTransform().localPosition.z};
    Ticks(3);
    EXPECT_FALSE(quakeZone->IsActiveSelf());
    EXPECT_EQ(input->GetStatus(), Player3DInput::STATUS::CAMERA_ONLY);
    EXPECT_TRUE(input->m_isJisinShake);
    EXPECT_EQ(Played("small_qwake"), 1);
    // The body leaves the zone while the ground shakes, so that stepping back in later is a fresh
    // entry and not a stay.
    body->GetTransform().localPosition = {0, 0, -0.3f};
    Ticks(600);
    EXPECT_EQ(input->GetStatus(), Player3DInput::STATUS::POSSIBLE);
    EXPECT_FALSE(input->m_isJisinShake);
    // Stepping back in does nothing: the zone is gone.
    body->GetTransform().localPosition = {0, 0, quakeZone->GetTransform().localPosition.z};
    Ticks(3);
    EXPECT_EQ(Played("small_qwake"), 1);
}

TEST_F(EventTest, EventDyingPhoneSequenceDarkensTheCabinBetweenItsScenes) {
    std::vector<std::string> log;
    // Switched on first, so that the dark light at the end is the work of the sequence.
    input->PlayerLightOnOff(true);
    Object* o = Util::CreateWidgetObject("prefab/elevator/ElBatteryZeroSyokaiDisp",
                                         "BatteryZeroSyokai", false);
    ASSERT_NE(o, nullptr);
    auto* seq = o->GetComponent<ElEventParent>();
    ASSERT_NE(seq, nullptr);
    // Both callbacks write to one log, which keeps their order: the phone goes off before the room
    // condition is set. They are in place before the first tick, so no call is missed.
    seq->m_onInitRoomCondition = [&] { log.push_back("InitRoomCondition"); };
    seq->m_onSumahoUiEnable = [&](bool ui, bool btn) {
        log.push_back(std::string("Sumaho ") + (ui ? "on" : "off") + (btn ? " on" : " off"));
    };
    W().Tick();
    Object* disp = W().Find("GameMainObj/BatteryZeroDispCanvas");
    ASSERT_NE(disp, nullptr) << "the dying phone shows with the first scene";
    int frames = 0;
    while (!seq->IsDone() && frames < 1000) {
        W().Tick();
        ++frames;
        // The check stops at frame 100, ten short of the wait, so a few frames spent elsewhere do
        // not upset it.
        if (!log.empty() && frames < 100)
            ADD_FAILURE() << "the cabin went dark before the 110-frame wait";
    }
    ASSERT_TRUE(seq->IsDone());
    // A lower bound, 230 frames, because the scenes add frames of their own.
    EXPECT_GE(frames, 110 + 120);
    EXPECT_EQ(W().Find("GameMainObj/BatteryZeroDispCanvas"), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"Sumaho off off", "InitRoomCondition"}));
    EXPECT_FALSE(W().Find("PlayerObj/ElevatorCamera/PlayerLight")->IsActiveSelf());
    EXPECT_EQ(Played("electro-cardiogram2"), 1);
}

TEST_F(EventTest, EventFirstMinutesLightThePhoneAndFreeTheBody) {
    std::vector<std::string> log;
    // Locked first, so that the free status at the end shows the sequence gave the body back.
    input->SetPlayerInputPossible(false);
    Object* o = Util::CreateWidgetObject("prefab/elevator/ELevatorSyokaiDisp2", "Syokai2", false);
    auto* seq = o->GetComponent<ElEventParent>();
    seq->m_onSumahoUiEnable = [&](bool ui, bool btn) {
        log.push_back(std::string(ui ? "on" : "off") + (btn ? " on" : " off"));
    };
    int frames = 0;
    while (!seq->IsDone() && frames < 500) {
        W().Tick();
        ++frames;
        // The phone must stay untouched for the first 30 frames. The comparison after the loop
        // also rules out a second call.
        if (frames < 31) {
            EXPECT_TRUE(log.empty()) << frames;
        }
    }
    EXPECT_TRUE(seq->IsDone());
    EXPECT_EQ(log, std::vector<std::string>{"on on"});
    EXPECT_TRUE(W().Find("PlayerObj/ElevatorCamera/PlayerLight")->IsActiveSelf());
    EXPECT_EQ(input->GetStatus(), Player3DInput::STATUS::POSSIBLE);
}

TEST_F(EventTest, EventFloodLooksDownAtTheWaterAndBackBetweenItsScenes) {
    const float pitch0 = input->m_totalAddY;
    Object* o = Util::CreateWidgetObject("prefab/elevator/ELFloodStartDisp", "Flood", false);
    auto* seq = o->GetComponent<ElEventParent>();
    float maxPitch = pitch0;
    int frames = 0;
    while (!seq->IsDone() && frames < 500) {
        W().Tick();
        ++frames;
        maxPitch = std::max(maxPitch, input->m_totalAddY);
    }
    EXPECT_TRUE(seq->IsDone());
    EXPECT_GE(frames, 91 + 46);
    // The view goes down 91 * 0.45 = 40.95 degrees and comes back 46 * 0.9 = 41.4, so it ends 0.45
    // above where it began.
    EXPECT_NEAR(maxPitch - pitch0, 91 * 0.45f, 1e-3f);
    EXPECT_NEAR(input->m_totalAddY - pitch0, 91 * 0.45f - 46 * 0.9f, 1e-3f);
}

TEST_F(EventTest, EventShikanoSequenceEndsCrouchedAfterItsTwoScenes) {
    Object* o = Util::CreateWidgetObject("prefab/elevator/ELevatorShikanoSyokaiDisp",
                                         "ShikanoSyokai", false);
    auto* seq = o->GetComponent<ElEventParent>();
    int frames = 0;
    while (!seq->IsDone() && frames < 3000) {
        W().Tick();
        ++frames;
    }
    ASSERT_TRUE(seq->IsDone());
    EXPECT_EQ(input->GetTatiSuwari(), Player3DInput::TATI_SUWARI_STATUS::SUWARI);
    EXPECT_FALSE(input->m_TatiSuwariBtn->m_interactable) << "the pose is forced for the talk";
    // 769 is the sum of the steps before the first scene, as added up in the other test of this
    // sequence. With the later pauses and turns the run must be longer than 912 frames.
    EXPECT_GT(frames, 769 + 21 + 61 + 61) << "every pause and turn after the first scene is taken";
}
