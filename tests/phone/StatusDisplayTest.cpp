// The status displays headless: the gauges' slide with a reservation, their values inside and
// outside the dream, a maximum of 0, the rising numbers' places, the overlay's open and close,
// the status bar's icons and the battery bar.
#include <cmath>

#include "PhoneTestWorld.h"
#include "data/GameData.h"
#include "phone/BatteryDisp.h"
#include "phone/CommonPlayerParamOnlyDispProc.h"
#include "phone/GageDisp.h"
#include "phone/PlayerParamDisp.h"
#include "phone/StatusBarDisp.h"
#include "widgets/CommonAddParamNums.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using S = PlayerParamDisp::STATUS;
using PC = ParamDef::PLAYER_CONDITION;
using RC = ParamDef::ROOM_CONDITION;
}  // namespace

// Fixture for the gauges, the status bar and the gauge overlay. Nothing is opened in SetUp, so a
// test can fill the game's record first and then see what a display picks up when it is created.
class StatusDisplayTest : public PhoneTestWorld {
  protected:
    // Uses EXPECT and a null return because a gtest ASSERT can't stand in a function that returns
    // a value. Callers must therefore check the result with ASSERT_NE before using it.
    PlayerParamDisp* OpenGages() {
        Object* o =
            Util::CreateWidgetObject(PlayerParamDisp::RESOURCE, PlayerParamDisp::OBJECT_NAME, true);
        EXPECT_NE(o, nullptr);
        return o ? o->GetComponent<PlayerParamDisp>() : nullptr;
    }
    StatusBarDisp* OpenBar() {
        Object* o =
            Util::CreateWidgetObject(StatusBarDisp::RESOURCE, StatusBarDisp::OBJECT_NAME, true);
        EXPECT_NE(o, nullptr);
        return o ? o->GetComponent<StatusBarDisp>() : nullptr;
    }
    // The index is the gauge's place in m_GageObj, not a PLAYER_PARAM value: LIFE sits at 0 and
    // CLEAN at 5. GetKindToIndex translates between the two.
    static float GageY(PlayerParamDisp* d, int32_t i) {
        return d->m_GageObj[static_cast<size_t>(i)].obj->GetTransform().localPosition.y;
    }
};

TEST_F(StatusDisplayTest, GaugesSlideInElevenFramesAndAShowDuringAHideWaits) {
    PlayerParamDisp* d = OpenGages();
    ASSERT_NE(d, nullptr);
    ASSERT_TRUE(d->IsInited());
    EXPECT_EQ(d->m_status, S::HIDE);
    EXPECT_FALSE(d->m_GageObj[0].obj->IsActiveSelf());
    // Taken while the gauge is still hidden, so this is the place the slide has to come back to
    // exactly.
    const float rest = GageY(d, 0);

    d->GageEnable(true);
    Frames(1);  // counter 0: placed 20 above and moved 2 down
    EXPECT_TRUE(d->m_GageObj[0].obj->IsActiveSelf());
    // A smaller y is higher up: rest - 20 for the start, + 2 for the first step, gives rest - 18.
    // The alpha is still 0 here, so the gauge is active but can't be seen yet.
    EXPECT_FLOAT_EQ(GageY(d, 0), rest - 18.0f);
    EXPECT_FLOAT_EQ(d->m_canvasGroup->m_groupAlpha, 0.0f);
    // Ten frames have now run. The status must still be DISP_DO, because the change to DISP has a
    // frame of its own.
    Frames(9);
    EXPECT_EQ(d->m_status, S::DISP_DO);
    Frames(1);  // the eleventh frame ends the slide
    EXPECT_EQ(d->m_status, S::DISP);
    EXPECT_FLOAT_EQ(GageY(d, 0), rest);
    EXPECT_FLOAT_EQ(d->m_canvasGroup->m_groupAlpha, 1.0f);
    EXPECT_FALSE(d->IsBusy());

    // Three frames into the hide, a show request must not turn the slide round. It is kept in
    // m_reserveStatus while the hide runs to its end.
    d->GageEnable(false);
    Frames(3);
    d->GageEnable(true);  // reserved until the hide is over
    EXPECT_EQ(d->m_reserveStatus, S::DISP_DO);
    int busyFrames = 0;
    // The count of 20 only bounds the loop, so a hide that never ended would fail the check below
    // instead of hanging the test.
    while (d->m_status != S::HIDE && busyFrames < 20) {
        EXPECT_TRUE(d->IsBusy());
        Frames(1);
        ++busyFrames;
    }
    EXPECT_EQ(d->m_status, S::HIDE);
    // HIDE alone does not mean idle. IsBusy also covers the reservation, so code that waits on it
    // sees no gap between the end of the hide and the start of the show.
    EXPECT_TRUE(d->IsBusy()) << "the reservation still waits";
    EXPECT_FALSE(d->m_GageObj[0].obj->IsActiveSelf());
    Frames(1);  // the reservation is taken
    EXPECT_EQ(d->m_status, S::DISP_DO);
    Frames(11);
    EXPECT_EQ(d->m_status, S::DISP);
    EXPECT_FALSE(d->IsBusy());

    d->GageEnable(false);
    Frames(2);
    // Only two frames of the hide have run. The reservation above showed that an ordinary hide is
    // still going after three, so reaching HIDE in the next frame is HideSoon's doing.
    d->HideSoon();
    Frames(1);
    EXPECT_EQ(d->m_status, S::HIDE) << "HideSoon ends the slide in the next frame";
}

