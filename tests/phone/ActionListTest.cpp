// The action window headless: plates in their rows, the dialer's limits and its 119 line, the
// fire block, finished work, one result per window, and the cabin's confirmation window.
#include <map>

#include "PhoneTestWorld.h"
#include "data/TmpData.h"
#include "phone/ActionListProc.h"
#include "phone/CommonActionSoloWindow.h"
#include "phone/DayalInput.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using K = ActionListPlate::ACTION_LIST_KIND;
using F = GameData::EVENT_FLAG;
using R = ActionListProc::RESULT;
using C = CharaDefine::CHARA_KIND;
}  // namespace

// Opens the action window in a chosen state and works its plates and keys. Actions start switched
// off, so a test sees just the plates it asks for. Flags and enabled actions stay in the game
// record when a window goes, and a test that opens a second window first destroys the old one and
// runs a frame.
class ActionListTest : public PhoneTestWorld {
  protected:
    void SetUp() override {
        PhoneTestWorld::SetUp();
        // Kinds 1 to 8 are the real actions; the loops in the tests below use the same range.
        for (int32_t k = 1; k < 9; ++k) game().SetActionEnable(static_cast<K>(k), false);
    }
    // The display type is put in the game record before the window is made, because the window
    // takes its starting side from there. If creation fails, the test is marked as failed and the
    // caller gets null.
    ActionListProc* Open(ActionListProc::ACTION_DISP_TYPE type) {
        game().SetActionDispType(type);
        Object* o =
            Util::CreateWidgetObject(ActionListProc::RESOURCE, ActionListProc::OBJECT_NAME, true);
        EXPECT_NE(o, nullptr);
        Frames(11);  // faded in
        return o ? o->GetComponent<ActionListProc>() : nullptr;
    }
    // Switches the given kinds on but none off, so a test that opens several lists has to clear
    // the earlier kinds itself. With tutorialSeen false the list opens under its tutorial and the
    // plates do not react yet.
    ActionListProc* OpenList(std::initializer_list<K> enabled, bool tutorialSeen = true) {
        game().SetEventFlag(F::ACTION_LIST_TUTORIAL, tutorialSeen);
        for (K k : enabled) game().SetActionEnable(k, true);
        return Open(ActionListProc::ACTION_DISP_TYPE::ACTION_LIST);
    }
    void TapPlate(ActionListProc* p, K kind) {
        ActionListPlate* plate = p->FindPlate(kind);
        // The ASSERT leaves only this helper: a missing plate fails the test, but the caller
        // carries on with its next line.
        ASSERT_NE(plate, nullptr) << EnumToName(kind);
        Tap(&plate->GetObject());
    }
    void Keys(ActionListProc* p, const std::string& keys) {
        // Digits name their own key and four signs stand for the rest, with < for delete and ! for
        // call. So 110! taps Key1, Key1, Key0 and Key14.
        for (char c : keys) {
            const std::string name = c == '*'   ? "Key11"
                                     : c == '#' ? "Key12"
                                     : c == '<' ? "Key13"
                                     : c == '!' ? "Key14"
                                                : std::string("Key") + c;
            Tap(&p->GetObject(), "Window/Dayal/Keys/" + name);
        }
    }
    std::string Number(ActionListProc* p) { return p->m_DayalScript->GetDayalText(); }
    // Gives null while no pop-up is there, so tests use it both to see one appear and to wait
    // until it has gone.
    CommonPopUpWindow* PopUp() {
        Object* o = Under(CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
};

TEST_F(ActionListTest, PlatesTakeTheirRowsAfterTheEnabledActions) {
    struct Case {
        std::vector<K> enabled;
        std::map<K, float> rows;  // kind -> row y, every other kind absent
    };
    // Calls fill the rows from 405 downwards and talks and work from -19, both in steps of 112:
    // 405, 293, 181 and -19, -131, -243. Rows close up, so a missing kind leaves no gap. Of
    // several enabled works one gets a plate: ACTION_GAREKI comes before ACTION_DOOR, and that
    // before ACTION_TOTTE.
    const std::vector<Case> cases = {
        {{K::DENWA_IMOUTO, K::KAIWA_SHIKANO}, {{K::DENWA_IMOUTO, 405}, {K::KAIWA_SHIKANO, -19}}},
        {{K::ACTION_TOTTE, K::ACTION_DOOR, K::ACTION_GAREKI}, {{K::ACTION_GAREKI, -19}}},
        {{K::DENWA_BANDOU, K::DENWA_AMANO, K::KAIWA_KAKOGAWA, K::ACTION_DOOR, K::ACTION_TOTTE},
         {{K::DENWA_BANDOU, 405},
          {K::DENWA_AMANO, 293},
          {K::KAIWA_KAKOGAWA, -19},
          {K::ACTION_DOOR, -131}}},
        {{K::DENWA_IMOUTO, K::DENWA_BANDOU, K::DENWA_AMANO, K::KAIWA_SHIKANO, K::KAIWA_KAKOGAWA,
          K::ACTION_TOTTE},
         {{K::DENWA_IMOUTO, 405},
          {K::DENWA_BANDOU, 293},
          {K::DENWA_AMANO, 181},
          {K::KAIWA_SHIKANO, -19},
          {K::KAIWA_KAKOGAWA, -131},
          {K::ACTION_TOTTE, -243}}},
    };
    for (const Case& c : cases) {
        // The kinds of the case before are still in the game record and would add plates to this
        // one.
        for (int32_t k = 1; k < 9; ++k) game().SetActionEnable(static_cast<K>(k), false);
        // The window opens with nothing enabled and the kinds are switched on afterwards, so the
        // plates found below can come only from the rebuild.
        ActionListProc* p = OpenList({});
        for (K k : c.enabled) game().SetActionEnable(k, true);
        p->OnTouchKirikaeBtn();  // to the dialer and back rebuilds the list
        p->OnTouchKirikaeBtn();
        Frames(1);
        // Goes over all the kinds and not just the expected ones, so a plate too many fails as
        // well as one too few.
        for (int32_t k = 1; k < 9; ++k) {
            const K kind = static_cast<K>(k);
            ActionListPlate* plate = p->FindPlate(kind);
            const auto want = c.rows.find(kind);
            if (want == c.rows.end()) {
                EXPECT_EQ(plate, nullptr) << EnumToName(kind);
                continue;
            }
            ASSERT_NE(plate, nullptr) << EnumToName(kind);
            EXPECT_EQ(plate->GetPosition().y, want->second) << EnumToName(kind);
            EXPECT_EQ(plate->GetObject().GetName(), "ActionPlate" + std::to_string(k));
        }
        // The next case makes a window under the same name, so this one is destroyed and given a
        // frame to go.
        p->DestroyObj();
        Frames(1);
    }
}

// A heading shows only over plates of its own; with no plate at all the list says what to do
// instead of showing bare headings.
TEST_F(ActionListTest, HeadingsOnlyOverTheirPlatesAndAnEmptyListSaysSo) {
    struct Case {
        std::vector<K> enabled;
        bool calls, rest, empty;  // the call heading, the talk and work heading, the empty text
    };
    // Talks and work share a heading, so either alone brings it up. The empty text and the
    // headings exclude each other: the text shows only in the case where both headings are hidden.
    const std::vector<Case> cases = {
        {{}, false, false, true},
        {{K::DENWA_BANDOU}, true, false, false},
        {{K::KAIWA_KAKOGAWA}, false, true, false},
        {{K::ACTION_TOTTE}, false, true, false},
        {{K::DENWA_IMOUTO, K::KAIWA_SHIKANO}, true, true, false},
    };
    for (const Case& c : cases) {
        for (int32_t k = 1; k < 9; ++k) game().SetActionEnable(static_cast<K>(k), false);
        // The kinds are set before the window opens, so this covers the first build of the list
        // and not the rebuild after a switch.
        for (K k : c.enabled) game().SetActionEnable(k, true);
        game().SetEventFlag(F::ACTION_LIST_TUTORIAL, true);
        ActionListProc* p = Open(ActionListProc::ACTION_DISP_TYPE::ACTION_LIST);
        ASSERT_NE(p, nullptr);
        const std::string what = ::testing::PrintToString(c.enabled.size()) + " kinds";
        EXPECT_EQ(p->m_DenwaSetumeiText->GetObject().IsActiveSelf(), c.calls) << what;
        EXPECT_EQ(p->m_ShortcutSetumeiText->GetObject().IsActiveSelf(), c.rest) << what;
        EXPECT_EQ(p->m_EmptyText->IsActiveSelf(), c.empty) << what;
        p->DestroyObj();
        Frames(1);
    }
}

// A finished work keeps its plate (its chance reads ---%) but greyed, so it does not read as a
// choice still open; an unfinished one keeps the layout's colour.
TEST_F(ActionListTest, AFinishedWorkPlateIsGreyed) {
    // Set before the list opens, because the plate takes its colour when it is made.
    game().SetEventFlag(F::SUCCESE_TENJOU_SAGYOU, true);
    ActionListProc* p = OpenList({K::ACTION_GAREKI});
    ActionListPlate* done = p->FindPlate(K::ACTION_GAREKI);
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(done->GetObject().GetComponent<Image>()->m_color, ActionListPlate::DONE_PLATE_COLOR);
    p->DestroyObj();
    Frames(1);
    // The same plate is opened again with the flag off. Without this half, a plate that is grey in
    // both states would pass.
    game().SetEventFlag(F::SUCCESE_TENJOU_SAGYOU, false);
    p = OpenList({K::ACTION_GAREKI});
    ActionListPlate* open = p->FindPlate(K::ACTION_GAREKI);
    ASSERT_NE(open, nullptr);
    // The normal colour belongs to the layout, so the check asks only that it is not the grey one
    // and survives a change of the layout.
    EXPECT_NE(open->GetObject().GetComponent<Image>()->m_color, ActionListPlate::DONE_PLATE_COLOR);
}

TEST_F(ActionListTest, PlateTextsShowChanceTrustProgressAndTheUnknownName) {
    // One open talk and one finished work are set up, so that the two kinds of plate can be
    // compared in a single list.
    game().SetActionKakuritu(K::KAIWA_SHIKANO, 40);
    game().SetShinraido(C::SHIKANO_YUKO, 25);
    game().SetActionKakuritu(K::ACTION_DOOR, 70);
    game().SetSagyouSintyoku(30);
    game().SetEventFlag(F::SUCCESE_DOOR_KOJIAKE, true);
    ActionListProc* p = OpenList({K::KAIWA_SHIKANO, K::ACTION_DOOR});
    ActionListPlate* shikano = p->FindPlate(K::KAIWA_SHIKANO);
    ASSERT_NE(shikano, nullptr);
    // Her name is hidden because the flag SHIKANO_KAIWA_2 is not set in this test.
    EXPECT_EQ(shikano->m_TitleText->GetText(), "???と会話する");
    EXPECT_EQ(shikano->m_KakurituText->GetText(), "応答確率：40%");
    EXPECT_EQ(shikano->m_KakurituText->m_color, (Color{1, 0, 0, 1})) << "below 50 reads red";
    EXPECT_EQ(shikano->m_ShinraidoText->GetText(), "　信頼度：25%");
    EXPECT_FALSE(shikano->m_SetumeiText->GetObject().IsActiveSelf());
    EXPECT_TRUE(shikano->m_skillGameObj->IsActiveSelf());
    EXPECT_EQ(shikano->m_skillIconImage[0]->m_sprite, "images/ui/skill_type_3");
    ActionListPlate* door = p->FindPlate(K::ACTION_DOOR);
    ASSERT_NE(door, nullptr);
    // The chance was set to 70, but a finished work shows dashes in its place. With no number to
    // judge, the text does not turn red either.
    EXPECT_EQ(door->m_KakurituText->GetText(), "成功確率：---%");
    EXPECT_NE(door->m_KakurituText->m_color, (Color{1, 0, 0, 1}));
    // The same text field holds trust on a talk plate and progress on a work plate, so its meaning
    // depends on the plate's kind.
    EXPECT_EQ(door->m_ShinraidoText->GetText(), "　進捗率：30%");
    EXPECT_FALSE(door->m_skillGameObj->IsActiveSelf());

    // A finished plate still takes the tap: it answers with a message and leaves the window open
    // for another choice.
    TapPlate(p, K::ACTION_DOOR);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), "この作業は既に完了しています。");
    EXPECT_FALSE(p->m_isClose);
}

