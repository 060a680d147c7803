// The notebook headless: disabled words, the empty person list, "new" marks and the phone's
// mark, co-workers' explanations, the title variant, and what a new game keeps.
#include "../phone/PhoneTestWorld.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "data/TetyouData.h"
#include "notebook/TetyouAttIconView.h"
#include "notebook/TetyouCanvasProc.h"
#include "notebook/TetyouWordPlate.h"

using ANPI = TetyouJinbutuAnpiIcon::ANPI_KIND;
using ST = TetyouWordPlate::STATUS;

// Sets up words and persons in the settings and notebook data, opens the notebook on one of its
// two lists and checks plates, marks and explanations. Open stores the list type in the game data
// before creating the screen, then waits until it is idle. Words live in SettingData and persons
// in TetyouData, and this split decides what a new game clears.
class NotebookTest : public PhoneTestWorld {
  protected:
    SettingData& Settings() {
        return *Util::GetGameData()->GetObject().GetComponent<SettingData>();
    }
    TetyouData& Tetyou() { return *Util::GetTetyouData(); }
    TetyouCanvasProc* Open(TetyouCanvasProc::DISP_TYPE type) {
        // The screen takes its list type from the game data, so this must come before the widget
        // is created.
        game().SetTetyouDispType(type);
        Object* o = Util::CreateWidgetObject(TetyouCanvasProc::RESOURCE,
                                             TetyouCanvasProc::OBJECT_NAME, true);
        EXPECT_NE(o, nullptr);
        auto* p = o ? o->GetComponent<TetyouCanvasProc>() : nullptr;
        EXPECT_GE(TicksUntil([&] { return p->m_step == TetyouCanvasProc::STEP::IDLE; }, 30), 0);
        return p;
    }
    void TapPlate(TetyouCanvasProc* p, int32_t id) {
        TetyouWordPlate* plate = p->FindPlate(id);
        ASSERT_NE(plate, nullptr) << id;
        plate->OnTouch();  // the plate may sit below the scrolled view
        Frames(1);
    }
};

TEST_F(NotebookTest, FreshNotebookShowsEveryWordDisabled) {
    TetyouCanvasProc* p = Open(TetyouCanvasProc::DISP_TYPE::WORD);
    // Every word of the table gets a plate, owned or not, unlike the person list, which holds only
    // persons already added.
    ASSERT_EQ(p->m_tetyouPlateList.size(), Tetyou().GetWordMasterData().size());
    ASSERT_FALSE(p->m_tetyouPlateList.empty());
    for (const auto& r : p->m_tetyouPlateList) {
        TetyouWordPlate* plate = r.Get();
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->m_TitleText->GetText(), "????");
        EXPECT_TRUE(plate->m_DisableMask->IsActiveSelf());
        EXPECT_FALSE(plate->m_AttentionMark->IsActiveSelf());
    }
    EXPECT_EQ(p->m_SetumeiText->GetText(), "まだ入手していません。");
    // Word 0 is selected on opening even though it is not owned, so the explanation says it has
    // not been obtained.
    EXPECT_TRUE(p->FindPlate(0)->m_SelectedIcon->IsActiveSelf());
    EXPECT_FALSE(p->m_NothingMask->IsActiveSelf());
    EXPECT_EQ(p->m_infoText->GetText(), "入手したワードを閲覧することができます。");
    EXPECT_EQ(p->m_KirikaeBtn->GetText(), "人物");
}

TEST_F(NotebookTest, EmptyPersonListShowsTheMaskAndTheWordListTakesItAway) {
    TetyouCanvasProc* p = Open(TetyouCanvasProc::DISP_TYPE::JINBUTU);
    // No person has been added, so there are no plates at all rather than disabled ones.
    EXPECT_TRUE(p->m_tetyouPlateList.empty());
    EXPECT_TRUE(p->m_NothingMask->IsActiveSelf());
    // Not a blank box: the mask says what the list will hold.
    ASSERT_NE(p->m_NothingText, nullptr);
    EXPECT_NE(p->m_NothingText->GetText().find("人物"), std::string::npos)
        << p->m_NothingText->GetText();
    Tap(&p->GetObject(), "Window/KirikaeBtn");
    // The switch is written back to the game data, where the next opening will read it.
    EXPECT_EQ(game().GetTetyouDispType(), TetyouCanvasProc::DISP_TYPE::WORD);
    EXPECT_FALSE(p->m_NothingMask->IsActiveSelf()) << "the word list sets the mask too";
}

