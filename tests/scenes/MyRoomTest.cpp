// The player's room ("player_input") on the headless world: the order of its opening and its
// three save markers, resuming from each, the name window's rules, the quiz's preview, replace
// and confirm and its redo, and the hand-over to the office with the co-workers' item groups.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../save/SaveTestSupport.h"
#include "WayInWorld.h"
#include "data/EtcSaveData.h"
#include "data/ParamInputData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "phone/CommonPlayerParamOnlyDispProc.h"
#include "phone/PlayerParamDisp.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/MyRoomInputNameProc.h"
#include "scenes/MyRoomInputParamProc.h"
#include "scenes/MyRoomMainProc.h"
#include "sound/SoundManager.h"
#include "widgets/CommonBlackLargeTitleCanvas.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using PP = ParamDef::PLAYER_PARAM;
using SAVE = EtcSaveData::PLAYER_INPUT_SAVE;
using RS = MyRoomMainProc::STEP;
// Plays the player's room from the outside: a test loads the scene, runs frames until a step is
// reached, taps widgets by their path in the object tree, then checks texts, steps and what was
// saved. The name window and the quiz sit under InputCanvas, while the pop-up hangs directly under
// the room's top object. Windows come and go during a run, so the helpers look their object up
// afresh on each call and can return null. A test therefore waits for a window's idle step before
// it taps there.
const std::string kTop = "GameMainObj/";
const std::string kName = kTop + "InputCanvas/InputNameWindow/";
const std::string kQuiz = kTop + "InputCanvas/InputParamWindow/";
const std::string kPopUp = kTop + "PopUpWindow/";
// The ideographic space that joins family and given name in a full name. It takes three bytes in
// UTF-8, so a name's byte length is not its number of characters.
const std::string kSpace = "\xE3\x80\x80";

class MyRoomTest : public WayInWorld {
  protected:
    MyRoomMainProc* Room() { return Get<MyRoomMainProc>("GameMainObj"); }
    MyRoomInputNameProc* NameWindow() {
        return Get<MyRoomInputNameProc>(kTop + "InputCanvas/InputNameWindow");
    }
    MyRoomInputParamProc* Quiz() {
        return Get<MyRoomInputParamProc>(kTop + "InputCanvas/InputParamWindow");
    }
    CommonPopUpWindow* PopUp() { return Get<CommonPopUpWindow>(kTop + "PopUpWindow"); }
    // Field 1 is the family name, field 2 the given name.
    TextInput* Field(int n) {
        return Get<TextInput>(kName + "Window/InputField" + std::to_string(n));
    }
    PlayerParamDisp* Gauges() {
        auto* d = Get<CommonPlayerParamOnlyDispProc>(kTop + "PlayerParamOnlyCanvas");
        // Null once the gauges' canvas has been removed, which happens when the quiz is accepted.
        return d ? d->m_paramDisp : nullptr;
    }
    // The change numbers on the gauges, as "KIND text".
    std::vector<std::string> ShownNumbers() {
        std::vector<std::string> out;
        PlayerParamDisp* g = Gauges();
        if (g == nullptr) return out;
        for (const auto& p : g->m_addParamPtrList) {
            Object* o = p.addParamNum.Get();
            // The list holds references that can outlive their number objects, so entries that are
            // gone or dying are skipped. Without this a replaced or confirmed preview would still
            // be counted as shown.
            if (o == nullptr || !o->IsAlive()) continue;
            // The kind is the enum's number and the text is stripped of markup, so a rise of 8
            // reads as the kind's number, a space and "+8", whatever its colour.
            out.push_back(std::to_string(static_cast<int>(p.paramKind)) + " " +
                          RichText::Plain(o->GetComponent<Text>()->GetText()));
        }
        return out;
    }
    // The room's marker as saved.
    SAVE SavedMarker() {
        // Loads into a record of its own instead of asking the game's live one, so the result is
        // what reached the store.
        EtcSaveData e;
        e.Load(SaveManager::GetSlotName(SaveManager::SAVE_KIND::SCENARIO,
                                        SaveManager::SAVE_SLOT::SLOT_00));
        return e.GetPlayerInputSave();
    }
    bool IsSaved() {
        EtcSaveData e;
        return e.IsExistSaveData(SaveManager::GetSlotName(SaveManager::SAVE_KIND::SCENARIO,
                                                          SaveManager::SAVE_SLOT::SLOT_00));
    }
    std::string LargeTitle() {
        auto* t = Get<CommonBlackLargeTitleCanvas>(kTop + "CommonBlackLargeTitleCanvas");
        // Empty while no card is up, which lets a wait condition poll this before the card exists.
        return t ? t->m_text->GetText() : "";
    }