// A work's plate reads as finished by its own flag alone; once Shikano has told her name, her
// plate shows it. (The list offers one work at a time.)
TEST_F(ActionListTest, OnlyItsOwnFlagFinishesAWorkPlateAndHerToldNameShows) {
    // Pairs a work with the one flag that finishes it. Both loops below run over this table, so a
    // new work needs a row here.
    const struct {
        F flag;
        K work;
    } works[] = {{F::GET_TESURI, K::ACTION_TOTTE},
                 {F::SUCCESE_DOOR_KOJIAKE, K::ACTION_DOOR},
                 {F::SUCCESE_TENJOU_SAGYOU, K::ACTION_GAREKI}};
    game().SetEventFlag(F::SHIKANO_KAIWA_2, true);
    for (const auto& shown : works) {
        // Nine rounds: each work is shown once with each flag. The dashes may appear only in the
        // three rounds where the two belong together; in the other six the chance stays at 60%.
        for (const auto& set : works) {
            SCOPED_TRACE(std::string(EnumToName(shown.work)) + " with " +
                         std::string(EnumToName(set.flag)));
            for (const auto& w : works) {
                // Switches all the works off and leaves exactly one flag set, clearing what the
                // round before left. OpenList then enables the one work to be shown.
                game().SetActionEnable(w.work, false);
                game().SetEventFlag(w.flag, w.flag == set.flag);
            }
            game().SetActionKakuritu(shown.work, 60);
            ActionListProc* p = OpenList({K::KAIWA_SHIKANO, shown.work});
            ASSERT_NE(p, nullptr);
            ASSERT_NE(p->FindPlate(K::KAIWA_SHIKANO), nullptr);
            EXPECT_EQ(p->FindPlate(K::KAIWA_SHIKANO)->m_TitleText->GetText(), "鹿野結子と会話する");
            ActionListPlate* plate = p->FindPlate(shown.work);
            ASSERT_NE(plate, nullptr);
            EXPECT_EQ(plate->m_KakurituText->GetText(),
                      shown.flag == set.flag ? "成功確率：---%" : "成功確率：60%");
            p->DestroyObj();
            Frames(1);
        }
    }
}

