// The office morning and the dream office on the whole booted game: the carousel under a
// finger, taking on exactly four requests, cancelling one by a long press, the store's own picks
// and their limit, the held-type refusal, the inventory handed to the elevator, resuming from
// every progress marker, and the dream's five talks. Story lines are read through whatever the
// sheets say; only the game's own texts are checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "../save/SaveTestSupport.h"
#include "OfficeWorld.h"
#include "data/SaveManager.h"
#include "data/StoryDataBoot.h"
#include "definitions/WordStrings.h"
#include "items/ItemBtnSetUp.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/OfficeMyItemList.h"
#include "scenes/OfficeSelectShainList.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using SCENE = CommonSceneLoader::SCENE;

// The index picks one of three labels: 0 while a co-worker can still be taken on, 1 when the
// centred one is already accepted, 2 when the limit is reached. There is no range check, so i must
// stay within 0 to 2.
std::string BuyBtnText(int i) {
    std::string t[3];
    WordStrings::GetSelectShainBuyBtnText(t);
    return t[i];
}

class OfficeTest : public OfficeWorld {
  protected:
    // Gives null both for a missing object and for one without a Button. The tests use the result
    // directly, so they pass paths of a screen that is open at that moment.
    Button* Btn(const std::string& path) {
        Object* o = Obj(path);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    // A plate counts as dark when all three colour channels lie below 0.5; one bright channel is
    // enough to make it bright. The co-worker's id serves as the plate index.
    bool Dark(int id) {
        Object* o = Carousel()->GetPlateObject(id);
        const Color c = o->GetComponent<Image>()->m_color;
        return c.r < 0.5f && c.g < 0.5f && c.b < 0.5f;
    }
    // Takes on the requests of the centred co-worker and of the next ones, turning the carousel
    // by a swipe between them; the ids in acceptance order.
    std::vector<int> AcceptNext(int n) {
        std::vector<int> ids;
        for (int i = 0; i < n; ++i) {
            // The first request goes to the plate already in the centre, so n requests take n - 1
            // swipes. From plate 10, n = 3 gives the ids 10, 11, 12.
            if (i > 0) Swipe(-300);
            ids.push_back(Carousel()->GetCenterIndex());
            AcceptCentred();
        }
        return ids;
    }
    // Goes from the choice to the store and waits until its main button is there.
    void GoToStore() {
        Tap("OfficeCanvas/NextBtn");
        AnswerPopUp(true);
        // The selection step occurs in the office and in the store alike, so the display type has
        // to be checked with it; the step alone could match the choice just left. A fatal
        // assertion here leaves just this helper, and the calling test goes on.
        ASSERT_GT(TicksUntil([this] {
                      return AtStep(ST::STEP_SELECT) &&
                             Main()->m_dispType == OfficeMainProc::DISP_TYPE::KONBINI;
                  }),
                  0);
    }
    // In the store list: selects the button of an item and presses "select".
    void PickItem(int itemId) {
        ItemCanvasProc* item = Items();
        ASSERT_NE(item, nullptr);
        const auto& keys = item->m_nItemListUniqueKey;
        // The list's buttons are addressed by position, not by item id, so the id is first looked
        // up among the keys. Were the keys 5, 8, 14, item 14 would be button 2.
        const auto at = std::find(keys.begin(), keys.end(), itemId);
        ASSERT_NE(at, keys.end()) << "item " << itemId << " is not sold";
        ItemBtnSetUp* b = item->FindBtn(static_cast<int32_t>(at - keys.begin()));
        ASSERT_NE(b, nullptr);
        b->m_isSelect = true;  // what a tap on the button does
        // The selection was set directly on the button, so one frame runs before the select button
        // is pressed.
        Tick();
        Tap("ItemCanvas/Window/UseBtn");
    }
    void OpenStoreList() {
        // The main button serves both halves of the office: in the choice it opens the centred
        // co-worker's requests, in the store the list of goods. Taps on the list have to wait
        // until it is idle.
        Tap("OfficeCanvas/BuyBtn");
        UntilItemsIdle();
    }
};

TEST_F(OfficeTest, TheCarouselFollowsTheFingerAndSnapsOnePlateAtATime) {
    StartOffice();
    UntilSelect();
    EXPECT_EQ(Carousel()->GetCenterIndex(), 10) << "the row starts on plate 10";
    EXPECT_EQ(Carousel()->GetPlateNum(),
              static_cast<int>(People().GetPeopleMasterDataList().size()));
    const std::string name10 = TextOf("OfficeCanvas/SetumeiPlate/NameText");
    EXPECT_EQ(name10, People().GetPeopleMasterData(10).name);

    // dx is the finger's way and turn the expected change of the centre index, with opposite
    // signs: moving the finger left brings up the next plate. The cases run on from each other, so
    // from plate 10 the centre goes 11, 10, 11 and stays at 11.
    struct Case {
        const char* what;
        float dx;
        int frames;
        int turn;
    } cases[] = {
        {"a long swipe to the left shows the next co-worker", -300, 10, +1},
        {"a long swipe to the right goes back", 300, 10, -1},
        {"a short quick flick still turns one plate", -40, 2, +1},
        {"a slow nudge that never gives a direction snaps back", -30, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Carousel()->GetCenterIndex();
        Drag({360, 480}, c.dx, c.frames);
        // The centre index is already right when the finger lifts, while the row itself is still
        // moving; that is why the plate's position is waited for separately below.
        EXPECT_EQ(Carousel()->GetCenterIndex(), before + c.turn);
        ASSERT_GT(TicksUntil(
                      [this] {
                          return std::fabs(CenterPlateX()) <= OfficePeopleSelectManager::SNAP_RANGE;
                      },
                      400),
                  0)
            << "the row glides back onto the centre plate";
        // The name plate is read after two more frames, which give the text time to follow the
        // row.
        Ticks(2);
        EXPECT_EQ(TextOf("OfficeCanvas/SetumeiPlate/NameText"),
                  People().GetPeopleMasterData(before + c.turn).name);
    }
    // The mouse is touch 0: the same swipe with it turns the row too.
    const int before = Carousel()->GetCenterIndex();
    // The last argument picks the touch number, here 0 for the mouse; the other drags leave it at
    // its default.
    Drag({360, 480}, -300, 10, 0);
    EXPECT_EQ(Carousel()->GetCenterIndex(), before + 1);
    // A drag that starts on the main button never turns the plates.
    Drag(CenterOf(Obj("OfficeCanvas/BuyBtn")), 300, 10);
    // The row still stands on plate 12. Had the drag counted, 300 to the right would have brought
    // back plate 11.
    EXPECT_EQ(Carousel()->GetCenterIndex(), before + 1);
    // At the ends the row stops at the first plate.
    for (int i = 0; i < 16; ++i) Drag({360, 480}, 300, 6);
    // From plate 12 twelve swipes reach the first plate, so the last four of the sixteen push
    // against the end of the row.
    EXPECT_EQ(Carousel()->GetCenterIndex(), 0);
}

TEST_F(OfficeTest, TheFourthAcceptanceClosesTheChoiceAndOpensTheWayToTheStore) {
    // The watch has to be installed before the office starts, so that the saves made on the way in
    // are seen too. Ownership moves to the store; the reference taken beforehand is what the test
    // reads the counters through.
    auto watch = std::make_unique<savetest::SplitSaveWatch>();
    const savetest::SplitSaveWatch& saves = *watch;
    SaveStore::Install(std::move(watch));
    StartOffice();
    UntilSelect();
    EXPECT_EQ(TextOf("OfficeCanvas/CountePlate/CountText"), "4");
    EXPECT_FALSE(Shown("OfficeCanvas/NextBtn"));

    // Accepts 10, 11 and 12, which takes the counter from 4 to 1.
    const std::vector<int> first = AcceptNext(3);
    EXPECT_EQ(TextOf("OfficeCanvas/CountePlate/CountText"), "1");
    // The centred co-worker was just accepted: the button says so and does not act.
    EXPECT_EQ(TextOf("OfficeCanvas/BuyBtn/Text"), BuyBtnText(1));
    EXPECT_FALSE(Btn("OfficeCanvas/BuyBtn")->IsInteractable());
    EXPECT_FALSE(Shown("OfficeCanvas/NextBtn")) << "three are not enough for the store";

    // Declining leaves the count alone and the plate bright.
    Swipe(-300);
    const int declined = Carousel()->GetCenterIndex();
    Tap("OfficeCanvas/BuyBtn");
    UntilItemsIdle();
    Tap("ItemCanvas/Window/CloseBtn");
    UntilSelect();
    EXPECT_EQ(People().GetSelectPeopleId().size(), 3u);
    EXPECT_FALSE(Dark(declined));
    EXPECT_EQ(TextOf("OfficeCanvas/BuyBtn/Text"), BuyBtnText(0));

    // The co-worker declined a moment ago is accepted now, which shows that declining does not
    // rule anyone out. The order expected below is the three first ids and then this one.
    AcceptCentred();
    std::vector<int> all = first;
    all.push_back(declined);
    EXPECT_EQ(People().GetSelectPeopleId(), std::vector<int32_t>(all.begin(), all.end()));
    EXPECT_EQ(TextOf("OfficeCanvas/CountePlate/CountText"), "0");
    for (int id : all) EXPECT_TRUE(Dark(id)) << "plate " << id;
    EXPECT_TRUE(Shown("OfficeCanvas/NextBtn")) << "four accepted: the store is open";

    // Every other co-worker is now out of reach: the button reads "up to the limit".
    Swipe(-300);
    // The limit shows on the button and not on the plate: a co-worker who was not accepted stays
    // bright even when no more can be taken on.
    EXPECT_FALSE(Dark(Carousel()->GetCenterIndex()));
    Ticks(2);
    EXPECT_EQ(TextOf("OfficeCanvas/BuyBtn/Text"), BuyBtnText(2));
    EXPECT_FALSE(Btn("OfficeCanvas/BuyBtn")->IsInteractable());
    // Four acceptances alone do not move the progress marker. It changes on the way to the store,
    // so until then the choice can still be altered.
    EXPECT_EQ(Etc().GetOfficeSave(), OS::SYATYOU_NOVEL_END);

    GoToStore();
    EXPECT_EQ(Etc().GetOfficeSave(), OS::KONBINI_NOVEL_END);
    // Each save point is one save of the run and the settings together.
    EXPECT_GE(saves.commits, 2);
    // The message indexes the list of split saves, which is empty when all is well. That works
    // because a streamed message is evaluated just when the expectation fails.
    EXPECT_TRUE(saves.split.empty()) << "the run saved without its settings: " << saves.split[0];
    EXPECT_TRUE(People().IsFinishSelectShain());
    EXPECT_EQ(TextOf("OfficeCanvas/BuyBtn/Text"), WordStrings::GetKonbiniBuyBtnText());
    EXPECT_TRUE(Shown("OfficeCanvas/BuyBtn"));
    EXPECT_FALSE(Shown("OfficeCanvas/NextBtn")) << "nothing picked yet";
    EXPECT_EQ(TextOf("OfficeCanvas/NextBtn/Text"), WordStrings::GetKonbiniNextBtnText());
}

TEST_F(OfficeTest, ALongPressInTheAllRequestsListCancelsARequestUntilTheChoiceIsClosed) {
    StartOffice();
    UntilSelect();
    const std::vector<int> ids = AcceptNext(4);
    ASSERT_TRUE(Shown("OfficeCanvas/NextBtn"));

    Tap("OfficeCanvas/Header/ItemListBtn");
    UntilItemsIdle();
    // The plates are numbered in order of acceptance from 0, so ShainPlate1 belongs to ids[1].
    Object* plate = Obj("ItemCanvas/ItemBuyPeopleList/Plates/ShainPlate1");
    ASSERT_NE(plate, nullptr);
    auto* list = Obj("ItemCanvas/ItemBuyPeopleList")->GetComponent<OfficeSelectShainList>();
    EXPECT_EQ(list->GetShownNum(), 4);
    EXPECT_TRUE(Shown("ItemCanvas/ItemBuyPeopleList/SetumeiText"));
    EXPECT_EQ(TextOf("ItemCanvas/ItemBuyPeopleList/Plates/ShainPlate1/NameText"),
              People().GetPeopleMasterData(ids[1]).name);

    // 45 frames of holding ask nothing; the press is counted again from the next touch.
    const Vec2 c = CenterOf(plate);
    Down(c);
    // The 44 ticks together with the frame of the touch itself make 45 frames of holding, one
    // short of the question.
    Ticks(44);
    EXPECT_EQ(PopUp(), nullptr);
    Up(c);
    // Were the two presses added up, 45 + 45 frames would be far past the 46 needed, and the
    // question would come during the second one. Its absence shows that lifting the finger clears
    // the count.
    Down(c);
    Ticks(44);
    EXPECT_EQ(PopUp(), nullptr) << "45 frames of a new press";
    Tick();
    ASSERT_NE(PopUp(), nullptr) << "the 46th frame asks";
    EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), WordStrings::GetBuyListCancelText());
    Up(c);
    AnswerPopUp(true);
    ASSERT_GT(TicksUntil([&] { return PopUp() == nullptr; }), 0);
    // Just the pressed entry goes; the others keep their order and close up.
    EXPECT_EQ(People().GetSelectPeopleId(), (std::vector<int32_t>{ids[0], ids[2], ids[3]}));
    EXPECT_EQ(list->GetShownNum(), 3);
    // The items are drawn again without the cancelled list.
    EXPECT_EQ(Items()->m_nItemListUniqueKey.size(), People().GetSelectPeopleAllItemId().size());