TEST_F(StatusDisplayTest, GaugeValuesFollowTheRecordAndAreFullInsideTheDream) {
    // The record is filled before the gauges exist and no update is requested in this half, so
    // opening and showing them must be enough to bring in 30 and 4.
    game().SetPlayerParam(P::LIFE, 30);
    game().SetPlayerParam(P::CLEAN, 4);
    PlayerParamDisp* d = OpenGages();
    ASSERT_NE(d, nullptr);
    d->GageEnable(true);
    // One frame more than the eleven the slide takes.
    Frames(12);
    const auto& life = d->GetGage(P::LIFE);
    EXPECT_EQ(life.max, game().GetPlayerMaxParam(P::LIFE));
    EXPECT_EQ(life.bar->GetValue(), 30);
    EXPECT_EQ(d->GetGage(P::CLEAN).bar->GetValue(), 4);
    EXPECT_EQ(d->m_GageObj[0].obj->RequireChildComponent<Text>("Value")->GetText(), "30");
    EXPECT_EQ(d->m_GageObj[0].obj->RequireChildComponent<Text>("Max")->GetText(),
              "/" + std::to_string(game().GetPlayerMaxParam(P::LIFE)));

    game().SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
    // The gauges are told to read again after the change of play status. LIFE and CLEAN were given
    // 30 and 4, yet inside the dream each bar has to stand at its maximum.
    d->UpdatePlayerParamDisp();
    // The kinds that have a gauge are numbered 1 to 6 here. A change to the order of PLAYER_PARAM
    // has to be followed in this loop.
    for (int32_t k = 1; k <= 6; ++k) {
        const auto p = static_cast<P>(k);
        EXPECT_EQ(d->GetGage(p).bar->GetValue(), game().GetPlayerMaxParam(p)) << k;
    }
}

