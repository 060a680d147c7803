// The title scene on a headless world booted as the game boots: the first start's timings frame
// by frame, the return to the title that skips the logo and the caution, the continue button and
// its window, the one-time pop-ups counted across application runs (a new World is a new run on
// the same saves), the new-game paths with carried-over skills, continuing into the saved stage,
// the review address from the fetch, and taps that land while something closes or fades.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/GameData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "definitions/WordStrings.h"
#include "notebook/TetyouCanvasProc.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "platform/http/HttpClient.h"
#include "platform/save/SaveStore.h"
#include "platform/system/SystemServices.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/ConfirmContenueCanvas.h"
#include "scenes/GameBoot.h"
#include "scenes/TitleLogoDisp.h"
#include "scenes/TitleMainMenu.h"
#include "scenes/TitleMainProc.h"
#include "skills/SkillDispProc.h"
#include "util/Util.h"
#include "util/WebLinks.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using ST = TitleMainProc::STEP;
using MS = TitleMainMenu::STEP;
using SCENE = CommonSceneLoader::SCENE;
using LEVEL = ParamDef::GAME_LEVEL;
using SLOT = SaveManager::SAVE_SLOT;

// Fixture that plays whole application runs: StartApplication replaces the world, installs
// recording platform services, boots and loads the title, and the helpers then drive it tick by
// tick. Saves are the only thing carried from one run to the next, by way of disk. Every lookup
// helper searches the current world afresh, because loading a scene or starting a new run replaces
// the objects it finds.
class TitleSceneTest : public ::testing::Test {
  protected:
    std::unique_ptr<World> worldPtr;
    // These three pointers do not own anything: StartApplication takes them just before handing
    // the objects to their Install calls. They are null until the first run and are renewed by
    // each run, so counts and logs read through them cover the current run only.
    NullAudioBackend* audio = nullptr;
    TableHttpClient* http = nullptr;
    RecordingSystemServices* system = nullptr;

    // What the runs so far have saved; each application run starts on it.
    std::map<std::string, nlohmann::json> disk;
    // The HTTP client of the next application run (a table client when none is given).
    std::unique_ptr<HttpClient> nextHttp;

    // Tests with a table of cases also call this and TearDown themselves around each case, so that
    // one case's saves cannot reach the next. Clearing disk is not enough for that; the world is
    // replaced too, since StartApplication refills disk from the current store.
    void SetUp() override {
        disk.clear();
        // Before the first run: a world that holds nothing but the saves the test prepares.
        worldPtr = std::make_unique<World>();
    }
    void TearDown() override {
        // The world is null here when a test has already torn down its last case, and the
        // framework's own call then does nothing. Otherwise each error the world collected fails
        // the test, even when all of its expectations held.
        if (worldPtr) {
            for (const auto& e : worldPtr->GetErrors()) ADD_FAILURE() << e;
        }
        worldPtr.reset();
    }

    // A new application run on the saves made so far: a new world, booted, starting at the title.
    void StartApplication() {
        // The saves are copied out before the world goes and given to the new store below. The
        // cast is unchecked, so the installed store has to be a MemorySaveStore, which is what
        // this function itself installs.
        if (worldPtr) disk = static_cast<MemorySaveStore&>(SaveStore::Get()).GetFiles();
        // The old world is destroyed before the next is constructed, so the two runs do not
        // overlap.
        worldPtr.reset();
        worldPtr = std::make_unique<World>();
        SaveStore::Install(std::make_unique<MemorySaveStore>(disk));
        auto backend = std::make_unique<NullAudioBackend>(*worldPtr);
        audio = backend.get();
        AudioBackend::Install(std::move(backend));
        // A client put in nextHttp serves one run: the move leaves it null, and the following run
        // gets a table client again. During that one run http is null, so the test has to keep its
        // own pointer to the client.
        if (nextHttp) {
            http = nullptr;
            HttpClient::Install(std::move(nextHttp));
        } else {
            auto h = std::make_unique<TableHttpClient>();
            http = h.get();
            HttpClient::Install(std::move(h));
        }
        auto s = std::make_unique<RecordingSystemServices>();
        system = s.get();
        SystemServices::Install(std::move(s));
        // Booting comes after all four installs, so whatever it reads, plays or asks for goes to
        // this run's store and recorders.
        GameBoot::Boot(*worldPtr, {});
        ASSERT_TRUE(worldPtr->LoadScene("title"));
    }
    // What the last run left on disk, as a game that has been played would have it.
    static void SaveSettings(bool isClear, std::vector<int32_t> carried, bool explained,
                             int32_t reviewCount) {
        // Writes a fresh record to the current store without touching the live settings. It
        // therefore belongs before StartApplication, which copies the store for the next run.
        SettingData s;
        s.SetClearFlag(isClear);
        s.m_GettingSkill = std::move(carried);
        s.SetSuperSkillSetumeiFlag(explained);
        s.SetReviewCount(reviewCount);
        s.Save();
    }
    // A run saved in a stage: the records as the last full save wrote them.
    void SaveRun(SCENE scene, LEVEL level, int32_t day = 0) {
        // Changes the live records of the running game and saves them all, so anything a test has
        // set on them beforehand, such as a skill, a name or a turn, goes into the save as well.
        // The day is the exception: it is overwritten by the argument, 0 by default.
        GameData& g = *Util::GetGameData();
        g.SaveNowScene(scene);
        g.SetGameLavel(level);
        g.SetNowDay(day);
        SaveManager::SaveAll(SLOT::SLOT_00);
    }