    Tap("ItemCanvas/Window/CloseBtn");
    UntilSelect();
    EXPECT_FALSE(Dark(ids[1])) << "the cancelled co-worker's plate is bright again";
    EXPECT_TRUE(Dark(ids[0]));
    EXPECT_FALSE(Shown("OfficeCanvas/NextBtn")) << "three left: the store is closed again";
    EXPECT_EQ(TextOf("OfficeCanvas/CountePlate/CountText"), "1");

    // Taken on again, then the choice is closed: long presses do nothing any more.
    while (Carousel()->GetCenterIndex() != ids[1]) Swipe(300);
    // The last acceptance left the row on the highest of the four ids, so swiping right leads back
    // to the cancelled one. Accepting it brings the number to four again, without which the way to
    // the store stays hidden.
    AcceptCentred();
    GoToStore();
    Tap("OfficeCanvas/Header/ItemListBtn");
    UntilItemsIdle();
    // The hint about cancelling disappears together with the ability to cancel.
    EXPECT_FALSE(Shown("ItemCanvas/ItemBuyPeopleList/SetumeiText"));
    const Vec2 c2 = CenterOf(Obj("ItemCanvas/ItemBuyPeopleList/Plates/ShainPlate0"));
    Down(c2);
    // 80 frames are well beyond the 46 that brought up the question before, so a missing pop-up
    // means the press is ignored and not merely too short.
    Ticks(80);
    EXPECT_EQ(PopUp(), nullptr);
    Up(c2);
    EXPECT_EQ(People().GetSelectPeopleId().size(), 4u);
}