TEST_F(StatusDisplayTest, AMaximumOfZeroDrawsAnEmptyBarAndValuesClampToTheBar) {
    PlayerParamDisp* d = OpenGages();
    ASSERT_NE(d, nullptr);
    // The value goes in before the maximum, so lowering the maximum to 0 has to pull the stored 40
    // down to 0 as well.
    d->SetParamProgress(P::WATER, 40);
    d->SetParamMax(P::WATER, 0);
    Frames(1);
    const auto& w = d->GetGage(P::WATER);
    EXPECT_EQ(w.now, 0);
    const Image* fill = w.obj->RequireChildComponent<Image>("Fill");
    // Dividing by a maximum of 0 would give NaN or infinity as the fill. The finite check tells
    // that failure apart from a merely wrong amount.
    EXPECT_TRUE(std::isfinite(fill->m_fillAmount));
    EXPECT_FLOAT_EQ(fill->m_fillAmount, 0.0f);
    EXPECT_EQ(w.obj->RequireChildComponent<Text>("Max")->GetText(), "/0");

    d->SetParamMax(P::WATER, -5);  // ignored
    EXPECT_EQ(d->GetGage(P::WATER).max, 0);
    d->SetParamMax(P::WATER, 50);
    // With a maximum of 50, a value of 80 is held at 50 and fills the bar, -3 is held at 0, and 25
    // gives 25 / 50 = 0.5. The fill is read after a frame has run.
    d->SetParamProgress(P::WATER, 80);
    Frames(1);
    EXPECT_EQ(d->GetGage(P::WATER).now, 50);
    EXPECT_FLOAT_EQ(fill->m_fillAmount, 1.0f);
    d->SetParamProgress(P::WATER, -3);
    Frames(1);
    EXPECT_EQ(d->GetGage(P::WATER).now, 0);
    d->SetParamProgress(P::WATER, 25);
    Frames(1);
    EXPECT_FLOAT_EQ(fill->m_fillAmount, 0.5f);
    // COGNITION and BATTERY have no gauge: nothing happens.
    d->SetParamMax(P::BATTERY, 10);
    d->SetParamProgress(P::COGNITION, 10);
    // -1 stands for a kind without a gauge. It must be caught before the index is cast to size_t,
    // where it would become a huge number.
    EXPECT_EQ(PlayerParamDisp::GetKindToIndex(P::BATTERY), -1);
    EXPECT_EQ(PlayerParamDisp::GetKindToIndex(P::LIFE), 0);
    EXPECT_EQ(PlayerParamDisp::GetKindToIndex(P::CLEAN), 5);
}

// The rising number beside a gauge carries the change: "+n" for a gain, the negative number for
// a loss, each beside its own parameter's gauge.
TEST_F(StatusDisplayTest, RisingNumbersShowTheChangeBesideTheirGauge) {
    PlayerParamDisp* d = OpenGages();
    ASSERT_NE(d, nullptr);
    // No frame is run in this test: the number object must exist and carry its text as soon as
    // CreateAddParamNum returns.
    d->CreateAddParamNum(P::LIFE, 12);
    d->CreateAddParamNum(P::CLEAN, -3);
    const struct {
        P kind;
        const char* text;
    } cases[] = {{P::LIFE, "+12"}, {P::CLEAN, "-3"}};
    for (const auto& c : cases) {
        Object* gage =
            d->m_GageObj[static_cast<size_t>(PlayerParamDisp::GetKindToIndex(c.kind))].obj;
        // The search starts at the gauge itself, so a number hung under another parameter's gauge
        // is not found and the case fails.
        Object* num = gage->FindChild(PlayerParamDisp::ADD_PARAM_OBJECT_NAME);
        ASSERT_NE(num, nullptr) << c.text;
        EXPECT_EQ(num->GetComponent<CommonAddParamNums>()->m_text->m_text, c.text);
    }
}

TEST_F(StatusDisplayTest, PercentGaugeShowsTheSlidersWholePercent) {
    // The fraction is cut off, not rounded: 42.9 gives 42. NaN needs its own answer because
    // converting it to an integer is undefined in C++, and values over 100 are held at 100.
    EXPECT_EQ(GageDisp::GetPerText(42.9f), "42%");
    EXPECT_EQ(GageDisp::GetPerText(std::nanf("")), "0%");
    EXPECT_EQ(GageDisp::GetPerText(130), "100%");
}