    void Enter() { ASSERT_TRUE(world().LoadScene("player_input")); }
    void ReachNameWindow() {
        // Story lines come before the window, so they have to be read on the way. The null check
        // comes first because the window may not exist yet in the early frames.
        ReadUntil([&] {
            return NameWindow() && NameWindow()->m_step == MyRoomInputNameProc::STEP::IDOLE;
        });
    }
    void WaitPopUp() {
        Until(
            [&] { return PopUp() != nullptr && PopUp()->m_step == CommonPopUpWindow::STEP::IDLE; });
    }
    // Types into a field as a player does: empties it with its button, then types.
    void TypeInto(int field, const std::string& text) {
        // The field itself is never tapped: the clear button also makes its field the one that
        // takes the typing.
        TapPath(kName + "Window/ClearBtn" + std::to_string(field));
        Type(text);
    }
    void AnswerPopUp(const char* button) {
        WaitPopUp();
        TapPath(kPopUp + "Window/" + button);
        // Waiting until the pop-up is gone keeps the next WaitPopUp from finding this one again.
        Until([&] { return PopUp() == nullptr; });
    }
    void ConfirmName() {
        TapPath(kName + "Window/OkBtn");
        AnswerPopUp("YesBtn");
    }
    void WaitQuizIdle() {
        ReadUntil([&] { return Quiz() && Quiz()->m_step == MyRoomInputParamProc::STEP::IDLE; });
    }
    // The first call for a question previews answer n (0 or 1), a call with the other number
    // replaces the preview, and a second call with the same number confirms it.
    void Answer(int n) {
        WaitQuizIdle();
        TapPath(kQuiz + "Window/KaitouBtn0" + std::to_string(n));
        Frames(1);  // the room reads the touch
    }
    int Max(PP k) { return Game().GetPlayerMaxParam(k); }
};

TEST_F(MyRoomTest, ANewRoomPlaysItsOpeningInOrderAndSavesAtEachMarker) {
    ASSERT_FALSE(Util::GetSettingData()->IsSyokaiSettingEnd());
    // Installed before the room is entered, because entering already saves. The reference stays
    // valid after the move, since only the ownership passes to SaveStore and the object stays
    // where it is.
    auto watch = std::make_unique<savetest::SplitSaveWatch>();
    const savetest::SplitSaveWatch& saves = *watch;
    SaveStore::Install(std::move(watch));
    Enter();
    Frames(2);
    EXPECT_EQ(LargeTitle(), "2011年3月");
    EXPECT_TRUE(Util::GetSettingData()->IsSyokaiSettingEnd());
    EXPECT_TRUE(IsSaved()) << "entering the room saves";
    EXPECT_EQ(SavedMarker(), SAVE::NONE);

    // The second card comes after the first scene, so by then exactly one story line has been read
    // and its marker must be in the store.
    ReadUntil([&] { return LargeTitle() == "15年後"; });
    EXPECT_EQ(read, (std::vector<std::string>{"opening 0"}));
    EXPECT_EQ(SavedMarker(), SAVE::NOVEL_311_END) << "the first scene over is saved";
    // Each save point is one save of the run and the settings together.
    EXPECT_GE(saves.commits, 2);
    // The streamed message is evaluated only when the check fails, so split[0] is not touched
    // while the list is empty.
    EXPECT_TRUE(saves.split.empty()) << "the run saved without its settings: " << saves.split[0];

    ReachNameWindow();
    EXPECT_EQ(read, (std::vector<std::string>{"opening 0", "吉澤　健：opening 1"}));
    EXPECT_EQ(Field(1)->GetText(), "吉澤") << "the default name split at its ideographic space";
    EXPECT_EQ(Field(2)->GetText(), "健");
}