TEST_F(OfficeTest, OnHardTheFourthOwnPickClosesTheListAndALongPressTakesOneBack) {
    People().MY_ITEM_MAX = PeopleData::GetMyItemMaxByLevel(ParamDef::GAME_LEVEL::HARD);
    ASSERT_EQ(People().MY_ITEM_MAX, 4);
    // The finished choice is written straight into the data: four co-workers, the closing flag and
    // the store marker. All three have to be in place before the office starts, since it reads
    // them to decide where to resume.
    for (int id : {0, 1, 2, 3}) People().AddSelectPeopleId(id);
    People().SetFinishSelectShainFlag(true);
    Etc().SetOfficeSave(OS::KONBINI_NOVEL_END);
    StartOffice();
    UntilSelect();
    EXPECT_EQ(Main()->m_dispType, OfficeMainProc::DISP_TYPE::KONBINI);
    OpenStoreList();
    EXPECT_EQ(TextOf("ItemCanvas/OfficeMyItemList/TitleText"), "選択済みアイテム(0/4)");
    for (int id : {2, 2, 14, 20}) {
        // Checked before each pick, with 0, 1, 2 and 3 items in the basket, so the button has to
        // stay active right up to the last free place.
        EXPECT_TRUE(Btn("ItemCanvas/Window/UseBtn")->IsInteractable());
        PickItem(id);
    }
    EXPECT_EQ(People().GetMyBuyItemList(), (std::vector<int32_t>{2, 2, 14, 20}))
        << "a consumable may be picked twice";
    EXPECT_FALSE(Btn("ItemCanvas/Window/UseBtn")->IsInteractable()) << "four picks on HARD";
    EXPECT_EQ(TextOf("ItemCanvas/OfficeMyItemList/TitleText"), "選択済みアイテム(4/4)");

    // A long press on the second pick asks, and Yes takes exactly that one back.
    auto* panel = Obj("ItemCanvas/OfficeMyItemList")->GetComponent<OfficeMyItemList>();
    const int normal = static_cast<int>(Items()->m_nItemListUniqueKey.size());
    EXPECT_EQ(panel->m_nNormalItemCount, normal);
    // The own picks continue the numbering of the normal list. With 30 goods on sale the first
    // pick would be button 30 and the second, wanted here, button 31.
    ItemBtnSetUp* second = panel->FindBtn(normal + 1);
    ASSERT_NE(second, nullptr);
    const Vec2 c = CenterOf(&second->GetObject());
    Down(c);
    ASSERT_GT(TicksUntil([this] { return PopUp() != nullptr; }, 60), 0);
    Up(c);
    EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), WordStrings::GetMyBuyItemCanceText());
    AnswerPopUp(true);
    ASSERT_GT(TicksUntil([&] { return PopUp() == nullptr; }), 0);
    // The basket held 2, 2, 14, 20. One 2 is left, so the removal goes by the entry pressed and
    // not by item id, which would have taken both.
    EXPECT_EQ(People().GetMyBuyItemList(), (std::vector<int32_t>{2, 14, 20}));
    EXPECT_TRUE(Btn("ItemCanvas/Window/UseBtn")->IsInteractable());
    // The freed place can be used again; this brings the basket back to four.
    PickItem(26);

    Tap("ItemCanvas/Window/CloseBtn");
    UntilSelect();
    EXPECT_TRUE(Shown("OfficeCanvas/NextBtn"));
    EXPECT_EQ(TextOf("OfficeCanvas/NextBtn/Text"), WordStrings::GetKonbiniNextBtnText());
}