TEST_F(StatusDisplayTest, ConditionIconsPackFromTheFirstPlace) {
    struct Case {
        bool injury;
        RC room;
        bool kehai;
        std::vector<std::string> sprites;
    };
    // The order matters: the first case fills three places, and the later ones must empty those
    // they no longer need. The kehai icon is third in the first case but moves to the first place
    // when it stands alone.
    const std::vector<Case> cases = {
        {true,
         RC::FIRE,
         true,
         {"images/ui/joutai_taityou", "images/ui/joutai_kaji", "images/ui/joutai_kehai"}},
        {false, RC::NONE, true, {"images/ui/joutai_kehai"}},
        {false, RC::FLOOD, false, {"images/ui/joutai_shinsui"}},
        {false, RC::NONE, false, {}},
    };
    StatusBarDisp* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    for (const Case& c : cases) {
        // The bar and the record are shared by the cases, so conditions left from the case before
        // are removed first.
        game().DeletePlayerConditionAll();
        if (c.injury) game().SetPlayerCondition(PC::INJURY);
        game().SetRoomCondition(c.room);
        game().m_isKehai = c.kehai;
        bar->UpdateStatusBarDisp();
        for (size_t i = 0; i < bar->m_JoutaiIcon.size(); ++i) {
            Object& place = bar->m_JoutaiIcon[i]->GetObject();
            if (i < c.sprites.size()) {
                EXPECT_TRUE(place.IsActiveSelf()) << i;
                EXPECT_EQ(bar->m_JoutaiIcon[i]->m_sprite, c.sprites[i]) << i;
            } else {
                EXPECT_FALSE(place.IsActiveSelf()) << i;
            }
        }
    }
}

TEST_F(StatusDisplayTest, BarShowsDayTimeTurnAndSignal) {
    game().SetNowDay(3);
    game().SetNowTime(ParamDef::TIME_KIND::NOON);
    game().SetNowTurn(7);
    game().SetSumahoDenpaOn(false);
    StatusBarDisp* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    bar->UpdateStatusBarDisp();
    // The day is padded to two digits, so 3 becomes "03", while the turn is written plainly
    // against a fixed ten.
    EXPECT_EQ(bar->m_DayText->GetText(), "03");
    EXPECT_EQ(bar->m_TimeIcon->m_sprite, "images/ui/time_1");
    EXPECT_EQ(bar->m_TurnText->GetText(), "7/10");
    EXPECT_EQ(bar->m_DenpaIcon->m_sprite, "images/ui/denpa_0");
    game().SetSumahoDenpaOn(true);
    bar->UpdateStatusBarDisp();
    EXPECT_EQ(bar->m_DenpaIcon->m_sprite, "images/ui/denpa_1");
}