TEST_F(ActionListTest, DuringAFireTalksAndWorkAreBlockedButCallsGoThrough) {
    // The fire is set before the window opens, and the block is already in force when the list
    // comes up.
    game().SetRoomCondition(ParamDef::ROOM_CONDITION::FIRE);
    ActionListProc* p =
        OpenList({K::DENWA_AMANO, K::KAIWA_SHIKANO, K::KAIWA_KAKOGAWA, K::ACTION_TOTTE});
    ASSERT_TRUE(p->m_isNoUseShortCutAction);
    for (K k : {K::KAIWA_SHIKANO, K::KAIWA_KAKOGAWA, K::ACTION_TOTTE}) {
        TapPlate(p, k);
        CommonPopUpWindow* pop = PopUp();
        ASSERT_NE(pop, nullptr) << EnumToName(k);
        EXPECT_EQ(pop->m_SetumeiText->GetText(), "今はショートカットが使用できません。");
        // A refused tap must leave no result behind, since the same window is used again for the
        // next plate and for the call at the end.
        EXPECT_EQ(p->GetResult(), R::NONE);
        Frames(12);
        Tap(&pop->m_NoBtn->GetObject());
        // The pop-up has to be gone before the next round, or PopUp() would find the old one and
        // the check would pass without a new message.
        ASSERT_GE(TicksUntil([&] { return PopUp() == nullptr; }, 60), 0)
            << "the window takes the pop-up down";
    }
    // The same window is still open after three refusals, and a call ends it as usual. Its result
    // is DAYAL, with the character telling who is called.
    TapPlate(p, K::DENWA_AMANO);
    ASSERT_GE(TicksUntil([&] { return p->IsDone(); }, 30), 0);
    EXPECT_EQ(p->GetResult(), R::DAYAL);
    EXPECT_EQ(p->GetCharaKind(), C::AMANO_SHINNICHI);
}

