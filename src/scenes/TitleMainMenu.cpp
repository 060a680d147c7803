/*
 * Runs the title menu as a state machine: Update looks at m_step every frame and moves it on once
 * an animation, a window or an answer is finished. DispStart opens the menu from NONE, and the
 * button handlers act only in IDLE, either doing their work on the spot or opening a window and
 * switching to the step that waits for it. Starting or continuing a game records the choice in
 * m_hideNextStatus and closes the buttons; only then does HideMainMenuNextStep prepare the game
 * data and create the scene loader.
 */
#include "scenes/TitleMainMenu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/GameData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "definitions/WordStrings.h"
#include "notebook/TetyouCanvasProc.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/Utf8.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/ConfirmContenueCanvas.h"
#include "settings/SettingCanvasProc.h"
#include "skills/SkillDispProc.h"
#include "util/GameContext.h"
#include "util/Util.h"
#include "util/WebLinks.h"
#include "widgets/CommonImgAlphaDisp.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using SLOT = SaveManager::SAVE_SLOT;
using POPUP = CommonPopUpWindow::BTN_TYPE;

// Null gives an empty Ref, so OpenPopUp can store the result of a failed creation without a
// separate branch.
template <class T>
Ref<T> RefOf(T* t) {
    // The word template is required here: the type of t depends on T, and without it the < would
    // be parsed as a comparison.
    return t != nullptr ? t->template GetRefAs<T>() : Ref<T>();
}

// Null stands for two cases, no object and an object without the component. Callers look at the
// object again to tell them apart, since in the second case it exists and has to be destroyed.
template <class T>
T* ComponentOf(Object* o) {
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

// The title's questions have long lines: the pop-up is widened to nearly the screen's width and
// its text set small enough that every line of the text stays whole (the texts break their lines
// themselves; a line wrapped again in the middle of a word reads badly).
constexpr float kWidePopUpWidth = 700;
constexpr float kPopUpTextMargin = 36;
// Also taken as the width of one character at full size when FitPopUpText decides whether a line
// fits.
constexpr float kPopUpTextMaxFont = 30;

// Length of the longest line in characters, not bytes: UTF-8 continuation bytes are skipped, so a
// three-byte character counts once. For "ab\ncde" the newline stores 2 and the loop ends with n at
// 3, giving 3. Empty text gives 0.
size_t LongestLineChars(const std::string& text) {
    size_t longest = 0, n = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, n);
            n = 0;
        } else if (!Utf8::IsContinuation(c)) {
            ++n;
        }
    }
    // The last line has no newline after it to store its length, so it is compared here.
    return std::max(longest, n);
}

// Must run after the pop-up has been created, because it overrides the sizes and the font size the
// window came with. The estimate takes each character to be as wide as the font size, which suits
// full-width text and leaves room to spare for narrower letters.
void FitPopUpText(CommonPopUpWindow& p, const std::string& text) {
    const size_t chars = LongestLineChars(text);
    auto* window = p.m_popupParent->GetComponent<RectTransform>();
    auto* body = p.m_SetumeiText->GetObject().GetComponent<RectTransform>();
    // A count of 0 must stop here, as it is the divisor below.
    if (window == nullptr || body == nullptr || chars == 0) return;
    // Text that fits at the full font size leaves the pop-up as it is. With a body 400 wide, 13
    // characters need 390 and return here, while 14 need 420 and go on to the widening.
    if (static_cast<float>(chars) * kPopUpTextMaxFont <= body->m_size.x) return;
    window->m_size.x = kWidePopUpWidth;
    body->m_size.x = kWidePopUpWidth - 2 * kPopUpTextMargin;
    // The body is now 700 - 2 * 36 = 628 wide. A longest line of 25 characters gives floor(25.12)
    // = 25; one of 20 gives 31, which is capped at 30. Rounding down keeps the line from growing
    // past the body.
    p.m_SetumeiText->m_fontSize =
        std::min(kPopUpTextMaxFont, std::floor(body->m_size.x / static_cast<float>(chars)));
}