    World& W() { return *worldPtr; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) W().Tick();
    }
    template <class F>
    int TicksUntil(F cond, int limit = 3000) {
        // The condition is tested after each tick, so one that already holds still costs a frame
        // and gives 1. A limit that runs out gives -1, which is why callers assert a result
        // greater than 0 and not just a non-zero one.
        for (int i = 1; i <= limit; ++i) {
            W().Tick();
            if (cond()) return i;
        }
        return -1;
    }
    void Tap(Object* o) {
        ASSERT_NE(o, nullptr);
        // Touches are queued in screen coordinates while widgets are laid out in their own, hence
        // the conversion. The press and the release get a tick each, so a tap moves the game on by
        // two frames, which the frame counts in the tests have to include.
        const Vec2 c = W().GetScreen().LayoutToScreen(W().GetUi().GetWorldRect(*o).Center());
        W().GetInput().QueueTouch(1, Input::Phase::Began, c);
        W().Tick();
        W().GetInput().QueueTouch(1, Input::Phase::Ended, c);
        W().Tick();
    }
    void Tap(const std::string& path) { Tap(W().Find(path)); }
    Object* Find(const std::string& path) { return W().Find(path); }

    // Dereferenced without a check, like Menu and Logo below: these three are valid only while the
    // title scene is loaded, and a test that goes on into another stage must stop using them.
    TitleMainProc& Proc() { return *Find("GameObjTop")->GetComponent<TitleMainProc>(); }
    TitleMainMenu& Menu() {
        return *Find("GameObjTop/TitleMainMenu")->GetComponent<TitleMainMenu>();
    }
    TitleLogoDisp& Logo() { return *Find("GameObjTop/TitleLogo")->GetComponent<TitleLogoDisp>(); }
    // Null when no pop-up exists, and many tests use exactly that as their check. The pop-up stays
    // findable while it closes, so null means it has been removed and not merely answered.
    CommonPopUpWindow* PopUp() {
        Object* o = Find(std::string("GameObjTop/") + CommonPopUpWindow::OBJECT_NAME);
        return o ? o->GetComponent<CommonPopUpWindow>() : nullptr;
    }
    ConfirmContenueCanvas* ContinueWindow() {
        Object* o = Find(std::string("GameObjTop/") + ConfirmContenueCanvas::OBJECT_NAME);
        return o ? o->GetComponent<ConfirmContenueCanvas>() : nullptr;
    }
    CommonSceneLoader* Loader() {
        // Looked up by tag and not by a path under GameObjTop, since the loader is no child of the
        // title's objects and outlives the scene it replaces.
        Object* o = W().FindWithTag(CommonSceneLoader::TAG);
        return o ? o->GetComponent<CommonSceneLoader>() : nullptr;
    }
    SettingData& Settings() { return *Util::GetSettingData(); }
    int CountPlays(const std::string& resource) const {
        // The log grows for the whole run, so a test for one particular sound takes the count
        // before the action and compares it with the count after.
        int n = 0;
        for (const auto& r : audio->GetPlayLog()) n += r.resource == resource ? 1 : 0;
        return n;
    }
    std::vector<std::string> Opened() const {
        std::vector<std::string> out;
        for (const auto& r : system->GetRequests()) {
            // Keeps the order in which pages were opened and leaves out other requests, such as a
            // share.
            if (r.kind == "open") out.push_back(r.a);
        }
        return out;
    }

    // From the start of the scene to the touch prompt, then the touch.
    void TouchTitle() {
        // TITLE_LOGO_IDLE comes one frame after the prompt is first visible. Waiting for the step
        // and not for the prompt object means the touch lands when the title is ready to take it.
        ASSERT_GT(TicksUntil([&] { return Proc().m_step == ST::TITLE_LOGO_IDLE; }), 0)
            << "no touch prompt";
        Tap("GameObjTop/TitleLogo/TouchTheScreen");
    }
    // The menu settled: idle, or waiting on a one-time pop-up.
    void UntilMenuSettles() {
        // Reaching a wait step is not enough, because the pop-up is still opening then. Its own
        // IDLE is required as well, so that AnswerPopUp can tap a button straight after this
        // returns.
        ASSERT_GT(TicksUntil([&] {
                      const MS s = Menu().m_step;
                      return s == MS::IDLE ||
                             ((s == MS::REVIEW_WAIT || s == MS::SUPER_SKILL_SETUMEI_WAIT) &&
                              PopUp() != nullptr &&
                              PopUp()->m_step == CommonPopUpWindow::STEP::IDLE);
                  }),
                  0)
            << "the menu never settled";
    }
    void ToMenu() {
        TouchTitle();
        UntilMenuSettles();
    }
    void AnswerPopUp(bool yes) {
        // The pop-up has to be idle already; this does not wait for it to open. On a close-only
        // pop-up, where the yes button is hidden, the answer to give is false.
        CommonPopUpWindow* p = PopUp();
        ASSERT_NE(p, nullptr);
        Tap(&(yes ? p->m_YesBtn : p->m_NoBtn)->GetObject());
        ASSERT_GT(TicksUntil([&] { return PopUp() == nullptr; }), 0);
    }
};

// ---- first start and restart