TEST_F(ActionListTest, KakogawaGoneCannotBeSelected) {
    game().SetEventFlag(F::KAKOGAWA_RIDATU, true);
    ActionListProc* p = OpenList({K::KAIWA_KAKOGAWA});
    // Her leaving does not take the plate out of the list; the refusal comes when it is tapped.
    TapPlate(p, K::KAIWA_KAKOGAWA);
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), "選択することができません。");
}

TEST_F(ActionListTest, AClosingWindowTakesNoSecondChoice) {
    ActionListProc* p = OpenList({K::DENWA_IMOUTO, K::KAIWA_SHIKANO, K::ACTION_GAREKI});
    TapPlate(p, K::KAIWA_SHIKANO);
    // The result and the character are settled at the tap, while the window still has its fade to
    // run. Until IsDone() the object is alive and could be touched again.
    ASSERT_TRUE(p->m_isClose);
    EXPECT_EQ(p->GetResult(), R::KAIWA);
    // A second plate, the switch and the close button while it fades change nothing.
    p->FindPlate(K::DENWA_IMOUTO)->OnTouch();
    // The handlers are called directly and not through taps, so it is the handlers themselves that
    // have to refuse once the window is closing.
    p->FindPlate(K::ACTION_GAREKI)->OnTouch();
    p->OnTouchCloseBtn(true);
    p->OnTouchKirikaeBtn();
    ASSERT_GE(TicksUntil([&] { return p->IsDone(); }, 30), 0);
    EXPECT_EQ(p->GetResult(), R::KAIWA);
    EXPECT_EQ(p->GetCharaKind(), C::SHIKANO_YUKO);
    // The switch would have written the dialer into the game record, and the next window would
    // then have opened on the wrong side.
    EXPECT_EQ(game().GetActionDispType(), ActionListProc::ACTION_DISP_TYPE::ACTION_LIST);
}