TEST_F(StatusDisplayTest, BatteryBarHeightLowIconsAndTheIconComingBack) {
    StatusBarDisp* bar = OpenBar();
    ASSERT_NE(bar, nullptr);
    BatteryDisp* b = bar->m_battery;
    Object& remain = b->m_RemainObj->GetObject();
    // The foot is the lower edge on screen, y plus height, since y grows downwards. It is measured
    // in world space, so a change of anchor or pivot that shifted the bar would show.
    const auto foot = [&] {
        const Rect r = world().GetUi().GetWorldRect(remain);
        return r.y + r.h;
    };
    // The height is in proportion to the percentage: 48 at 90 gives 48 * 100 / 90 = 53.33 at 100
    // and 24 at 45.
    b->SetBatteryPerNum(90);
    EXPECT_FLOAT_EQ(b->m_RemainObj->m_size.y, 48.0f);
    const float foot90 = foot();
    b->SetBatteryPerNum(100);
    EXPECT_NEAR(b->m_RemainObj->m_size.y, 53.333336f, 1e-4f);
    EXPECT_NEAR(foot(), foot90, 1e-3f) << "the bar grows upwards from its foot";
    b->SetBatteryPerNum(45);
    EXPECT_NEAR(b->m_RemainObj->m_size.y, 24.0f, 1e-4f);
    EXPECT_NEAR(foot(), foot90, 1e-3f);
    EXPECT_EQ(b->m_perText->GetText(), "45%");

    struct Low {
        int32_t per;
        const char* sprite;
    };
    // From 3 down the bar is hidden and the icon carries the level, with 1 and 0 sharing the last
    // picture. 4 is the lowest value that still shows the bar.
    for (const Low& l : {Low{3, "images/ui/battery_low_0"}, Low{2, "images/ui/battery_low_1"},
                         Low{1, "images/ui/battery_low_2"}, Low{0, "images/ui/battery_low_2"}}) {
        b->SetBatteryPerNum(l.per);
        EXPECT_FALSE(remain.IsActiveSelf()) << l.per;
        EXPECT_EQ(b->m_icon->m_sprite, l.sprite) << l.per;
    }
    // A continued run refills the battery: the ordinary picture returns with the bar.
    b->SetBatteryPerNum(4);
    EXPECT_TRUE(remain.IsActiveSelf());
    EXPECT_EQ(b->m_icon->m_sprite, BatteryDisp::BATTERY_SPRITE);
    b->SetBatteryPerNum(70);
    EXPECT_NEAR(foot(), foot90, 1e-3f);

    // The same low state reached through the record: UpdateStatusBarDisp has to hand the BATTERY
    // parameter on to the battery display.
    game().SetPlayerParam(P::BATTERY, 3);
    bar->UpdateStatusBarDisp();
    EXPECT_EQ(b->m_perText->GetText(), "3%");
    EXPECT_EQ(b->m_icon->m_sprite, "images/ui/battery_low_0");
}

TEST_F(StatusDisplayTest, OverlayOpensWithTheGaugesAndClosesOnceBothHaveFinished) {
    CommonPlayerParamOnlyDispProc* p = CommonPlayerParamOnlyDispProc::Create();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObject().GetName(), "PlayerParamOnlyCanvas");
    EXPECT_EQ(p->m_step, CommonPlayerParamOnlyDispProc::STEP::STEP_INIT_WAIT);
    // Nothing is called to start the opening. The overlay leaves STEP_INIT_WAIT by itself and
    // becomes idle with the gauges fully shown.
    const int toIdle =
        TicksUntil([&] { return p->m_step == CommonPlayerParamOnlyDispProc::STEP::STEP_IDLE; }, 60);
    ASSERT_GT(toIdle, 0);
    EXPECT_EQ(p->m_paramDisp->m_status, S::DISP);
    Tap(&p->GetObject(), "Window/CloseBtn");
    EXPECT_EQ(CountPlays("audio/se/select"), 1);
    EXPECT_EQ(p->m_step, CommonPlayerParamOnlyDispProc::STEP::STEP_HIDE_START);
    p->OnTouchCloseBtn(true);  // a second close while closing is ignored
    EXPECT_EQ(CountPlays("audio/se/select"), 1);
    // IsDone must wait for both the gauges' slide and the window's own closing, whichever takes
    // longer.
    const int toDone = TicksUntil([&] { return p->IsDone(); }, 60);
    ASSERT_GT(toDone, 0);
    EXPECT_EQ(p->m_paramDisp->m_status, S::HIDE);
    EXPECT_TRUE(p->m_window->IsFinish());

    // Being done does not remove the overlay. It stays usable until DestroyObj, and p must not be
    // touched after that.
    p->EnableCloseBtn(false);
    EXPECT_FALSE(p->m_CloseBtn->IsActiveSelf());
    p->SetSortLastRender(16);
    EXPECT_EQ(p->m_canvas->m_sortOrder, 16);
    p->DestroyObj();
    Frames(1);
    EXPECT_EQ(Under("PlayerParamOnlyCanvas"), nullptr);
}