TEST_F(MyRoomTest, TheNameWindowStoresExactlyOneIdeographicSpaceAndRefusesEmptyParts) {
    Enter();
    ReachNameWindow();
    struct Case {
        const char* family;
        const char* given;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"", "太郎", nullptr},
        {"   ", "太郎", nullptr},
        {"　　", "太郎", nullptr},
        {"山田", " 　 ", nullptr},
        {"\t\n", "太郎", nullptr},
        {" 山田　", "　太郎 ", "山田　太郎"},
        {"山　田", "太郎", "山田　太郎"},
        {"山\n田", "太\x7f郎", "山田　太郎"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + "|" + c.given);
        TypeInto(1, c.family);
        TypeInto(2, c.given);
        TapPath(kName + "Window/OkBtn");
        WaitPopUp();
        const std::string text = PopUp()->m_SetumeiText->GetText();
        if (c.stored == nullptr) {
            EXPECT_EQ(text, "名前が正しく入力されていません。");
            EXPECT_FALSE(PopUp()->m_YesBtn->GetObject().IsActiveSelf()) << "only a close button";
            AnswerPopUp("NoBtn");
        } else {
            EXPECT_EQ(text, std::string(c.stored) + "が名前でよろしいですか？");
            // The good names are also answered with No, so the stored name stays at the default
            // and every case can check it in the same way.
            AnswerPopUp("NoBtn");
        }
        // The window needs to be idle again before the next case taps its buttons.
        Until([&] { return NameWindow()->m_step == MyRoomInputNameProc::STEP::IDOLE; });
        EXPECT_EQ(Game().GetPlayerNameFull(), "吉澤　健") << "nothing is stored without a yes";
    }

    // Markup in a name is shown as typed: in the question, on the name plate and in the lines.
    TypeInto(1, "</color>");
    // The first part is exactly eight characters long, the most a field takes, so both tags arrive
    // uncut.
    TypeInto(2, "<color=");
    TapPath(kName + "Window/OkBtn");
    WaitPopUp();
    // If the question treated the name as markup, the tags would be missing from the text or would
    // split or colour it. One uncoloured span with both tags in its text shows that they are
    // literal.
    const auto spans = RichText::Parse(PopUp()->m_SetumeiText->GetText());
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_FALSE(spans[0].color.has_value());
    EXPECT_EQ(spans[0].text, "</color>　<color=が名前でよろしいですか？");
    AnswerPopUp("YesBtn");
    // The name is stored as typed, without any escaping, so whatever displays it as rich text has
    // to escape it.
    EXPECT_EQ(Game().GetPlayerNameFull(), "</color>" + kSpace + "<color=");

    // The self-introduction: the long name is called by its family name, literally.
    ReadUntil(
        [&] { return read.size() >= 2 && read.back() == "</color>：俺のことについてだが……"; });
    // The wait ends on the line after the introduction, so the introduction is the last but one.
    // The size test in the condition keeps this index from wrapping below zero.
    EXPECT_EQ(read[read.size() - 2], "</color>：俺の名前は</color>だ。");
}

TEST_F(MyRoomTest, EachFieldKeepsTheNameOnTheNamePlateAndOnlyTheTappedFieldTakesTyping) {
    Enter();
    ReachNameWindow();
    // The story window's name plate: its width at its font size holds the longest part.
    Object* plate = Find(kTop + "ZnNovelObj/NovelUi/TextWindow/NamePlate");
    ASSERT_NE(plate, nullptr);
    const float plateWidth = plate->GetComponent<RectTransform>()->m_size.x;
    const float fontSize = plate->FindChild("NameText")->GetComponent<Text>()->m_fontSize;
    for (int f : {1, 2}) {
        EXPECT_EQ(Field(f)->m_maxLength, MyRoomInputNameProc::NAME_PART_MAX);
        // One font size is the width of a full-width character. With eight characters the plate
        // must be at least nine font sizes wide; raising the limit or the font size without
        // widening the plate breaks this.
        EXPECT_LE(static_cast<float>(Field(f)->m_maxLength) * fontSize, plateWidth - fontSize)
            << "full-width characters with half a character of margin either side";
    }
    // Ten characters are typed: the first eight stay and the rest are dropped, so the input is
    // cut, not refused.
    TypeInto(1, "一二三四五六七八九十");
    EXPECT_EQ(Field(1)->GetText(), "一二三四五六七八");

    TapPath(kName + "Window/InputField1");
    Type("A");
    TapPath(kName + "Window/InputField2");
    Type("B");
    EXPECT_EQ(Field(1)->GetText(), "一二三四五六七八") << "full: the A was not taken";
    EXPECT_EQ(Field(2)->GetText(), "健B");
    // Shortened to make room, and the fields are then tapped in the opposite order. Tapping a
    // field does not empty it, so the second B joins the one typed before and gives "健BB".
    TypeInto(1, "吉");
    TapPath(kName + "Window/InputField2");
    Type("B");
    TapPath(kName + "Window/InputField1");
    Type("A");
    EXPECT_EQ(Field(1)->GetText(), "吉A");
    EXPECT_EQ(Field(2)->GetText(), "健BB");
}