TEST_F(ActionListTest, CloseEndsInTenFramesWithNoResult) {
    // The dialer is opened and not the list, so the list's tutorial does not get in the way of
    // counting frames.
    ActionListProc* p = Open(ActionListProc::ACTION_DISP_TYPE::ACTION_DENWA);
    Tap(&p->GetObject(), "Window/CloseBtn");
    EXPECT_TRUE(p->m_isClose);
    EXPECT_EQ(TicksUntil([&] { return p->IsDone(); }, 30), 9)
        << "ten fade frames, one already run by the tap's release";
    EXPECT_EQ(p->GetResult(), R::NONE);
}

TEST_F(ActionListTest, FirstListShowingPlaysTheTutorialAndPlatesWaitForIt) {
    ActionListProc* p = OpenList({K::DENWA_IMOUTO}, false);
    // The flag is set when the tutorial starts, not when it ends, so it marks the tutorial as
    // shown even while it is still running.
    EXPECT_TRUE(game().IsEventFlag(F::ACTION_LIST_TUTORIAL));
    ASSERT_TRUE(p->m_isTutorial);
    p->FindPlate(K::DENWA_IMOUTO)->OnTouch();
    Frames(2);
    EXPECT_FALSE(p->m_isClose) << "no plate reacts under the tutorial";
    // FinishNovel returns the lines it read, so a result that is not empty proves that a scene was
    // really playing.
    EXPECT_FALSE(FinishNovel().empty());
    // The window notices the end of the scene in its own update, so it needs a frame before the
    // plates react again.
    Frames(1);
    EXPECT_FALSE(p->m_isTutorial);
    TapPlate(p, K::DENWA_IMOUTO);
    EXPECT_TRUE(p->m_isClose);
    EXPECT_EQ(p->GetCharaKind(), C::SISTER);
}