const Color kLabelWhite{1, 1, 1, 1};
const Color kLabelGrey{0.5f, 0.5f, 0.5f, 1};
}  // namespace

// Finds the children by path and binds the buttons, so renaming a child in the scene resource
// means changing its path here. Everything is left hidden and the step at NONE, which is the state
// DispStart expects.
void TitleMainMenu::Awake() {
    Object& o = GetObject();
    m_BlackBgAlphaDisp = o.RequireChildComponent<CommonImgAlphaDisp>("BlackBg");
    m_btnsScaleDisp = o.RequireChildComponent<CommonWindowScaleDisp>("Btns");
    m_ContenueBtn = o.RequireChildComponent<Button>("Btns/ContinueBtn");
    m_ContenueBtnText = o.RequireChildComponent<Text>("Btns/ContinueBtn/Text");
    m_TopBlackBg = o.RequireChild("TopBlackBg");
    m_ReviewBtn = o.RequireChild("Btns/ReviewBtn");
    using M = TitleMainMenu;
    PhoneUiUtil::Bind<M>(o, "Btns/NewGameBtn", this, [](M& m) { m.OnTouchNewGameBtn(); });
    PhoneUiUtil::Bind<M>(o, "Btns/ContinueBtn", this, [](M& m) { m.OnTouchContinueGameBtn(); });
    PhoneUiUtil::Bind<M>(o, "Btns/SettingBtn", this, [](M& m) { m.OnTouchSetting(); });
    PhoneUiUtil::Bind<M>(o, "Btns/TetyouBtn", this, [](M& m) { m.OnTouchTetyou(); });
    PhoneUiUtil::Bind<M>(o, "Btns/ShareBtn", this, [](M& m) { m.OnTouchShare(); });
    PhoneUiUtil::Bind<M>(o, "Btns/ReviewBtn", this, [](M& m) { m.OnTouchReviewBtn(); });
    PhoneUiUtil::Bind<M>(o, "Btns/HuguaiBtn", this, [](M& m) { m.OnTouchHuguaiBtn(); });
    PhoneUiUtil::Bind<M>(o, "Btns/PrivacyBtn", this, [](M& m) { m.OnTouchPrivacyBtn(); });
    PhoneUiUtil::Bind<M>(o, "Btns/SonotaGameBtn", this, [](M& m) { m.OnTouchSonotaGame(); });
    PhoneUiUtil::Bind<M>(o, "Btns/TwitterBtn", this, [](M& m) { m.OnTouchTwitterBtn(); });
    m_step = STEP::NONE;
    m_hideNextStatus = HIDE_NEXT_STATUS::NONE;
    m_isSuperSkillUse = false;
    m_BlackBgAlphaDisp->GetObject().SetActive(false);
    m_btnsScaleDisp->GetObject().SetActive(false);
    m_TopBlackBg->SetActive(false);
    m_ReviewBtn->SetActive(false);
    // The menu still works without a context, but IsReviewYudo then stays false and SetReviewYudo
    // has nowhere to write, so the error is reported once here.
    if (Util::GetGameContext() == nullptr) {
        GetWorld().ReportError(
            "TitleMainMenu: the world has no game context to keep the review request in");
    }
}

// The mark lives in the game context's appRun and not in this component, so it does not depend on
// the life of one title scene. No context reads as not yet asked.
bool TitleMainMenu::IsReviewYudo() const {
    const GameContext* c = Util::GetGameContext();
    return c != nullptr && c->appRun.isReviewYudo;
}

void TitleMainMenu::SetReviewYudo() {
    if (GameContext* c = Util::GetGameContext()) c->appRun.isReviewYudo = true;
}