TEST_F(TitleSceneTest, FirstStartShowsLogoCautionFetchFadeMusicTitleLogoOnExactFrames) {
    StartApplication();
    ASSERT_NE(Find("GameObjTop/KerboLogo"), nullptr);
    ASSERT_NE(Find("GameObjTop/TyuuiCanvas"), nullptr);
    // Weak references, because both objects are destroyed while the loop below is still watching
    // them; a plain pointer would dangle, whereas Get gives null.
    const Ref<Object> kerbo = Find("GameObjTop/KerboLogo")->GetRef();
    const Ref<Object> tyuui = Find("GameObjTop/TyuuiCanvas")->GetRef();
    // A destroyed or inactive object counts as fully transparent, so the loop can follow each
    // picture from before it appears until after it is gone with one number.
    auto alpha = [](const Ref<Object>& r) {
        Object* o = r.Get();
        return o != nullptr && o->IsActiveSelf()
                   ? o->GetComponent<CommonWindowScaleDisp>()->GetAlpha()
                   : 0.0f;
    };
    const Ref<CommonBlackMask> mask = Proc().m_blackMask;
    ASSERT_NE(mask.Get(), nullptr);
    EXPECT_FLOAT_EQ(mask.Get()->m_BlackImg->m_color.a, 1.0f) << "black before the first frame";

    // Frame of each event, 0 while it has not happened.
    int kerboFullFrom = 0, kerboFullTo = 0, kerboGone = 0, tyuuiFirst = 0, tyuuiFullFrom = 0,
        tyuuiFullTo = 0, tyuuiGone = 0, maskFadeFirst = 0, maskGone = 0, music = 0, logoFirst = 0,
        logoFull = 0, prompt = 0;
    float logoAlphaAt30 = -1;
    bool overlap = false;
    // The limit of 700 only stops a title that never reaches its prompt. In that case prompt stays
    // 0 and the differences checked below fail.
    for (int f = 1; f <= 700 && prompt == 0; ++f) {
        Frames(1);
        const float ka = alpha(kerbo);
        const float ta = alpha(tyuui);
        overlap = overlap || (ka > 0 && ta > 0);
        if (ka >= 1 && kerboFullFrom == 0) kerboFullFrom = f;
        // Overwritten on every fully opaque frame, so it ends as the last of them, while
        // kerboFullFrom keeps the first.
        if (ka >= 1) kerboFullTo = f;
        // Alpha is 0 before the opening as well as after the closing, so the logo counts as gone
        // only once it has been seen full.
        if (kerboFullFrom != 0 && kerboGone == 0 && ka <= 0) kerboGone = f;
        if (ta > 0 && tyuuiFirst == 0) tyuuiFirst = f;
        if (ta >= 1 && tyuuiFullFrom == 0) tyuuiFullFrom = f;
        if (ta >= 1) tyuuiFullTo = f;
        if (tyuuiFullFrom != 0 && tyuuiGone == 0 && ta <= 0) tyuuiGone = f;
        if (CommonBlackMask* m = mask.Get();
            m != nullptr && maskFadeFirst == 0 && m->m_nowAlpha < 255)
            maskFadeFirst = f;
        // The fade must have been seen first. On a frame where it has not yet begun, a null mask
        // would otherwise be taken for the end of the fade.
        if (maskFadeFirst != 0 && maskGone == 0 && mask.Get() == nullptr) maskGone = f;
        if (music == 0 && CountPlays("audio/bgm/title") > 0) music = f;
        const float la = Logo().GetLogoAlpha();
        if (la > 0 && logoFirst == 0) logoFirst = f;
        // The first visible frame already holds one step of the fade, so the thirtieth step is 29
        // frames later: 30 * 0.016 = 0.48.
        if (logoFirst != 0 && f == logoFirst + 29) logoAlphaAt30 = la;
        if (la >= 1 && logoFull == 0) logoFull = f;
        if (prompt == 0 && Find("GameObjTop/TitleLogo/TouchTheScreen")->IsActiveSelf()) prompt = f;
    }
    // Shown on the first frame, the logo is animated from the next: 10 frames of opening. It
    // stays 60 frames after it is open.
    EXPECT_EQ(kerboFullFrom, 1 + 10);
    // Full from frame 11 to frame 71; with ten frames of closing the logo is gone at 81, and the
    // caution is first visible at 81 + 12 = 93.
    EXPECT_EQ(kerboFullTo - kerboFullFrom, 60);
    // Ten frames of closing; the count to 10 ends on its 11th frame, and the caution, shown
    // then, is animated from the next.
    EXPECT_EQ(kerboGone, kerboFullTo + 10);
    EXPECT_EQ(tyuuiFirst - kerboGone, 11 + 1);
    EXPECT_FALSE(overlap) << "the logo and the caution are never on screen together";
    EXPECT_EQ(tyuuiFullTo - tyuuiFullFrom, 120) << "the caution stays 120 frames after it is open";
    EXPECT_EQ(kerbo.Get(), nullptr) << "destroyed once shown";
    EXPECT_EQ(tyuui.Get(), nullptr);
    // After its 10-frame gap the fetch is started and, answered at once here, starts the fade-in.
    EXPECT_EQ(maskFadeFirst - tyuuiGone, 13);
    EXPECT_EQ(http->GetRequestCount(), 1);
    EXPECT_EQ(Settings().GetReviewUrl(), WebLinks::OtherGamesUrl())
        << "no network: the store search";
    EXPECT_EQ(maskGone - maskFadeFirst, 60 + 1) << "a 60-frame fade, then the mask goes";
    // The mask's removal and the start of the music are seen after the same tick, so there is no
    // silent frame between them.
    EXPECT_EQ(music, maskGone);
    // 60 frames later the title logo fades in by 0.016 a frame, holds 30 frames, shows the prompt.
    EXPECT_EQ(logoFirst - music, 61);
    EXPECT_NEAR(logoAlphaAt30, 30 * 0.016f, 1e-4);
    // The steps alone would give only 61 * 0.016 = 0.976 on this frame. Reaching 1 here means the
    // end of the fade sets the logo fully opaque and does not leave it at the last step.
    EXPECT_EQ(logoFull - logoFirst, 60);
    EXPECT_EQ(prompt - logoFull, 32);
    EXPECT_EQ(Proc().m_step, ST::TITLE_LOGO_DISP_WAIT);
    Frames(1);
    EXPECT_EQ(Proc().m_step, ST::TITLE_LOGO_IDLE);
    EXPECT_EQ(W().GetSceneName(), "title");
}

TEST_F(TitleSceneTest, ATouchHidesTheTitleLogoAndOpensTheMenuWithContinueGreyedWithoutASave) {
    StartApplication();
    ASSERT_GT(TicksUntil([&] { return Proc().m_step == ST::TITLE_LOGO_IDLE; }), 0);
    EXPECT_FALSE(Find("GameObjTop/TitleMainMenu/Btns")->IsActiveSelf())
        << "the menu waits for the touch";
    const int selects = CountPlays("audio/se/select");
    Frames(30);
    EXPECT_EQ(Proc().m_step, ST::TITLE_LOGO_IDLE)
        << "the prompt waits for a touch as long as it takes";
    Tap("GameObjTop/TitleLogo/TouchTheScreen");
    EXPECT_EQ(CountPlays("audio/se/select"), selects + 1);
    EXPECT_FALSE(Find("GameObjTop/TitleLogo/TouchTheScreen")->IsActiveSelf());
    const int done = TicksUntil([&] { return Logo().IsDone(); });
    // The tick that releases the touch is the first of the 60 frames, which leaves 59 to count
    // here.
    EXPECT_EQ(done, 59) << "60 frames of fading out, counted from the touch";
    // Taken before the menu opens, so the check below ties the start of play time to the moment
    // the logo has gone and not to the moment the buttons become usable.
    const float started = Util::GetEngineTime();
    ASSERT_GT(TicksUntil([&] { return Menu().m_step == MS::IDLE; }), 0);
    EXPECT_NEAR(Util::GetGameData()->GetPlayStartTime(), started, 1.0f / 30)
        << "play time counts from the menu";
    // The scene's own step follows the menu's, so it needs one more frame to see that the menu is
    // idle.
    Frames(1);
    EXPECT_EQ(Proc().m_step, ST::MAIN_MENU_IDLE);

    Object* cont = Find("GameObjTop/TitleMainMenu/Btns/ContinueBtn");
    EXPECT_FALSE(cont->GetComponent<Button>()->IsInteractable());
    const Color grey =
        Find("GameObjTop/TitleMainMenu/Btns/ContinueBtn/Text")->GetComponent<Text>()->m_color;
    EXPECT_FLOAT_EQ(grey.r, 0.5f);
    EXPECT_FLOAT_EQ(grey.g, 0.5f);
    EXPECT_FLOAT_EQ(grey.b, 0.5f);
    Tap(cont);
    // The two extra frames give a wrongly accepted tap time to produce its window before its
    // absence is checked.
    Frames(2);
    EXPECT_EQ(ContinueWindow(), nullptr) << "nothing to continue";
    EXPECT_FALSE(Find("GameObjTop/TitleMainMenu/Btns/ReviewBtn")->IsActiveSelf())
        << "no review before a clear";
    EXPECT_TRUE(
        Find("GameObjTop/TitleMainMenu/Btns/NewGameBtn")->GetComponent<Button>()->IsInteractable());
}