TEST_F(ActionListTest, KeypadHoldsSixteenCharactersAndPlaysATonePerKey) {
    ActionListProc* p = Open(ActionListProc::ACTION_DISP_TYPE::ACTION_DENWA);
    EXPECT_EQ(p->m_titleText->GetText(), "ダイヤル");
    EXPECT_EQ(p->m_KirikaeBtnText->GetText(), "アクション");
    // Tried before any digit is entered, since both keys have an effect once there is a number.
    Keys(p, "<!");  // delete and call on an empty number do nothing
    EXPECT_EQ(Number(p), "");
    EXPECT_FALSE(p->m_DayalScript->isDayal());
    Keys(p, "12*#");
    EXPECT_EQ(Number(p), "12*#");
    // The tones are counted before the loop below, which enters more digits and would play the
    // tone for 1 again.
    EXPECT_EQ(CountPlays("audio/se/denwa/1_s"), 1);
    EXPECT_EQ(CountPlays("audio/se/denwa/kome_s"), 1);
    EXPECT_EQ(CountPlays("audio/se/denwa/sharp_s"), 1);
    // Four characters are there already and 13 digits follow. Twelve of them fit, up to the second
    // 1, and the last digit, a 2, is dropped: 12*# and 012345678901 make 16.
    for (int i = 0; i < 13; ++i) p->m_DayalScript->DayalBtnInput(i % 10);
    EXPECT_EQ(Number(p).size(), 16u) << "the 17th character is ignored";
    EXPECT_EQ(Number(p), "12*#012345678901");
    // Delete takes the last character off even when the number is full, which makes room again.
    p->m_DayalScript->DayalBtnInput(DayalInput::KEY_DELETE);
    EXPECT_EQ(Number(p), "12*#01234567890");
}

TEST_F(ActionListTest, BeforeTheFirst119OnlyThe119LineAnswers) {
    ActionListProc* p = Open(ActionListProc::ACTION_DISP_TYPE::ACTION_DENWA);
    // With the flag for the first successful 119 call not set, another number is turned down with
    // a scene. The window stays open and gives no result.
    Keys(p, "110!");
    Frames(1);
    EXPECT_TRUE(p->m_is119error);
    EXPECT_FALSE(p->m_isClose);
    // If the dial flag stayed set, the window would take the refused number as dialled again once
    // the scene is over.
    EXPECT_FALSE(p->m_DayalScript->isDayal()) << "the dial flag is cleared, the number stays";
    EXPECT_EQ(Number(p), "110");
    const auto lines = FinishNovel();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("119番に電話をしないと……"), std::string::npos);
    Frames(1);
    EXPECT_FALSE(p->m_is119error);
    // The refused number is still in the field, so three deletes come first. Without them the
    // number would read 110119.
    Keys(p, "<<<119!");
    ASSERT_GE(TicksUntil([&] { return p->IsDone(); }, 30), 0);
    EXPECT_EQ(p->GetResult(), R::DAYAL);
    // A dialled number names no character, so C::NUM is given and the caller has to go by the
    // number text.
    EXPECT_EQ(p->GetCharaKind(), C::NUM);
    EXPECT_EQ(p->GetDayalNumberText(), "119");
    // The number is also kept outside the window, which is how the next dialer can open with it
    // after this window is destroyed.
    EXPECT_EQ(Util::GetTmpData()->GetDyalNumberStr(), "119");
    p->DestroyObj();
    Frames(1);
    // After the first success any number goes through, and the keypad remembers the last one.
    game().SetEventFlag(F::CALL_SYOKAI_119_SUCCESE, true);
    ActionListProc* again = Open(ActionListProc::ACTION_DISP_TYPE::ACTION_DENWA);
    EXPECT_EQ(Number(again), "119");
    // The remembered 119 is in the field like typed digits and has to be deleted before a new
    // number is entered.
    Keys(again, "<<<171!");
    ASSERT_GE(TicksUntil([&] { return again->IsDone(); }, 30), 0);
    EXPECT_EQ(again->GetDayalNumberText(), "171");
}