// Acts only from NONE, so a second call while the menu is open changes nothing. Only the
// background starts its animation here; Update starts the buttons once the background has
// finished.
void TitleMainMenu::DispStart() {
    if (m_step != STEP::NONE) return;
    const bool isSave = SaveManager::IsExistSaveGameData(SLOT::SLOT_00);
    // Whether a save exists is read once per opening, for the button and its label together; the
    // label's colour is set by hand to match.
    m_ContenueBtn->m_interactable = isSave;
    m_ContenueBtnText->m_color = isSave ? kLabelWhite : kLabelGrey;
    m_BlackBgAlphaDisp->GetObject().SetActive(true);
    m_btnsScaleDisp->GetObject().SetActive(true);
    m_BlackBgAlphaDisp->SetDispStart();
    const SettingData* s = Util::GetSettingData();
    m_ReviewBtn->SetActive(s != nullptr && s->IsCleared());
    m_step = STEP::DISP_BG_START;
}

// Sets m_step itself, to the given step or to IDLE, so callers must not set it afterwards. The
// button type travels as an integer because the header only forward-declares CommonPopUpWindow and
// cannot name its nested enum.
void TitleMainMenu::OpenPopUp(const std::string& title, const std::string& text, int32_t btnType,
                              STEP next) {
    CommonPopUpWindow::PopUpData d;
    d.TitleText = title;
    d.SetumeiText = text;
    d.btnType = static_cast<POPUP>(btnType);
    CommonPopUpWindow* p = Util::CreatePopUpWindow(d);
    if (p != nullptr) FitPopUpText(*p, text);
    m_popup = RefOf(p);
    // Without its pop-up (a broken resource, reported) the menu does not wait for an answer.
    m_step = p != nullptr ? next : STEP::IDLE;
}

// Picks at most one thing to show before the menu settles. The explanation of carried-over skills
// comes first; the review request is looked at only when there is nothing to explain.
void TitleMainMenu::UpdateSonotaDisp() {
    SettingData* s = Util::GetSettingData();
    if (s == nullptr) {
        m_step = STEP::IDLE;
        return;
    }
    if (s->IsExistSuperSkill() && !s->IsSetumeiSuperSkill()) {
        OpenPopUp(WordStrings::GetSuperSkillTitleText(), WordStrings::GetSuperSkillSetumeiText(),
                  static_cast<int32_t>(POPUP::CLOSE_ONLY), STEP::SUPER_SKILL_SETUMEI_WAIT);
        return;
    }
    if (s->IsCleared() && !IsReviewYudo() && s->GetReviewCount() < REVIEW_ASK_NUM) {
        // The count is raised and saved before the question appears, so a player who quits without
        // answering has still used up one request. From 0 it goes to 1 and then 2, where the test
        // against REVIEW_ASK_NUM stops further ones.
        s->SetReviewCount(s->GetReviewCount() + 1);
        SaveManager::SaveSettingData();
        m_step = STEP::REVIEW_SETUP;
        return;
    }
    m_step = STEP::IDLE;
}

// The skill screen is created once and then kept: an answer only deactivates it, so a later offer
// finds it through the Ref and shows it again. If creation fails the menu returns to IDLE and no
// new game starts.
void TitleMainMenu::ShowSuperSkillCanvas() {
    if (SkillDispProc* kept = m_SuperSkillCanvas.Get()) {
        kept->ShowAgain();
    } else {
        Object* o = Util::CreateWidgetObject(SkillDispProc::TITLE_RESOURCE,
                                             SkillDispProc::OBJECT_NAME, true);
        SkillDispProc* p = ComponentOf<SkillDispProc>(o);
        if (p == nullptr) {
            if (o != nullptr) {
                GetWorld().ReportError(std::string(SkillDispProc::TITLE_RESOURCE) +
                                       ".json: has no SkillDispProc");
                o->Destroy();
            }
            m_step = STEP::IDLE;
            return;
        }
        m_SuperSkillCanvas = RefOf(p);
    }
    m_step = STEP::SYOKAI_SUPER_SKILL_WAIT;
}