TEST_F(TitleSceneTest, ReturningToTheTitleSkipsLogoAndCautionUntilTheNextApplicationRun) {
    StartApplication();
    ToMenu();
    ASSERT_EQ(http->GetRequestCount(), 1);
    // Back at the title in the same run (after a game, or from the system menu).
    ASSERT_TRUE(W().LoadScene("title"));
    ASSERT_NE(Find("GameObjTop/KerboLogo"), nullptr);
    // The scene is built with the logo in it each time; what differs on a return is that it stays
    // inactive and is removed by the first update.
    EXPECT_FALSE(Find("GameObjTop/KerboLogo")->IsActiveSelf());
    Frames(1);
    EXPECT_EQ(Find("GameObjTop/KerboLogo"), nullptr) << "never shown, destroyed on the first frame";
    EXPECT_EQ(Proc().m_step, ST::REVIEW_URL_SET);
    Frames(1);
    EXPECT_EQ(Proc().m_step, ST::BLACK_MASK_HIDE_WAIT) << "the address is known: no second fetch";
    EXPECT_EQ(http->GetRequestCount(), 1);
    EXPECT_EQ(Find("GameObjTop/KerboLogo"), nullptr);
    EXPECT_EQ(Find("GameObjTop/TyuuiCanvas"), nullptr);
    // The limit is part of the check. With the logo and the caution the prompt needs more than 400
    // frames, since the caution alone stays 120 frames after the logo's 81, so 300 would run out
    // if either came back.
    ASSERT_GT(TicksUntil([&] { return Proc().m_step == ST::TITLE_LOGO_IDLE; }, 300), 0);

    // A new application run shows them again and fetches again.
    StartApplication();
    Frames(1);
    EXPECT_EQ(Proc().m_step, ST::KERBO_LOGO_SHOW);
    EXPECT_TRUE(Find("GameObjTop/KerboLogo")->IsActiveSelf());
    ASSERT_GT(TicksUntil([&] { return Proc().m_step == ST::BLACK_MASK_HIDE_WAIT; }), 0);
    EXPECT_EQ(http->GetRequestCount(), 1) << "the new run's own fetch";
}

TEST_F(TitleSceneTest, TheTitleWaitsForTheSceneLoaderBeforeItsLogo) {
    StartApplication();
    ToMenu();
    // From another stage through the loader, as the result screen returns here.
    Util::CreateSceneLoader(SCENE::TITLE, true);
    // The loader is idle between its load and the request to fade in, so the title exists at this
    // point but is still covered.
    ASSERT_GT(TicksUntil([&] {
                  return Loader() != nullptr && Loader()->m_step == CommonSceneLoader::STEP::IDLE;
              }),
              0);
    Frames(5);
    EXPECT_EQ(Proc().m_step, ST::INIT) << "nothing starts behind the loader's black";
    ASSERT_GT(TicksUntil([&] { return Loader() == nullptr; }), 0);
    // On the very frame the loader disappears the title moves on, and it goes straight to the
    // address step because this run has already shown its logo and caution.
    EXPECT_EQ(Proc().m_step, ST::REVIEW_URL_SET);
}

// ---- the review address