TEST_F(ActionListTest, SwitchIsRememberedInTheRunRecord) {
    // Marks the tutorial as seen, so that the switch to the list does not start it.
    game().SetEventFlag(F::ACTION_LIST_TUTORIAL, true);
    ActionListProc* p = Open(ActionListProc::ACTION_DISP_TYPE::ACTION_DENWA);
    Tap(&p->GetObject(), "Window/KirikaeBtn");
    // The record changes with the switch itself and not when the window closes, so the next window
    // opens on the side used last.
    EXPECT_EQ(game().GetActionDispType(), ActionListProc::ACTION_DISP_TYPE::ACTION_LIST);
    EXPECT_TRUE(p->m_ActionList->IsActiveSelf());
    EXPECT_FALSE(p->m_Dayal->IsActiveSelf());
    EXPECT_EQ(p->m_titleText->GetText(), "アクションリスト");
    // The title names the side that is shown, and the button names the side it leads to, so the
    // two texts change places with each switch.
    EXPECT_EQ(p->m_KirikaeBtnText->GetText(), "ダイヤル");
}

TEST_F(ActionListTest, SoloWindowAnswersOnceAndTheFirstHandrailTeachesTheWork) {
    Object* o = Util::CreateWidgetObject(CommonActionSoloWindow::RESOURCE,
                                         CommonActionSoloWindow::OBJECT_NAME, true);
    ASSERT_NE(o, nullptr);
    auto* w = o->GetComponent<CommonActionSoloWindow>();
    w->SetUp(K::ACTION_TOTTE);
    // The flag is set by SetUp, before the window has opened or the tutorial has run.
    EXPECT_TRUE(game().IsEventFlag(F::SYOKAI_HAND_RAIL));
    EXPECT_FALSE(w->m_actionPlate->m_button->m_interactable) << "the window's own buttons answer";
    // Calls the handler directly while the window is still opening. The answer has to be dropped,
    // not kept for later, or the window would close before the tutorial.
    w->OnTouch(1);
    EXPECT_EQ(w->m_step, CommonActionSoloWindow::STEP::DISP_WAIT)
        << "no answer before the window is open";
    // The tutorial starts once the window is open, and the buttons count only in the IDLE step
    // that follows it.
    ASSERT_GE(
        TicksUntil([&] { return w->m_step == CommonActionSoloWindow::STEP::TUTORIAL_WAIT; }, 30),
        0);
    EXPECT_FALSE(FinishNovel().empty());
    Frames(1);
    ASSERT_EQ(w->m_step, CommonActionSoloWindow::STEP::IDLE);
    Tap(o, "Window/YesBtn");
    // The first answer stands: Yes was tapped, and the other answer arrives while the window is
    // closing, so the result stays YES.
    w->OnTouch(0);
    ASSERT_GE(TicksUntil([&] { return w->IsDone(); }, 30), 0);
    EXPECT_EQ(w->GetResult(), CommonActionSoloWindow::RESULT::YES);
}