TEST_F(MyRoomTest, AnAnswerIsPreviewedReplacedAndConfirmedAndNoRedoesTheWholeQuiz) {
    // Two questions: one with a plain pair of changes, one with a change of 0 and a side
    // that changes nothing.
    auto table = std::make_shared<ParamInputMasterData>();
    ParamInputEntry q0;
    q0.id = 0;
    q0.ShitumonText = "q0";
    q0.KaitouText00 = "q0a0";
    // Both amounts are written as positive numbers and the Down one is subtracted: this answer
    // raises the hunger maximum by 8 and lowers the water maximum by 4.
    q0.Plus00Kind = PP::HUNGER, q0.Plus00Num = 8, q0.Down00Kind = PP::WATER, q0.Down00Num = 4;
    q0.KaitouText01 = "q0a1";
    q0.Plus01Kind = PP::WATER, q0.Plus01Num = 6, q0.Down01Kind = PP::LIFE, q0.Down01Num = 3;
    ParamInputEntry q1;
    q1.id = 1;
    q1.ShitumonText = "q1";
    q1.KaitouText00 = "q1a0";
    // Here 0 is a real change, shown as "0", while -1 means that the side has no change and shows
    // no number.
    q1.Plus00Kind = PP::ENERGY, q1.Plus00Num = 0, q1.Down00Kind = PP::SPIRIT, q1.Down00Num = -1;
    q1.KaitouText01 = "q1a1";
    q1.Plus01Kind = PP::CLEAN, q1.Plus01Num = -1, q1.Down01Kind = PP::CLEAN, q1.Down01Num = 2;
    table->m_ParamInputMasterData = {q0, q1};

    Enter();
    Frames(1);
    // The component exists only once the scene has been entered, and the table has to be in place
    // before the quiz asks its first question.
    Get<ParamInputData>(kTop + "InputCanvas/InputParamWindow")->m_data = table;
    ReachNameWindow();
    ConfirmName();
    WaitQuizIdle();
    // Read after the name is confirmed and before the first answer, so every later check is
    // relative to the maximums without any quiz changes.
    const int life = Max(PP::LIFE), hunger = Max(PP::HUNGER), water = Max(PP::WATER),
              energy = Max(PP::ENERGY), spirit = Max(PP::SPIRIT), clean = Max(PP::CLEAN);
    EXPECT_EQ(Game().GetPlayerParam(PP::HUNGER), hunger) << "the parameters start full";
    const std::string H = std::to_string(static_cast<int>(PP::HUNGER)) + " ";
    const std::string Wa = std::to_string(static_cast<int>(PP::WATER)) + " ";
    const std::string Li = std::to_string(static_cast<int>(PP::LIFE)) + " ";
    const std::string En = std::to_string(static_cast<int>(PP::ENERGY)) + " ";

    Answer(0);  // preview
    EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{H + "+8", Wa + "-4"}));
    EXPECT_EQ(Max(PP::HUNGER), hunger + 8);
    EXPECT_EQ(Max(PP::WATER), water - 4);
    EXPECT_EQ(Game().GetPlayerParam(PP::HUNGER), hunger + 8) << "filled to the previewed maximum";
    // The first preview is undone before the second is applied. Water ends 6 above its start, not
    // 2, which is what -4 and +6 on top of each other would give.
    Answer(1);  // the other answer replaces the preview
    EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{Wa + "+6", Li + "-3"}));
    EXPECT_EQ(Max(PP::HUNGER), hunger);
    EXPECT_EQ(Max(PP::WATER), water + 6);
    EXPECT_EQ(Max(PP::LIFE), life - 3);
    Answer(1);  // the same answer again confirms it
    EXPECT_TRUE(ShownNumbers().empty());
    // The counter moves on a confirmation only, so it is also the index of the next question.
    EXPECT_EQ(Quiz()->m_SitumonCount, 1);
    WaitQuizIdle();
    EXPECT_EQ(Quiz()->m_situmonText->GetText(), "q1");
    EXPECT_EQ(Max(PP::WATER), water + 6) << "a confirmed answer keeps its changes";
    EXPECT_EQ(Max(PP::LIFE), life - 3);

    Answer(0);  // 0 is shown and applied as 0; the negative side changes nothing
    EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{En + "0"}));
    EXPECT_EQ(Max(PP::ENERGY), energy);
    EXPECT_EQ(Max(PP::SPIRIT), spirit);
    Answer(0);

    // All answered: No puts every maximum back and starts again at the first question.
    AnswerPopUp("NoBtn");
    // The added part of each maximum is checked, so this covers the answer confirmed for the first
    // question (water +6, life -3) as well as the one for the second.
    for (PP k : {PP::LIFE, PP::HUNGER, PP::WATER, PP::ENERGY, PP::SPIRIT, PP::CLEAN}) {
        EXPECT_EQ(Game().GetPlayerAddMaxParam(k), 0) << static_cast<int>(k);
    }
    // The current value had been filled to the raised maximum, so it has to come down together
    // with it.
    EXPECT_EQ(Game().GetPlayerParam(PP::WATER), water);
    EXPECT_EQ(Quiz()->m_SitumonCount, 0);
    WaitQuizIdle();
    EXPECT_EQ(Quiz()->m_situmonText->GetText(), "q0");

    Answer(0);
    EXPECT_EQ(ShownNumbers(), (std::vector<std::string>{H + "+8", Wa + "-4"}))
        << "the redo starts afresh";
    // Confirms the first answer of q0, then previews and confirms the second answer of q1.
    // Together they give hunger +8, water -4 and clean -2.
    Answer(0);
    Answer(1);
    Answer(1);
    AnswerPopUp("YesBtn");
    EXPECT_EQ(Find(kTop + "InputCanvas"), nullptr);
    EXPECT_EQ(Find(kTop + "PlayerParamOnlyCanvas"), nullptr);
    ReadUntil([&] { return Room()->m_step == RS::MY_ROOM_BG_HIDE; });
    EXPECT_EQ(Max(PP::HUNGER), hunger + 8);
    // Four below the start, not two above it: the +6 confirmed in the first round leaves no trace.
    EXPECT_EQ(Max(PP::WATER), water - 4);
    // The Plus side of this answer is also on CLEAN but holds -1, which means no change.
    // Subtracting it too would give 3.
    EXPECT_EQ(Max(PP::CLEAN), clean - 2);
    EXPECT_TRUE(Game().IsEventFlag(GameData::EVENT_FLAG::INPUT_NAME));
    EXPECT_EQ(SavedMarker(), SAVE::PLAYER_INPUT_END);
    EXPECT_EQ(read.back(), "opening 2");
}