TEST_F(OfficeTest, AHeldTypeItemAlreadyInTheBasketIsRefused) {
    // Co-worker 11's third list holds the masks, which work by being held.
    People().m_peopleItemGourpKind[11] = G::KIND_C;
    for (int id : {0, 1, 2, 11}) People().AddSelectPeopleId(id);
    People().SetFinishSelectShainFlag(true);
    Etc().SetOfficeSave(OS::KONBINI_NOVEL_END);
    // Makes sure the masks really are among the requests. Without this a failure of the first case
    // could come from the set-up instead of the refusal.
    const auto wanted = People().GetSelectPeopleAllItemId();
    ASSERT_NE(std::find(wanted.begin(), wanted.end(), 53), wanted.end());
    StartOffice();
    UntilSelect();
    OpenStoreList();

    // The order matters, because each accepted item stays in the basket for the next case. Item 56
    // is accepted first and refused the second time, while 3 goes in twice, so the basket ends as
    // 56, 3, 3.
    struct Case {
        const char* what;
        int item;
        bool refused;
    } cases[] = {
        {"masks a co-worker already wants", 53, true},
        {"work gloves, not yet in the basket", 56, false},
        {"work gloves a second time", 56, true},
        {"a consumable", 3, false},
        {"the same consumable again", 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto before = People().GetMyBuyItemList();
        PickItem(c.item);
        Ticks(2);
        if (c.refused) {
            ASSERT_NE(PopUp(), nullptr);
            EXPECT_EQ(PopUp()->m_SetumeiText->GetText(), WordStrings::GetNoBuyText());
            EXPECT_EQ(People().GetMyBuyItemList(), before);
            ClosePopUp();
            // The next case taps the list again, so the list has to be back at idle after the
            // refusal.
            ASSERT_GT(
                TicksUntil([this] { return Items()->m_step == ItemCanvasProc::STEP::STEP_IDLE; }),
                0);
        } else {
            EXPECT_EQ(PopUp(), nullptr);
            EXPECT_EQ(People().GetMyBuyItemList().size(), before.size() + 1);
            EXPECT_EQ(People().GetMyBuyItemList().back(), c.item);
        }
    }
}

TEST_F(OfficeTest, TheElevatorGetsTheOwnPicksFirstThenTheRequestsInAcceptanceOrder) {
    People().m_peopleItemGourpKind[7] = G::KIND_B;
    StartOffice();
    UntilSelect();
    // Taken on out of id order, so acceptance order and id order differ.
    Swipe(-300);  // 11
    AcceptCentred();
    Swipe(300);
    Swipe(300);
    Swipe(300);  // 8
    AcceptCentred();
    Swipe(300);  // 7
    AcceptCentred();
    // Plates already taken still count as stops: five swipes from 7 pass 8, 9, 10 and 11 and end
    // on 12.
    for (int i = 0; i < 5; ++i) Swipe(-300);  // past 8 and the taken 11 to 12
    AcceptCentred();
    ASSERT_EQ(People().GetSelectPeopleId(), (std::vector<int32_t>{11, 8, 7, 12}));
    GoToStore();
    OpenStoreList();
    // The picks are out of id order and hold item 1 twice, so sorting or dropping duplicates on
    // the way to the elevator would show up in the comparison.
    for (int id : {20, 1, 14, 1, 26}) PickItem(id);
    Tap("ItemCanvas/Window/CloseBtn");
    UntilSelect();
    Tap("OfficeCanvas/NextBtn");
    AnswerPopUp(true);
    // This marker is there for a short time only, as it is back to NONE once the next scene has
    // loaded. It has to be caught before waiting for the scene.
    EXPECT_GT(TicksUntil([this] { return Etc().GetOfficeSave() == OS::KONBINI_ALL_END; }), 0);
    ASSERT_GT(TicksUntil([this] { return W().GetSceneName() == "ZN_Novel"; }, 20000), 0);

    // Own picks in the order they were made, then each co-worker's list in the order of
    // acceptance, 11, 8, 7, 12.
    std::vector<int32_t> expected = {20, 1, 14, 1, 26};
    for (int id : {11, 8, 7, 12}) {
        for (int32_t item : People().GetPeopleItemList(id)) expected.push_back(item);
    }
    std::vector<int32_t> got;
    for (const auto& e : Util::GetItemData()->GetItemNowParamData()) got.push_back(e.itemId);
    EXPECT_EQ(got, expected);
    EXPECT_EQ(Etc().GetOfficeSave(), OS::NONE) << "cleared in memory for the elevator's first save";
    EXPECT_EQ(Game().LoadNowScene(), SCENE::ELEVATOR);
}

// One progress marker and the word that names its test. The word becomes part of the test's name,
// so it has to be unique and made of letters, digits or underscores.
struct ResumeCase {
    EtcSaveData::OFFICE_SAVE marker;
    const char* what;
};

class OfficeResumeTest : public OfficeTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(OfficeResumeTest, EachMarkerResumesWhereItWasSaved) {
    const OS e = GetParam().marker;
    for (int id : {3, 4}) People().AddSelectPeopleId(id);
    // The comparison relies on the order of the enum: markers from the end of the choice onwards
    // need four co-workers and the closing flag, earlier ones get by with two.
    if (e >= OS::SELECT_SYAIN_END) {
        for (int id : {5, 6}) People().AddSelectPeopleId(id);
        People().SetFinishSelectShainFlag(true);
    }
    if (e == OS::KONBINI_ALL_END) {
        for (int id : {1, 2, 14, 20, 26}) People().AddMyBuyItemList(id);
    }
    Etc().SetOfficeSave(e);
    const std::string opening5 = NovelDef::GetNovelLavel(NovelDefine::NOVEL_TYPE::OPENING, 5);
    const std::string opening7 = NovelDef::GetNovelLavel(NovelDefine::NOVEL_TYPE::OPENING, 7);
    std::string arrival[2];
    WordStrings::GetKonbiniStartText(arrival);
    // Looks for the text inside each line rather than comparing whole lines, since a recorded line
    // can carry the speaker's name in front.
    auto heard = [&](const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    auto started = [&](const std::string& label) {
        return std::find(labels.begin(), labels.end(), label) != labels.end();
    };
    StartOffice();
    // After the shopping the office goes straight on to the elevator and does not stop at a
    // selection, so this case is checked on its own and returns early.
    if (e == OS::KONBINI_ALL_END) {
        ASSERT_GT(TicksUntil([this] { return W().GetSceneName() == "ZN_Novel"; }, 20000), 0);
        EXPECT_TRUE(started(opening7));
        EXPECT_FALSE(started(opening5));
        // The first entry is 1, the first own pick, although co-workers' requests were handed over
        // as well.
        EXPECT_EQ(Util::GetItemData()->GetItemNowParamData().front().itemId, 1);
        return;
    }
    UntilSelect();
    EXPECT_EQ(started(opening5), e == OS::NONE) << "the boss's story only on a fresh morning";
    const bool store = e == OS::SELECT_SYAIN_END || e == OS::KONBINI_NOVEL_END;
    EXPECT_EQ(Main()->m_dispType,
              store ? OfficeMainProc::DISP_TYPE::KONBINI : OfficeMainProc::DISP_TYPE::OFFICE);
    EXPECT_EQ(heard(arrival[0]), e == OS::SELECT_SYAIN_END) << "the arrival lines are heard once";
    // Starting moves NONE on to SYATYOU_NOVEL_END and SELECT_SYAIN_END on to KONBINI_NOVEL_END;
    // the other two markers stay as they were.
    EXPECT_EQ(Etc().GetOfficeSave(), store ? OS::KONBINI_NOVEL_END : OS::SYATYOU_NOVEL_END);
    // The marker reached the save itself.
    EtcSaveData saved;
    // Reads the slot into a fresh object, so that a marker changed just in memory does not pass.
    saved.Load(SaveManager::GetSlotName(SaveManager::SAVE_KIND::SCENARIO,
                                        SaveManager::SAVE_SLOT::SLOT_00));
    EXPECT_EQ(saved.GetOfficeSave(), Etc().GetOfficeSave());
    if (!store) {
        EXPECT_TRUE(Dark(3));
        EXPECT_TRUE(Dark(4));
        // Two of the four requests are taken, so two remain, also for the fresh morning.
        EXPECT_EQ(TextOf("OfficeCanvas/CountePlate/CountText"), "2")
            << "accepted co-workers are kept";
    }
}

// The lambda turns each case's word into the end of the test name, so a failure names the marker
// instead of an index.
INSTANTIATE_TEST_SUITE_P(
    Markers, OfficeResumeTest,
    ::testing::Values(ResumeCase{EtcSaveData::OFFICE_SAVE::NONE, "none"},
                      ResumeCase{EtcSaveData::OFFICE_SAVE::SYATYOU_NOVEL_END, "boss"},
                      ResumeCase{EtcSaveData::OFFICE_SAVE::SELECT_SYAIN_END, "choice"},
                      ResumeCase{EtcSaveData::OFFICE_SAVE::KONBINI_NOVEL_END, "arrival"},
                      ResumeCase{EtcSaveData::OFFICE_SAVE::KONBINI_ALL_END, "shopping"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(OfficeTest, TheDreamsFifthDistinctTalkStartsTheDreamElevatorDirectly) {
    // The ending hands the run over in the dream: after the quake, days in, flag 68 set.
    Game().SetEventFlag(F::HOUKAI_BILL_SYATYOU_KAIWA, true);
    Game().SetPlayStatus(GameData::PLAY_STATUS::YUME_NO_NAKA);
    Game().SetNowDay(6);
    // Starts from 0 so that the 25 found at the end can only have been set along the way.
    Game().SetPlayerParam(P::BATTERY, 0);
    // The stored stage is the ending; the check after the start shows that the office replaces it
    // with its own.
    Game().SaveNowScene(SCENE::ENDING);
    StartOffice();
    EXPECT_EQ(Game().LoadNowScene(), SCENE::OFFICE);
    UntilSelect();
    EXPECT_TRUE(std::find(labels.begin(), labels.end(),
                          NovelDef::GetNovelLavel(NovelDefine::NOVEL_TYPE::OPENING, 60)) !=
                labels.end());
    EXPECT_TRUE(std::find(labels.begin(), labels.end(),
                          NovelDef::GetNovelLavel(NovelDefine::NOVEL_TYPE::OPENING, 67)) !=
                labels.end());
    EXPECT_FALSE(Shown("OfficeCanvas/NextBtn"));
    EXPECT_EQ(TextOf("OfficeCanvas/CountePlate/CountText"), "4");

    // As used here, 0 to 4 are the lines for one gender, 5 to 9 those for the other, and 11 is the
    // answer to a repeated talk.
    std::string dream[12];
    WordStrings::GetQwakeAfterPeopleComment(dream);
    bool loaderSeen = false;
    auto talk = [&](const std::string& expected) {
        const int id = Carousel()->GetCenterIndex();
        const size_t before = lines.size();
        Tap("OfficeCanvas/BuyBtn");
        ASSERT_GT(TicksUntil([&] {
                      // Sampled on each tick and kept once true, because the loader object may
                      // come and go between two checks of the test.
                      loaderSeen = loaderSeen || W().FindWithTag(CommonSceneLoader::TAG) != nullptr;
                      return lines.size() > before;
                  }),
                  0);
        // The first line recorded after the tap has to be the speaker's name, a colon and the
        // expected text.
        EXPECT_EQ(lines[before], People().GetPeopleMasterData(id).name + ":" + expected);
        EXPECT_EQ(Items(), nullptr) << "no requests in the dream";
    };
    // The count of the line is the number of different co-workers heard before; the gender of
    // the speaker picks the set.
    int heard = 0;
    const int start = Carousel()->GetCenterIndex();
    for (int i = 0; i < 5; ++i) {
        const int id = Carousel()->GetCenterIndex();
        const bool female = People().GetPeopleMasterData(id).gender == 1;
        talk(dream[heard + (female ? 5 : 0)]);
        ++heard;
        // The fifth talk leads out of the office, so there is no selection to wait for.
        if (i == 4) break;
        UntilSelect();
        if (i == 1) {
            // A second talk to the same co-worker: only "die", and it does not count.
            talk(dream[11]);
            UntilSelect();
            // Two different co-workers have been heard by now. The repeated talk leaves the count
            // at 2, so the next new one still gets the third line.
            EXPECT_EQ(Main()->m_nQwakeAfter_Kaiwa_Count, 2);
        }
        Swipe(-300);
        // If the swipe did not change the centre, as at the end of the row, the other direction is
        // tried; staying put would make the next talk a repeated one.
        if (Carousel()->GetCenterIndex() == id) Swipe(300);
    }
    (void)start;
    ASSERT_GT(TicksUntil([&] {
                  loaderSeen = loaderSeen || W().FindWithTag(CommonSceneLoader::TAG) != nullptr;
                  return W().GetSceneName() == "ZN_Novel";
              }),
              0);
    EXPECT_FALSE(loaderSeen) << "the dream elevator is loaded without the scene loader";
    EXPECT_EQ(Game().GetPlayerParam(P::BATTERY), 25);
    EXPECT_EQ(Game().GetPlayStatus(), GameData::PLAY_STATUS::YUME_NO_NAKA);
    EXPECT_EQ(Game().LoadNowScene(), SCENE::OFFICE) << "the stage stays the office";
}

TEST_F(OfficeTest, TheMenuAndTheStatusOpenOverTheChoiceAndGiveItBack) {
    for (const bool dream : {false, true}) {
        SCOPED_TRACE(dream ? "in the dream" : "in the morning");
        // The dream is told by two things together, the event flag and the play status. Both are
        // set before the office starts and are written on each pass, so the second run does not
        // inherit the morning's values.
        Game().SetEventFlag(F::HOUKAI_BILL_SYATYOU_KAIWA, dream);
        Game().SetPlayStatus(dream ? GameData::PLAY_STATUS::YUME_NO_NAKA
                                   : GameData::PLAY_STATUS::BEFORE_QWAKE);
        StartOffice();
        UntilSelect();
        struct Case {
            const char* button;
            const char* screen;
            const char* close;
        } cases[] = {
            {"OfficeCanvas/Header/MenuBtn", "SonotaButtonCanvas",
             "SonotaButtonCanvas/Group/Window/CloseBtn"},
            {"OfficeCanvas/Header/StatusBtn", "PlayerParamOnlyCanvas",
             "PlayerParamOnlyCanvas/Window/CloseBtn"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.button);
            Tap(c.button);
            // Checked straight after the tap, before the screen has finished opening: the row has
            // to be locked from the first moment.
            EXPECT_EQ(Carousel()->m_status, OfficePeopleSelectManager::STATUS::DISABLE)
                << "no swiping under it";
            ASSERT_GT(TicksUntil([&] { return Shown(c.close); }), 0);
            if (std::string(c.screen) == "SonotaButtonCanvas") {
                EXPECT_EQ(Shown("SonotaButtonCanvas/Group/Window/TetyouBtn"), !dream)
                    << "no notebook in the dream";
            }
            Ticks(20);
            Tap(c.close);
            UntilSelect();
            EXPECT_EQ(Carousel()->m_status, OfficePeopleSelectManager::STATUS::POSSIBLE);
            EXPECT_FALSE(Shown(c.close));
        }
    }
}

TEST(OfficeTableTest, ATableTooShortForTheOfficeIsADataErrorAtStartUp) {
    namespace fs = std::filesystem;
    const std::string assets = SHINDO7_DEFAULT_ASSETS_DIR;
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path root =
        fs::temp_directory_path() / ("shindo7_office_table_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "data");
    for (const auto& f : fs::directory_iterator(assets + "/data"))
        fs::copy_file(f.path(), root / "data" / f.path().filename());
    // Four and five lie on either side of the minimum, so a limit that is off by one fails in one
    // of the two passes.
    for (size_t keep : {4u, 5u}) {
        SCOPED_TRACE(std::to_string(keep) + " co-workers");
        // Reads the untouched table on each pass. The copy in the temporary folder has been cut to
        // four rows by the first pass and could not supply the five of the second.
        nlohmann::json j = nlohmann::json::parse(std::ifstream(assets + "/data/coworkers.json"));
        auto& rows = j["peopleMasterData"];
        rows.erase(rows.begin() + static_cast<long>(keep), rows.end());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before it is loaded below.
        std::ofstream(root / "data" / "coworkers.json") << j.dump(1);
        try {
            const PeopleMasterData d =
                PeopleMasterData::LoadFromFile((root / "data" / "coworkers.json").string());
            // Reached when loading did not throw, which is right for five rows alone; the handler
            // below makes the opposite check for four.
            EXPECT_EQ(keep, 5u) << "four co-workers loaded";
            EXPECT_EQ(d.peopleMasterData.size(), keep);
        } catch (const std::exception& e) {
            EXPECT_EQ(keep, 4u) << e.what();
            EXPECT_NE(std::string(e.what()).find(
                          "coworkers.json: 4 co-workers; the office needs at least 5"),
                      std::string::npos)
                << e.what();
        }
    }
    fs::remove_all(root);
}

}  // namespace