void TitleMainMenu::Update() {
    switch (m_step) {
        case STEP::DISP_BG_START:
            if (m_BlackBgAlphaDisp->IsFinish()) {
                m_btnsScaleDisp->SetDispStart(true);
                m_step = STEP::DISP_BTN_START;
            }
            break;
        case STEP::DISP_BTN_START:
            if (m_btnsScaleDisp->IsFinish()) m_step = STEP::SONOTA_DISP;
            break;
        case STEP::SONOTA_DISP:
            UpdateSonotaDisp();
            break;
        case STEP::CONTENUE_WAIT: {
            ConfirmContenueCanvas* c = m_contenueCanvas.Get();
            if (c == nullptr) {
                m_step = STEP::IDLE;
                break;
            }
            if (!c->IsDone()) break;
            // The answer has to be read before DestroyObj, after which the window must not be
            // used.
            const bool isStart = c->GetResult() == ConfirmContenueCanvas::RESULT::START;
            c->DestroyObj();
            m_contenueCanvas = {};
            if (isStart) {
                m_hideNextStatus = HIDE_NEXT_STATUS::CONTINUE_GAME;
                HideMainMenuBtn();
            } else {
                m_step = STEP::IDLE;
            }
            break;
        }
        case STEP::SYOKAI_POPUP_WAIT: {
            CommonPopUpWindow* p = m_popup.Get();
            if (p == nullptr) {
                m_step = STEP::IDLE;
                break;
            }
            if (!p->IsDone()) break;
            const bool isYes = p->GetResult() == CommonPopUpWindow::RESULT::YES;
            p->DestroyObj();
            m_popup = {};
            const SettingData* s = Util::GetSettingData();
            if (!isYes) {
                m_step = STEP::IDLE;
            } else if (s == nullptr || !s->IsExistSuperSkill()) {
                m_isSuperSkillUse = false;
                m_hideNextStatus = HIDE_NEXT_STATUS::NEW_GAME;
                HideMainMenuBtn();
            } else {
                ShowSuperSkillCanvas();
            }
            break;
        }
        case STEP::SYOKAI_SUPER_SKILL_WAIT: {
            SkillDispProc* k = m_SuperSkillCanvas.Get();
            // Closed with its own close button, the screen is gone without an answer: the player
            // backed out, and nothing has been deleted yet.
            if (k == nullptr || !k->GetObject().IsActiveSelf()) {
                m_step = STEP::IDLE;
                break;
            }
            const auto r = k->GetSuperSkillResult();
            // NONE means the screen is still open and undecided. YES and any other answer both
            // start a new game; they differ only in whether the skills are carried over.
            if (r == SkillDispProc::SUPER_SKILL_RESULT::NONE) break;
            k->GetObject().SetActive(false);
            m_isSuperSkillUse = r == SkillDispProc::SUPER_SKILL_RESULT::YES;
            m_hideNextStatus = HIDE_NEXT_STATUS::NEW_GAME;
            HideMainMenuBtn();
            break;
        }
        case STEP::SETTING_WAIT: {
            SettingCanvasProc* s = m_settinProc.Get();
            // A window that has vanished counts as finished, so the black cover below is taken
            // away in either case and cannot stay over the menu.
            if (s != nullptr && !s->IsDone()) break;
            if (s != nullptr) s->DestroyObj();
            m_settinProc = {};
            m_TopBlackBg->SetActive(false);
            m_step = STEP::IDLE;
            break;
        }
        case STEP::TETYOU_WAIT: {
            TetyouCanvasProc* t = m_tetyouCanvasProc.Get();
            if (t != nullptr && !t->IsDone()) break;
            if (t != nullptr) t->DestroyObj();
            m_tetyouCanvasProc = {};
            m_step = STEP::IDLE;
            break;
        }
        case STEP::SUPER_SKILL_SETUMEI_WAIT: {
            CommonPopUpWindow* p = m_popup.Get();
            if (p != nullptr && !p->IsDone()) break;
            // The flag is stored only once the pop-up is over, so quitting while it is open brings
            // the explanation back at the next title.
            if (SettingData* s = Util::GetSettingData()) s->SetSuperSkillSetumeiFlag(true);
            SaveManager::SaveSettingData();
            if (p != nullptr) p->DestroyObj();
            m_popup = {};
            m_step = STEP::REVIEW_SETUP;
            break;
        }
        case STEP::REVIEW_SETUP:
            // Marked before the pop-up is opened, so this run counts as asked even if the window
            // cannot be created.
            SetReviewYudo();
            OpenPopUp(WordStrings::GetReviewYudoTitleText(), WordStrings::GetReviewYudoText(),
                      static_cast<int32_t>(POPUP::YES_AND_NO), STEP::REVIEW_WAIT);
            break;
        case STEP::REVIEW_WAIT: {
            CommonPopUpWindow* p = m_popup.Get();
            if (p != nullptr && !p->IsDone()) break;
            if (p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES) {
                SettingData* s = Util::GetSettingData();
                // The agreed count is saved before the browser opens, so it is kept even if the
                // player does not return to the game.
                if (s != nullptr) s->SetReviewCount(SettingData::REVIEW_COUNT_AGREED);
                SaveManager::SaveSettingData();
                if (s != nullptr) Util::OpenWeb(s->GetReviewUrl());
            }
            if (p != nullptr) p->DestroyObj();
            m_popup = {};
            m_step = STEP::IDLE;
            break;
        }
        case STEP::HIDE_BTN_START:
            if (m_btnsScaleDisp->IsFinish()) HideMainMenuNextStep();
            break;
        default:
            break;
    }
}