TEST_F(TitleSceneTest, TheFetchedReviewAddressOrItsFallbackIsWhatTheReviewButtonOpens) {
    struct Case {
        const char* name;
        int status;  // 0: no answer at all
        const char* body;
        bool isBody;  // the body is the address
    };
    const Case cases[] = {
        {"no network", 0, "", false},
        {"an error status", 500, "", false},
        {"a store address with its line break", 200, "https://store.shindo7.example/app/shindo7\n",
         true},
        {"something else", 200, "<html>moved</html>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        // The clear flag makes the review button visible, and the agreed count keeps the request
        // pop-up from covering it.
        SaveSettings(true, {}, false, SettingData::REVIEW_COUNT_AGREED);
        // The address is known once the game has booted; the fetch comes many frames later.
        StartApplication();
        // The table client is created by StartApplication, so the answer cannot be set any
        // earlier. With status 0 no answer is set, which stands for having no network.
        if (c.status != 0) http->SetAnswer(WebLinks::ReviewPageUrl(), c.body, c.status);
        ToMenu();
        ASSERT_EQ(Menu().m_step, MS::IDLE) << "answered before: no request";
        // A good status is not enough: the page of markup comes with 200 and still leads to the
        // fallback. Only a body that is an address is kept.
        const std::string expected = c.isBody ? std::string(c.body) : WebLinks::OtherGamesUrl();
        EXPECT_EQ(Settings().GetReviewUrl(), expected) << "kept as fetched, line break and all";
        Tap("GameObjTop/TitleMainMenu/Btns/ReviewBtn");
        ASSERT_EQ(Opened().size(), 1u);
        // The stored address still ends in its line break, but the one handed to the system does
        // not, so the trimming happens on opening and not on storing.
        EXPECT_EQ(Opened()[0], c.isBody ? "https://store.shindo7.example/app/shindo7"
                                        : WebLinks::OtherGamesUrl());
        TearDown();
    }
}

// A server that takes its time: the answer comes at the poll it is told to.
class SlowHttpClient : public HttpClient {
  public:
    // The number of polls left unanswered, so the answer comes one poll later: with 90, polls 1 to
    // 90 return an empty result and the 91st returns the address.
    int pollsBeforeAnswer = 0;
    int polls = 0;
    std::string asked;
    int32_t StartGet(const std::string& url) override {
        asked = url;
        return 7;
    }
    Result Poll(int32_t request) override {
        // One fixed handle is enough for a single request. Polling with any other number reports a
        // network error, so a caller that mixes up its handle ends on the fallback address and
        // fails the test.
        if (request != 7) return {State::NETWORK_ERROR, 0, {}};
        if (++polls <= pollsBeforeAnswer) return {};
        return {State::DONE, 200, "https://store.shindo7.example/app/slow"};
    }
};

TEST_F(TitleSceneTest, TheTitleStaysBlackUntilTheFetchAnswersAndGoesOnTheFrameAfter) {
    auto client = std::make_unique<SlowHttpClient>();
    // Taken before ownership moves into nextHttp and from there to the installed client. It stays
    // usable here because the test starts no further run that would replace the client.
    SlowHttpClient* slow = client.get();
    slow->pollsBeforeAnswer = 90;
    nextHttp = std::move(client);
    StartApplication();
    ASSERT_GT(TicksUntil([&] { return Proc().m_step == ST::REVIEW_URL_WAIT; }), 0);
    EXPECT_EQ(slow->asked, WebLinks::ReviewPageUrl());
    // The step is entered without a poll, so these 90 frames use up exactly the 90 unanswered ones
    // and the next frame gets the answer.
    Frames(90);
    EXPECT_EQ(Proc().m_step, ST::REVIEW_URL_WAIT) << "still waiting for the answer";
    ASSERT_NE(Proc().m_blackMask.Get(), nullptr);
    EXPECT_FLOAT_EQ(Proc().m_blackMask.Get()->m_nowAlpha, 255.0f) << "black while waiting";
    EXPECT_TRUE(Settings().GetReviewUrl().empty());
    Frames(1);
    EXPECT_EQ(Proc().m_step, ST::BLACK_MASK_HIDE_WAIT);
    EXPECT_EQ(Settings().GetReviewUrl(), "https://store.shindo7.example/app/slow");
    EXPECT_EQ(slow->polls, 91) << "polled once a frame";
}

TEST_F(TitleSceneTest, TheReviewButtonEndsTheRequestsOnlyWhileTheyAreStillDue) {
    for (const int count : {0, 1, 2}) {
        SCOPED_TRACE(count);
        SetUp();
        SaveSettings(true, {}, true, count);
        StartApplication();
        // Runs in which the request is still due ask first; the answer here is no.
        ToMenu();
        if (PopUp() != nullptr) AnswerPopUp(false);
        ASSERT_EQ(Menu().m_step, MS::IDLE);
        // Read after the pop-up, which has already counted itself. A start of 0 is asked and
        // stands at 1, so the button ends the requests; a start of 1 is asked and stands at 2, and
        // a start of 2 is not asked, so both keep their 2.
        const int before = Settings().GetReviewCount();
        Tap("GameObjTop/TitleMainMenu/Btns/ReviewBtn");
        SettingData saved;
        saved.Load();
        EXPECT_EQ(saved.GetReviewCount(), before <= 1 ? SettingData::REVIEW_COUNT_AGREED : before);
        EXPECT_EQ(Opened().size(), 1u);
        TearDown();
    }
}

// ---- the one-time pop-ups

TEST_F(TitleSceneTest, AfterAClearTheReviewRequestComesAtTheFirstTitleOfTwoApplicationRuns) {
    SaveSettings(true, {}, true, 0);
    // Counts seen on disk after each run, and whether that run asked.
    const struct {
        // Two requests at most: the count goes from 0 to 1 to 2, and from 2 on the title no longer
        // asks. Answering no does not change the count, as the asking itself has already been
        // counted.
        bool asked;
        int countAfter;
    } runs[] = {{true, 1}, {true, 2}, {false, 2}, {false, 2}};
    int run = 0;
    for (const auto& r : runs) {
        SCOPED_TRACE("run " + std::to_string(++run));
        StartApplication();
        ToMenu();
        EXPECT_EQ(PopUp() != nullptr, r.asked);
        if (r.asked) {
            EXPECT_EQ(RichText::Plain(PopUp()->m_TitleText->GetText()),
                      WordStrings::GetReviewYudoTitleText());
            AnswerPopUp(false);
            EXPECT_EQ(Menu().m_step, MS::IDLE);
            EXPECT_TRUE(Opened().empty()) << "no: nothing opens";
            // Back at the title in the same run: not asked twice.
            ASSERT_TRUE(W().LoadScene("title"));
            ToMenu();
            EXPECT_EQ(PopUp(), nullptr);
        }
        // A separate record loaded from the store, so the count is checked as saved and not just
        // as held in memory. It also shows that the second visit to the title in the same run
        // added nothing.
        SettingData saved;
        saved.Load();
        EXPECT_EQ(saved.GetReviewCount(), r.countAfter);
    }
}

TEST_F(TitleSceneTest, YesToTheReviewRequestOpensTheAddressAndEndsTheRequests) {
    SaveSettings(true, {}, true, 0);
    StartApplication();
    http->SetAnswer(WebLinks::ReviewPageUrl(), "https://store.shindo7.example/app/1");
    ToMenu();
    AnswerPopUp(true);
    EXPECT_EQ(Opened(), std::vector<std::string>{"https://store.shindo7.example/app/1"});
    SettingData saved;
    saved.Load();
    EXPECT_EQ(saved.GetReviewCount(), SettingData::REVIEW_COUNT_AGREED);
    // The agreed count has to survive a restart; without it this run would be the second of the
    // two that ask.
    StartApplication();
    ToMenu();
    EXPECT_EQ(PopUp(), nullptr);
}

TEST_F(TitleSceneTest, CarriedSkillsAreExplainedOnceAndTheReviewRequestFollowsWithoutCounting) {
    // Both pop-ups are due in this run: skills are carried over and not yet explained, and the
    // game is cleared with no request made so far.
    SaveSettings(true, {3, 5}, false, 0);
    StartApplication();
    ToMenu();
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(Menu().m_step, MS::SUPER_SKILL_SETUMEI_WAIT);
    EXPECT_EQ(RichText::Plain(PopUp()->m_TitleText->GetText()),
              WordStrings::GetSuperSkillTitleText());
    EXPECT_FALSE(PopUp()->m_YesBtn->GetObject().IsActiveSelf()) << "a close-only pop-up";
    // AnswerPopUp returns on a frame with no pop-up at all, so the two may not follow each other
    // without a gap. The wait below allows at most five frames for the second to appear.
    AnswerPopUp(false);
    // The review request follows on the next frames, without a count.
    ASSERT_GT(TicksUntil([&] { return PopUp() != nullptr; }, 5), 0);
    EXPECT_EQ(Menu().m_step, MS::REVIEW_WAIT);
    EXPECT_EQ(RichText::Plain(PopUp()->m_SetumeiText->GetText()),
              RichText::Plain(WordStrings::GetReviewYudoText()));
    SettingData saved;
    saved.Load();
    EXPECT_TRUE(saved.IsSetumeiSuperSkill());
    // Since this request was not counted, the next run starts from 0 and its own request makes it
    // 1. The player can thus see one request more than the usual two.
    EXPECT_EQ(saved.GetReviewCount(), 0);
    ASSERT_GT(TicksUntil([&] { return PopUp()->m_step == CommonPopUpWindow::STEP::IDLE; }), 0);
    AnswerPopUp(false);
    EXPECT_EQ(Menu().m_step, MS::IDLE);

    // Explained: the next run asks for the review with its count.
    StartApplication();
    ToMenu();
    ASSERT_NE(PopUp(), nullptr);
    EXPECT_EQ(Menu().m_step, MS::REVIEW_WAIT);
    saved.Load();
    EXPECT_EQ(saved.GetReviewCount(), 1);
}

// ---- new game

TEST_F(TitleSceneTest, NewGameWithoutASaveStartsAtOnceWithAFreshSavedRun) {
    StartApplication();
    ToMenu();
    Tap("GameObjTop/TitleMainMenu/Btns/NewGameBtn");
    EXPECT_EQ(PopUp(), nullptr) << "nothing to lose: no question";
    EXPECT_EQ(Menu().m_step, MS::HIDE_BTN_START);
    ASSERT_GT(TicksUntil([&] { return Loader() != nullptr; }, 20), 0);
    EXPECT_EQ(Loader()->m_nextScene, SCENE::GAME_START);
    EXPECT_TRUE(SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) << "the new run is saved at once";
    // The menu ends in NONE and not in IDLE, so its buttons do not become active again behind the
    // loader.
    EXPECT_EQ(Menu().m_step, MS::NONE);
}

TEST_F(TitleSceneTest, NewGameOverASaveAsksAndThenOffersTheCarriedSkills) {
    struct Case {
        const char* name;
        const char* answerBtn;  // in the skill screen
        std::vector<int32_t> held;
    };
    const Case cases[] = {
        {"carried over", "GetBtn", {4, 11}},
        {"not used", "SortBtn", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        SaveSettings(false, {4, 11}, true, 0);
        {
            // A run in progress with a skill learnt in it.
            StartApplication();
            // Set on the live record and written by SaveRun, so the saved run holds a skill that
            // is not among the carried ones. It has to be gone afterwards whichever button is
            // pressed.
            Util::GetSkillData()->SetGetBySkill(20);
            Util::GetGameData()->SetNowDay(3);
            SaveRun(SCENE::ELEVATOR, LEVEL::HARD, 3);
        }
        StartApplication();
        ToMenu();
        Tap("GameObjTop/TitleMainMenu/Btns/NewGameBtn");
        ASSERT_NE(PopUp(), nullptr);
        EXPECT_EQ(RichText::Plain(PopUp()->m_SetumeiText->GetText()),
                  WordStrings::GetTitleMenuSelectSyokai());
        EXPECT_FALSE(PopUp()->m_TitleSpace->IsActiveSelf()) << "no title";
        {
            // Its longest line (29 characters) stays whole: the text is set small enough for it.
            const Text* t = PopUp()->m_SetumeiText;
            const float width = t->GetObject().GetComponent<RectTransform>()->m_size.x;
            // Counts each character as a full square of the font size, the width of a Japanese
            // character, so 29 of them must fit on one line of the text's box.
            EXPECT_LE(t->m_fontSize * 29, width);
            EXPECT_LE(W().GetUi().GetWorldRect(*PopUp()->m_popupParent).w, 720.0f)
                << "inside the screen";
        }
        ASSERT_GT(TicksUntil([&] { return PopUp()->m_step == CommonPopUpWindow::STEP::IDLE; }), 0);
        AnswerPopUp(true);
        Object* skill = Find(std::string("GameObjTop/") + SkillDispProc::OBJECT_NAME);
        ASSERT_NE(skill, nullptr);
        ASSERT_TRUE(skill->GetComponent<SkillDispProc>()->m_isTitle);
        // Two plates for skills 4 and 11. Skill 20 belongs to the run being replaced and is not
        // offered.
        EXPECT_EQ(skill->GetComponent<SkillDispProc>()->GetShownPlates().size(), 2u)
            << "the carried skills";
        // Nothing is bought here: no points or costs, a line saying what the choice does.
        EXPECT_FALSE(skill->FindChild("Window/Points")->IsActiveInHierarchy());
        EXPECT_FALSE(skill->FindChild("Window/PointsBg")->IsActiveInHierarchy());
        EXPECT_TRUE(skill->FindChild("Window/CarryText")->IsActiveInHierarchy());
        // Lets the skill screen finish opening before its button is tapped.
        Frames(12);
        Tap(std::string("GameObjTop/") + SkillDispProc::OBJECT_NAME + "/Window/" + c.answerBtn);
        EXPECT_FALSE(skill->IsActiveSelf()) << "hidden once answered";
        ASSERT_GT(TicksUntil([&] { return Loader() != nullptr; }, 20), 0);
        EXPECT_EQ(Loader()->m_nextScene, SCENE::GAME_START);
        // GetBtn keeps 4 and 11 and SortBtn leaves the list empty. The same list is then read back
        // from the slot, so the choice is in the save before the first stage loads.
        EXPECT_EQ(Util::GetSkillData()->m_NowParamSkill, c.held) << "the old run's skill is gone";
        EXPECT_EQ(Util::GetGameData()->GetNowDay(), 0) << "a new run";
        SkillGameData saved;
        saved.Load(SaveManager::GetSlotName(SaveManager::SAVE_KIND::SKILL, SLOT::SLOT_00));
        EXPECT_EQ(saved.m_NowParamSkill, c.held);
        GameData savedGame;
        savedGame.Load(SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SLOT::SLOT_00));
        EXPECT_EQ(savedGame.LoadNowScene(), SCENE::TITLE)
            << "the new run's save holds the stage Init gives";
        TearDown();
    }
}

TEST_F(TitleSceneTest, BackingOutOfTheNewGameQuestionsKeepsTheSave) {
    SaveSettings(false, {4}, true, 0);
    StartApplication();
    SaveRun(SCENE::OFFICE, LEVEL::NORMAL);
    // No to the question.
    StartApplication();
    ToMenu();
    Tap("GameObjTop/TitleMainMenu/Btns/NewGameBtn");
    ASSERT_GT(TicksUntil([&] { return PopUp()->m_step == CommonPopUpWindow::STEP::IDLE; }), 0);
    AnswerPopUp(false);
    EXPECT_EQ(Menu().m_step, MS::IDLE);
    // Yes, then the skill screen's own close button.
    Tap("GameObjTop/TitleMainMenu/Btns/NewGameBtn");
    ASSERT_GT(TicksUntil([&] { return PopUp()->m_step == CommonPopUpWindow::STEP::IDLE; }), 0);
    AnswerPopUp(true);
    Frames(12);
    Tap(std::string("GameObjTop/") + SkillDispProc::OBJECT_NAME + "/Window/CloseBtn");
    ASSERT_GT(TicksUntil([&] { return Menu().m_step == MS::IDLE; }, 60), 0)
        << "closed without an answer";
    // A new game that had been accepted would bring its loader within 20 frames, as the other
    // tests require, so waiting that long makes the check for no loader meaningful.
    Frames(20);
    EXPECT_EQ(Loader(), nullptr);
    GameData saved;
    saved.Load(SaveManager::GetSlotName(SaveManager::SAVE_KIND::GAME, SLOT::SLOT_00));
    EXPECT_EQ(saved.LoadNowScene(), SCENE::OFFICE) << "nothing was deleted";
    // The menu still works afterwards.
    Tap("GameObjTop/TitleMainMenu/Btns/SettingBtn");
    EXPECT_EQ(Menu().m_step, MS::SETTING_WAIT);
}

// ---- continue

TEST_F(TitleSceneTest, TheContinueWindowShowsWhereTheSavedRunStands) {
    struct Case {
        const char* name;
        bool named;
        int day;
        const char* days;
        const char* nameLine;
    };
    const Case cases[] = {
        {"before the name was entered", false, 0, "--日目　--　--ターン", "----\u3000----"},
        {"in the elevator", true, 2, "2日目　昼　7ターン", "<color=#ff0000>山</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        StartApplication();
        GameData& g = *Util::GetGameData();
        g.SetPlayerName("<color=#ff0000>山</color>");
        // The name, time and turn are set in both cases, and only this flag differs apart from the
        // day. Without it the window shows dashes even though the record holds a name.
        if (c.named) g.SetEventFlag(GameData::EVENT_FLAG::INPUT_NAME, true);
        g.SetNowTime(ParamDef::TIME_KIND::NOON);
        g.SetNowTurn(7);
        // 3725.9 seconds: one hour, two minutes and 5.9 seconds, shown as 5 because the fraction
        // is dropped and not rounded.
        g.m_fTotalPlayTime = 3600 + 120 + 5.9f;
        SaveRun(SCENE::ELEVATOR, LEVEL::NORMAL, c.day);
        StartApplication();
        ToMenu();
        Tap("GameObjTop/TitleMainMenu/Btns/ContinueBtn");
        ConfirmContenueCanvas* w = ContinueWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_GT(TicksUntil([&] { return w->m_step == ConfirmContenueCanvas::STEP::IDLE; }), 0);
        EXPECT_EQ(RichText::Plain(w->m_daysText->GetText()), c.days);
        // The name contains colour tags on purpose. They are still there in the plain text, so the
        // window shows them as characters and does not let a typed name colour the line.
        EXPECT_EQ(RichText::Plain(w->m_nameText->GetText()),
                  std::string(c.nameLine) + "\nプレイ時間：1時間2分5秒")
            << "the name exactly as typed";
        Tap(std::string("GameObjTop/") + ConfirmContenueCanvas::OBJECT_NAME + "/Window/CancelBtn");
        // The result is set by the tap itself while the window is still closing, so the pointer is
        // still good here; after the next wait it no longer is.
        EXPECT_EQ(w->GetResult(), ConfirmContenueCanvas::RESULT::CANCEL);
        ASSERT_GT(TicksUntil([&] { return ContinueWindow() == nullptr; }), 0);
        EXPECT_EQ(Menu().m_step, MS::IDLE);
        EXPECT_EQ(Loader(), nullptr);
        TearDown();
    }
}

TEST_F(TitleSceneTest, ContinuingSetsTheOwnPurchaseLimitAndOpensTheSavedStage) {
    struct Case {
        SCENE scene;
        LEVEL level;
        int myItemMax;
    };
    const Case cases[] = {
        {SCENE::OFFICE, LEVEL::HARD, 4},
        {SCENE::OFFICE, LEVEL::EASY, 6},
        {SCENE::ELEVATOR, LEVEL::NORMAL, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumToName(c.scene)) + " " + std::string(EnumToName(c.level)));
        SetUp();
        StartApplication();
        SaveRun(c.scene, c.level, c.scene == SCENE::ELEVATOR ? 2 : 0);
        StartApplication();
        ToMenu();
        Tap("GameObjTop/TitleMainMenu/Btns/ContinueBtn");
        ASSERT_GT(TicksUntil([&] {
                      return ContinueWindow()->m_step == ConfirmContenueCanvas::STEP::IDLE;
                  }),
                  0);
        Tap(std::string("GameObjTop/") + ConfirmContenueCanvas::OBJECT_NAME + "/Window/OkBtn");
        ASSERT_GT(TicksUntil([&] { return Loader() != nullptr; }, 40), 0);
        // The limit follows the level of the save: 4 on hard, 5 on normal and 6 on easy. It is
        // checked as soon as the loader appears, while the title is still the current scene.
        EXPECT_EQ(Util::GetPeopleData()->MY_ITEM_MAX, c.myItemMax) << "set before the stage opens";
        EXPECT_EQ(Loader()->m_nextScene, c.scene);
        EXPECT_TRUE(Loader()->m_isDispLoadingCanvas == (c.scene == SCENE::ELEVATOR));
        EXPECT_EQ(ContinueWindow(), nullptr);
        if (c.scene == SCENE::ELEVATOR) {
            // From here the title's objects are gone, so only the world and the global records may
            // be read.
            ASSERT_GT(TicksUntil([&] { return W().GetSceneName() == "ZN_Novel"; }, 200), 0);
            EXPECT_EQ(Util::GetGameData()->GetNowDay(), 2) << "the saved run, not a new one";
            EXPECT_EQ(Util::GetGameData()->LoadNowScene(), SCENE::ELEVATOR);
        }
        TearDown();
    }
}

// ---- taps that land during a change

TEST_F(TitleSceneTest, SecondTapsDuringOpeningsClosingsAndFadesDoNothing) {
    StartApplication();
    // Without a save the continue button is disabled and the second half of the test would have
    // nothing to open.
    SaveRun(SCENE::OFFICE, LEVEL::NORMAL);
    StartApplication();
    TouchTitle();
    // A second touch while the logo fades out does not start it again.
    const int counter = Logo().m_counter;
    const int selects = CountPlays("audio/se/select");
    Tap("GameObjTop/TitleLogo");
    // Called directly because the prompt is already hidden and a tap may not reach the logo any
    // more. The guard being tested is the method's own.
    Logo().HideStart();
    EXPECT_EQ(Logo().m_step, TitleLogoDisp::STEP::LOGO_HIDE_START);
    // The two are the ticks of the tap above; a restarted fade would have set the counter back.
    EXPECT_EQ(Logo().m_counter, counter + 2) << "the fade goes on, not restarted";
    EXPECT_EQ(CountPlays("audio/se/select"), selects);
    // The buttons do nothing while the menu opens.
    ASSERT_GT(TicksUntil([&] { return Menu().m_step == MS::DISP_BTN_START; }), 0);
    // Calling the handlers directly goes past the buttons, so this shows that the handlers
    // themselves check the menu's step.
    Menu().OnTouchSetting();
    Menu().OnTouchContinueGameBtn();
    EXPECT_EQ(Find("GameObjTop/SettingCanvas"), nullptr);
    EXPECT_EQ(ContinueWindow(), nullptr);
    UntilMenuSettles();

    // Two taps on continue: one window.
    Tap("GameObjTop/TitleMainMenu/Btns/ContinueBtn");
    Menu().OnTouchContinueGameBtn();
    Menu().OnTouchNewGameBtn();
    int windows = 0;
    // A lookup by name gives one window even if there are two, so the children are counted.
    for (size_t i = 0; i < Find("GameObjTop")->GetChildCount(); ++i) {
        windows += Find("GameObjTop")->GetChild(i)->GetName() == ConfirmContenueCanvas::OBJECT_NAME
                       ? 1
                       : 0;
    }
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(PopUp(), nullptr);
    ConfirmContenueCanvas* w = ContinueWindow();
    // OK and cancel while it opens: nothing; then OK, and cancel while it closes: still OK.
    w->OnTouchOk();
    EXPECT_EQ(w->m_step, ConfirmContenueCanvas::STEP::DISP_START);
    ASSERT_GT(TicksUntil([&] { return w->m_step == ConfirmContenueCanvas::STEP::IDLE; }), 0);
    w->OnTouchOk();
    Frames(2);
    // The answer is fixed by the first accepted touch, and a cancel during the closing must not
    // turn a start into a cancel.
    w->OnTouchCancel();
    EXPECT_EQ(w->GetResult(), ConfirmContenueCanvas::RESULT::START);
    ASSERT_GT(TicksUntil([&] { return Menu().m_step == MS::HIDE_BTN_START; }), 0);
    // The buttons close: nothing else starts, and one loader goes.
    Menu().OnTouchNewGameBtn();
    Menu().OnTouchSetting();
    Menu().OnTouchTetyou();
    EXPECT_EQ(PopUp(), nullptr);
    ASSERT_GT(TicksUntil([&] { return Loader() != nullptr; }, 30), 0);
    // Gives a second loader time to appear. All objects with the tag are then counted, since
    // Loader would return just one of them.
    Frames(3);
    EXPECT_EQ(W().FindAllWithTag(CommonSceneLoader::TAG).size(), 1u);
    EXPECT_EQ(Loader()->m_nextScene, SCENE::OFFICE);
    EXPECT_EQ(Find("GameObjTop/SettingCanvas"), nullptr);
    EXPECT_EQ(Find("GameObjTop/TetyouCanvas"), nullptr);
}

TEST_F(TitleSceneTest, SettingsAndNotebookOpenOverTheMenuAndGiveItBack) {
    StartApplication();
    ToMenu();
    Tap("GameObjTop/TitleMainMenu/Btns/SettingBtn");
    EXPECT_EQ(Menu().m_step, MS::SETTING_WAIT);
    EXPECT_TRUE(Find("GameObjTop/TitleMainMenu/TopBlackBg")->IsActiveSelf());
    ASSERT_NE(Find("GameObjTop/SettingCanvas"), nullptr);
    Frames(12);
    Tap("GameObjTop/SettingCanvas/Window/CloseBtn");
    ASSERT_GT(TicksUntil([&] { return Menu().m_step == MS::IDLE; }), 0);
    // The menu is idle on the frame it dismisses the settings; the canvas is removed from the
    // world by the following frame.
    Frames(1);
    EXPECT_EQ(Find("GameObjTop/SettingCanvas"), nullptr);
    EXPECT_FALSE(Find("GameObjTop/TitleMainMenu/TopBlackBg")->IsActiveSelf());

    Tap("GameObjTop/TitleMainMenu/Btns/TetyouBtn");
    EXPECT_EQ(Menu().m_step, MS::TETYOU_WAIT);
    Object* t = Find("GameObjTop/TetyouCanvas");
    ASSERT_NE(t, nullptr);
    EXPECT_FALSE(t->GetComponent<TetyouCanvasProc>()->m_KirikaeBtnObj->IsActiveSelf())
        << "words only";
    Frames(12);
    t->GetComponent<TetyouCanvasProc>()->OnTouchCloseBtn();
    ASSERT_GT(TicksUntil([&] { return Menu().m_step == MS::IDLE; }), 0);
    Frames(1);
    EXPECT_EQ(Find("GameObjTop/TetyouCanvas"), nullptr);

    Tap("GameObjTop/TitleMainMenu/Btns/ShareBtn");
    ASSERT_FALSE(system->GetRequests().empty());
    EXPECT_EQ(system->GetRequests().back().kind, "share");
    EXPECT_EQ(system->GetRequests().back().a, WebLinks::COMMENT);
    EXPECT_EQ(system->GetRequests().back().b, WebLinks::ProductPageUrl());
    Tap("GameObjTop/TitleMainMenu/Btns/HuguaiBtn");
    Tap("GameObjTop/TitleMainMenu/Btns/PrivacyBtn");
    Tap("GameObjTop/TitleMainMenu/Btns/SonotaGameBtn");
    Tap("GameObjTop/TitleMainMenu/Btns/TwitterBtn");
    // One page for each of the four taps, in the order tapped. The taps are only two frames apart,
    // so the repeat limit applies to the same link and does not hold back a different one.
    EXPECT_EQ(Opened(),
              (std::vector<std::string>{WebLinks::DefectFormUrl(), WebLinks::PrivacyPolicyUrl(),
                                        WebLinks::OtherGamesUrl(), WebLinks::SocialUrl()}));
    EXPECT_EQ(Menu().m_step, MS::IDLE);
    // A double tap on a link opens one page; the same link a while later opens it again.
    Tap("GameObjTop/TitleMainMenu/Btns/TwitterBtn");
    Tap("GameObjTop/TitleMainMenu/Btns/TwitterBtn");
    // Both taps above come within a few frames of the one that opened this page as the fourth, so
    // neither adds a page.
    EXPECT_EQ(Opened().size(), 4u) << "the repeat within a second is no new page";
    // Counted from the last ignored tap and not from the one that opened the page, so the wait is
    // long enough whichever of the two the menu measures from.
    Frames(static_cast<int>(TitleMainMenu::LINK_REPEAT_FRAMES));
    Tap("GameObjTop/TitleMainMenu/Btns/TwitterBtn");
    EXPECT_EQ(Opened().size(), 5u);
}
}  // namespace