TEST_F(MyRoomTest, AContinuedRoomResumesAfterTheLastMarkerReached) {
    // After the first scene: the second card, the room, the name and the quiz again.
    Util::GetEtcSaveData()->SetPlayerInputSave(SAVE::NOVEL_311_END);
    // The marker was set only in the live record, so the saved copy checked below has to come from
    // the room itself.
    Enter();
    Until([&] { return LargeTitle() == "15年後"; });
    EXPECT_TRUE(IsSaved());
    EXPECT_EQ(SavedMarker(), SAVE::NOVEL_311_END);
    ReachNameWindow();
    EXPECT_EQ(read, (std::vector<std::string>{"吉澤　健：opening 1"}))
        << "the first scene is not replayed";
}

TEST_F(MyRoomTest, AfterTheAnswersOnlyTheClosingScenesPlayAndTheRoomHandsOverToTheOffice) {
    Util::GetEtcSaveData()->SetPlayerInputSave(SAVE::PLAYER_INPUT_END);
    // This resume skips the name window, so the run has to bring its name along.
    Game().SetPlayerName("山田　太郎");
    audio->SetClipLength("audio/bgm/loop5", 60.0);
    SoundManager::Get()->PlayBGM("loop5");
    SoundManager::Get()->LoopBGM(true);
    PeopleData* people = Util::GetPeopleData();
    // Empty beforehand, so the groups found after the hand-over were drawn by the room.
    ASSERT_TRUE(people->m_peopleItemGourpKind.empty());
    Enter();
    // No reading is needed to get here: with the answers already given, the room goes straight to
    // hiding its background.
    Until([&] { return Room()->m_step == RS::MY_ROOM_BG_HIDE; });
    EXPECT_TRUE(read.empty()) << "the scene after the answers is not replayed";
    EXPECT_TRUE(Game().IsEventFlag(GameData::EVENT_FLAG::INPUT_NAME)) << "set again at once";
    EXPECT_EQ(SavedMarker(), SAVE::PLAYER_INPUT_END) << "and saved at once";
    EXPECT_FALSE(Find(kName + "Window")->IsActiveSelf()) << "no name window";

    // The loader's appearance is the hand-over. By then both closing scenes must have been read,
    // and the room must be waiting for the scene change.
    ReadUntil([&] { return world().FindWithTag(CommonSceneLoader::TAG) != nullptr; });
    EXPECT_EQ(read, (std::vector<std::string>{"opening 3", "opening 4"}));
    EXPECT_EQ(Room()->m_step, RS::SCENE_CHANGE_WAIT);
    CommonSceneLoader* loader =
        world().FindWithTag(CommonSceneLoader::TAG)->GetComponent<CommonSceneLoader>();
    EXPECT_EQ(loader->m_nextScene, CommonSceneLoader::SCENE::OFFICE);
    // Each co-worker's item group is drawn for the office, one of the three.
    ASSERT_EQ(people->m_peopleItemGourpKind.size(), people->GetPeopleMasterDataList().size());
    ASSERT_FALSE(people->m_peopleItemGourpKind.empty());
    for (auto g : people->m_peopleItemGourpKind) {
        EXPECT_GE(static_cast<int>(g), 0);
        EXPECT_LE(static_cast<int>(g), 2);
    }
    // The office's object is looked up first because it does not exist until the scene has
    // changed. The checks below wait until it has also started.
    Until([&] {
        return Get<OfficeStandIn>("OfficeTop") && Get<OfficeStandIn>("OfficeTop")->m_isStarted;
    });
    EXPECT_EQ(Game().LoadNowScene(), CommonSceneLoader::SCENE::OFFICE);
    EXPECT_TRUE(SoundManager::Get()->GetAudioSouce(SoundManager::SOUCE_TYPE::BGM)->IsPlaying())
        << "the room's music goes on into the office";
}

TEST_F(MyRoomTest, OpeningScenesMissingFromTheSheetsAreReportedAndTheRoomGoesOn) {
    Sheets(false);
    // One report for each missing scene that lies before the name window, matched by part of its
    // text.
    expectedErrors = {"オープニング00:0", "オープニング01:1"};
    Enter();
    ReachNameWindow();
    EXPECT_TRUE(read.empty());
    int named = 0;
    for (const auto& e : world().GetErrors()) {
        // The quotes around the label keep "01:1" from also matching a longer number such as
        // "01:10".
        named += e.find("\"オープニング00:0\"") != std::string::npos ||
                 e.find("\"オープニング01:1\"") != std::string::npos;
    }
    EXPECT_EQ(named, 2) << "each missing scene is named";
    // A missing scene counts as over, so its marker is saved and a continued room does not go back
    // to it.
    EXPECT_EQ(SavedMarker(), SAVE::NOVEL_311_END);
}

}  // namespace