// Callers must set m_hideNextStatus first. Leaving IDLE here also locks the buttons while they
// shrink.
void TitleMainMenu::HideMainMenuBtn() {
    m_btnsScaleDisp->SpeedUp(1);
    m_btnsScaleDisp->SetDispEnd();
    m_step = STEP::HIDE_BTN_START;
}

// Clears the skill choice as well: without a save the offer is skipped, even when the settings
// hold skills to carry over.
void TitleMainMenu::SyokaiPlayStart() {
    m_isSuperSkillUse = false;
    m_hideNextStatus = HIDE_NEXT_STATUS::NEW_GAME;
    HideMainMenuBtn();
}

// Runs once the buttons have closed. On the way to a new game this is the first place that changes
// the game data; before it, backing out costs nothing.
void TitleMainMenu::HideMainMenuNextStep() {
    GameData* g = Util::GetGameData();
    switch (m_hideNextStatus) {
        case HIDE_NEXT_STATUS::CONTINUE_GAME:
            if (g != nullptr) {
                // The item limit is worked out again from the loaded game level, so it follows the
                // current level table and not an earlier value.
                if (PeopleData* p = Util::GetPeopleData())
                    p->MY_ITEM_MAX = PeopleData::GetMyItemMaxByLevel(g->GetGameLevel());
                g->SetPlayStartTime(Util::GetEngineTime());
                Util::CreateSceneLoader(g->LoadNowScene(), true);
            }
            break;
        case HIDE_NEXT_STATUS::NEW_GAME: {
            SaveManager::DataInit();
            const SettingData* s = Util::GetSettingData();
            // The skills are marked after the reset and before SaveAll, so the first save of the
            // new game already contains them.
            if (m_isSuperSkillUse && s != nullptr) {
                if (SkillGameData* k = Util::GetSkillData()) {
                    for (int32_t id : s->GetSuperSkill()) k->SetGetBySkill(id);
                }
            }
            SaveManager::SaveAll(SLOT::SLOT_00);
            if (g != nullptr) g->SetPlayStartTime(Util::GetEngineTime());
            Util::CreateSceneLoader(CommonSceneLoader::SCENE::GAME_START, true);
            break;
        }
        case HIDE_NEXT_STATUS::NONE:
            break;
    }
    // NONE is not IDLE, so taps stay without effect while the scene loader works.
    m_step = STEP::NONE;
}

void TitleMainMenu::OnTouchNewGameBtn() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    if (!SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) {
        SyokaiPlayStart();
        return;
    }
    OpenPopUp("", WordStrings::GetTitleMenuSelectSyokai(), static_cast<int32_t>(POPUP::YES_AND_NO),
              STEP::SYOKAI_POPUP_WAIT);
}