TEST_F(NotebookTest, SelectingANewEntryClearsItsMarkAndThePhoneMarkGoesOut) {
    Settings().AddGetWord(2);
    Tetyou().AddGetJinbutu(3);
    Tetyou().SetJinbutuAnpiKind(3, ANPI::SEIZON);
    // The phone's mark is built by hand, without the phone. The view works on the Image of its own
    // object, so that is added first.
    Object* markObj = world().CreateObject("TetyouAttIcon", top);
    markObj->AddComponent<RectTransform>();
    markObj->AddComponent<Image>();
    auto* mark = markObj->AddComponent<TetyouAttIconView>();
    // The mark is refreshed only when asked, so the test calls this after each change. Alpha 1 is
    // lit and 0 is out.
    mark->IconUpdate();
    EXPECT_EQ(mark->m_img->m_color.a, 1.0f);

    TetyouCanvasProc* p = Open(TetyouCanvasProc::DISP_TYPE::WORD);
    TetyouWordPlate* word = p->FindPlate(2);
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->GetStatus(), ST::NEW_GET);
    EXPECT_TRUE(word->m_AttentionMark->IsActiveSelf());
    TapPlate(p, 2);
    EXPECT_EQ(word->GetStatus(), ST::GET);
    EXPECT_FALSE(word->m_AttentionMark->IsActiveSelf());
    // The change has to reach the saved settings too, not just the plate, or the word would be new
    // again at the next opening.
    EXPECT_FALSE(Settings().IsNewGetWord(2));
    EXPECT_EQ(p->m_SetumeiText->GetText(), Tetyou().GetWordMasterData(2).setumei);
    // Only one plate is selected at a time, so word 0 gives up its icon.
    EXPECT_FALSE(p->FindPlate(0)->m_SelectedIcon->IsActiveSelf());
    TapPlate(p, 2);  // again: still selected, explained again
    EXPECT_TRUE(word->m_SelectedIcon->IsActiveSelf());
    EXPECT_EQ(p->m_SetumeiText->GetText(), Tetyou().GetWordMasterData(2).setumei);
    mark->IconUpdate();
    EXPECT_EQ(mark->m_img->m_color.a, 1.0f) << "a person is still new";

    p->OnTouchKirikaeBtn();
    TetyouWordPlate* person = p->FindPlate(3);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(p->m_JinbutuselectId, 3) << "the first listed person is selected";
    EXPECT_EQ(person->m_AnpiIcon->m_TextObj->GetText(), "生存確認");
    // Compared with the colour function itself, so the test does not fix the colour's value.
    EXPECT_EQ(person->m_AnpiIcon->GetObject().GetComponent<Image>()->m_color,
              TetyouJinbutuAnpiIcon::GetAnpiColor(ANPI::SEIZON));
    // The person was already selected on opening the list; the test taps the plate before
    // expecting its new mark to be cleared.
    TapPlate(p, 3);
    EXPECT_FALSE(Tetyou().IsNewGetJinbutu(3));
    mark->IconUpdate();
    // With neither a new word nor a new person left, the phone's mark goes out.
    EXPECT_EQ(mark->m_img->m_color.a, 0.0f);
}

TEST_F(NotebookTest, CoWorkerExplanationComesFromTheOffice) {
    const auto& rows = Util::GetPeopleData()->GetPeopleMasterDataList();
    ASSERT_FALSE(rows.empty());
    const auto& masters = Tetyou().GetJinbutuMasterData();
    // Co-workers share the person list with everyone else, so their office ids are shifted by
    // SYAIN_ID_START.
    const int32_t id = TetyouCanvasProc::SYAIN_ID_START + rows.front().id;
    bool listed = false;
    for (const auto& j : masters) listed = listed || j.id == id;
    // Without such a row in the person table there would be no plate to tap, so the test is
    // skipped instead of failing.
    if (!listed) GTEST_SKIP() << "the person table lists no co-worker rows";
    Tetyou().AddGetJinbutu(id);
    TetyouCanvasProc* p = Open(TetyouCanvasProc::DISP_TYPE::JINBUTU);
    TapPlate(p, id);
    // The text is joined from the office's own row and a fixed sentence about the lunch errand,
    // not taken from the person table.
    EXPECT_EQ(p->m_SetumeiText->GetText(), rows.front().setumei + "昼食の買い出しを頼まれた。");
}

TEST_F(NotebookTest, TitleVariantShowsOnlyWordsWithoutTheSwitch) {
    // A person is owned and the person list is requested, so the word list below can only come
    // from TitleMenuCallSet overriding both.
    Tetyou().AddGetJinbutu(0);
    game().SetTetyouDispType(TetyouCanvasProc::DISP_TYPE::JINBUTU);
    Object* o =
        Util::CreateWidgetObject(TetyouCanvasProc::RESOURCE, TetyouCanvasProc::OBJECT_NAME, true);
    auto* p = o->GetComponent<TetyouCanvasProc>();
    // Called straight after creation, before any frame. Open is not used because it would first
    // run the screen until idle.
    p->TitleMenuCallSet();
    EXPECT_EQ(p->m_dispType, TetyouCanvasProc::DISP_TYPE::WORD);
    EXPECT_FALSE(p->m_KirikaeBtnObj->IsActiveSelf());
    // With the switch button gone, the close button stands alone in the centre.
    EXPECT_EQ(p->m_CloseBtn->GetComponent<RectTransform>()->m_pos.x, 0.0f);
    EXPECT_EQ(p->m_BlackMask->GetTransform().localScale.y, 1.4f);
    EXPECT_EQ(p->m_tetyouPlateList.size(), Tetyou().GetWordMasterData().size());
    // Gives the opening time to finish before the close button is tapped.
    Frames(12);
    Tap(&p->GetObject(), "Window/CloseBtn");
    EXPECT_GE(TicksUntil([&] { return p->IsDone(); }, 30), 0);
}

TEST_F(NotebookTest, WordsSurviveANewGameWhilePersonsDoNot) {
    Settings().AddGetWord(5);
    Tetyou().AddGetJinbutu(2);
    // Stands for starting a new game: it resets the notebook's persons but leaves the words in the
    // settings alone.
    SaveManager::DataInit();
    EXPECT_TRUE(Settings().IsExistWord(5));
    EXPECT_FALSE(Tetyou().IsExistJinbutu(2));
    TetyouCanvasProc* p = Open(TetyouCanvasProc::DISP_TYPE::WORD);
    EXPECT_EQ(p->FindPlate(5)->m_TitleText->GetText(), Tetyou().GetWordMasterData(5).title);
    p->OnTouchKirikaeBtn();
    // The open screen agrees with the data: after the switch, no plate is left for the cleared
    // person.
    EXPECT_TRUE(p->m_tetyouPlateList.empty());
}