void TitleMainMenu::OnTouchContinueGameBtn() {
    if (m_step != STEP::IDLE) return;
    // The button is greyed without a save; a call that reaches here anyway has nothing to load.
    if (!SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) return;
    PhoneUiUtil::PlaySelect();
    Object* o = Util::CreateWidgetObject(ConfirmContenueCanvas::RESOURCE,
                                         ConfirmContenueCanvas::OBJECT_NAME, true);
    ConfirmContenueCanvas* c = ComponentOf<ConfirmContenueCanvas>(o);
    // On failure m_step has not been touched, so the menu is still idle and usable.
    if (c == nullptr) {
        if (o != nullptr) {
            GetWorld().ReportError(std::string(ConfirmContenueCanvas::RESOURCE) +
                                   ".json: has no ConfirmContenueCanvas");
            o->Destroy();
        }
        return;
    }
    m_contenueCanvas = RefOf(c);
    m_step = STEP::CONTENUE_WAIT;
}

void TitleMainMenu::OnTouchSetting() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    SettingCanvasProc* s = SettingCanvasProc::Create();
    if (s == nullptr) return;
    // The cover goes up only once the window exists, because SETTING_WAIT is the step that takes
    // it down.
    m_TopBlackBg->SetActive(true);
    m_settinProc = RefOf(s);
    m_step = STEP::SETTING_WAIT;
}

void TitleMainMenu::OnTouchTetyou() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    Object* o =
        Util::CreateWidgetObject(TetyouCanvasProc::RESOURCE, TetyouCanvasProc::OBJECT_NAME, false);
    TetyouCanvasProc* t = ComponentOf<TetyouCanvasProc>(o);
    if (t == nullptr) {
        if (o != nullptr) {
            GetWorld().ReportError(std::string(TetyouCanvasProc::RESOURCE) +
                                   ".json: has no TetyouCanvasProc");
            o->Destroy();
        }
        return;
    }
    t->TitleMenuCallSet();
    m_tetyouCanvasProc = RefOf(t);
    m_step = STEP::TETYOU_WAIT;
}

// Opens no window that the menu waits for, so the step stays IDLE.
void TitleMainMenu::OnTouchShare() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    WebLinks::ShareEventTop();
}

void TitleMainMenu::OnTouchReviewBtn() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    SettingData* s = Util::GetSettingData();
    if (s == nullptr) return;
    // At a count of 1 or less UpdateSonotaDisp could still ask, so the visit is recorded as
    // agreement. From 2 on its own limit already stops it. The 1 here has to move together with
    // REVIEW_ASK_NUM.
    if (s->GetReviewCount() <= 1) {
        s->SetReviewCount(SettingData::REVIEW_COUNT_AGREED);
        SaveManager::SaveSettingData();
    }
    Util::OpenWeb(s->GetReviewUrl());
}

// Holds the idle check for the four link handlers below, which have none of their own.
void TitleMainMenu::OpenLink(const std::string& url) {
    if (m_step != STEP::IDLE) return;
    const int64_t now = GetWorld().GetTime().GetFrameCount();
    // After a link opened at frame 100, the same address is ignored up to frame 159 and opens
    // again at 160. An ignored tap does not update the frame, so repeated tapping does not extend
    // the wait; a different address opens at once.
    if (url == m_lastLinkUrl && now - m_lastLinkFrame < LINK_REPEAT_FRAMES) return;
    m_lastLinkUrl = url;
    m_lastLinkFrame = now;
    PhoneUiUtil::PlaySelect();
    Util::OpenWeb(url);
}

void TitleMainMenu::OnTouchHuguaiBtn() {
    OpenLink(WebLinks::DefectFormUrl());
}
void TitleMainMenu::OnTouchPrivacyBtn() {
    OpenLink(WebLinks::PrivacyPolicyUrl());
}
void TitleMainMenu::OnTouchSonotaGame() {
    OpenLink(WebLinks::OtherGamesUrl());
}
void TitleMainMenu::OnTouchTwitterBtn() {
    OpenLink(WebLinks::SocialUrl());
}
