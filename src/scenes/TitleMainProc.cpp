/*
 * Drives the title scene from a black screen to the open menu, one step of m_step at a time. Awake
 * loads the saved data and puts up the black mask; Update then plays the two opening screens,
 * settles the review address, lifts the mask, shows the logo and waits for a touch. Timed steps
 * share m_counter, so each one resets it before handing over to the next. Objects destroyed on the
 * way are held through Ref, and an empty Ref counts as finished, so a missing one does not stop
 * the sequence.
 */
#include "scenes/TitleMainProc.h"

#include "data/GameData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "definitions/SoundDefine.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "platform/http/HttpClient.h"
#include "scenes/TitleLogoDisp.h"
#include "scenes/TitleMainMenu.h"
#include "sound/SoundManager.h"
#include "util/GameContext.h"
#include "util/Util.h"
#include "util/WebLinks.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonWindowScaleDisp.h"
#include "widgets/TouchStateManager.h"

namespace {
using SLOT = SaveManager::SAVE_SLOT;
}  // namespace

void TitleMainProc::Awake() {
    Object& o = GetObject();
    m_titleLogoDisp = o.RequireChildComponent<TitleLogoDisp>("TitleLogo");
    m_mainMenu = o.RequireChildComponent<TitleMainMenu>("TitleMainMenu");
    m_kerboLogo = o.RequireChildComponent<CommonWindowScaleDisp>("KerboLogo")
                      ->GetRefAs<CommonWindowScaleDisp>();
    m_tyuuiCanvas = o.RequireChildComponent<CommonWindowScaleDisp>("TyuuiCanvas")
                        ->GetRefAs<CommonWindowScaleDisp>();
    // Both screens stay hidden until their step activates them. On a return to the title they are
    // destroyed without having been shown.
    m_kerboLogo.Get()->GetObject().SetActive(false);
    m_tyuuiCanvas.Get()->GetObject().SetActive(false);
    if (Util::GetGameContext() == nullptr) {
        GetWorld().ReportError(
            "TitleMainProc: the world has no game context for the logo's once-per-run rule");
    }
    // The screen starts black, so nothing of the title shows before its turn.
    if (CommonBlackMask* m = Util::CreateBlackMask(-1, -1)) {
        m->SetAlphaMax();
        m_blackMask = m->GetRefAs<CommonBlackMask>();
    }
    m_step = STEP::INIT;
    m_counter = 0;
    m_reviewRequest = 0;
    // The init calls come first, so that a player without a save or without stored settings keeps
    // the values they set up. The two files are checked separately, as either can exist alone. All
    // this must be done before Update reads the review address or the menu looks for a save.
    SaveManager::DataInit();
    SaveManager::CommonDataInit();
    if (SaveManager::IsExistSaveGameData(SLOT::SLOT_00)) SaveManager::LoadAll(SLOT::SLOT_00);
    if (SaveManager::IsExistSaveSettingData()) SaveManager::CommonLoadAll();
}

// The step moves on even without a mask, since BLACK_MASK_HIDE_WAIT treats a missing one as
// already hidden.
void TitleMainProc::StartBlackMaskHide() {
    if (CommonBlackMask* m = m_blackMask.Get()) m->HideStart();
    m_step = STEP::BLACK_MASK_HIDE_WAIT;
}

// Only starts the request and keeps its number; PollReviewUrlFetch asks for the result every
// frame, so the game loop is not held up.
void TitleMainProc::StartReviewUrlFetch() {
    m_reviewRequest = HttpClient::Get().StartGet(WebLinks::ReviewPageUrl());
    m_step = STEP::REVIEW_URL_WAIT;
}

// The fetch's answer decides the review address for this application run. Anything but a
// page body (no network, an error status, a request the client no longer knows) gives the
// store search of the maker's games; so does a body that is not one of the store's addresses.
void TitleMainProc::PollReviewUrlFetch() {
    const HttpClient::Result r = HttpClient::Get().Poll(m_reviewRequest);
    // The step stays as it is, so the next frame polls again and the screen remains black until
    // the client reports another state.
    if (r.state == HttpClient::State::PENDING) return;
    m_reviewRequest = 0;
    const std::string url = r.state == HttpClient::State::DONE
                                ? WebLinks::AcceptReviewAddress(r.body)
                                : WebLinks::OtherGamesUrl();
    if (SettingData* s = Util::GetSettingData()) s->SetReviewUrl(url);
    StartBlackMaskHide();
}

void TitleMainProc::Update() {
    switch (m_step) {
        case STEP::INIT: {
            // Nothing starts until the change into this scene is over, so the logo's time is not
            // spent behind it.
            if (!Util::IsSceneChangeEnd()) break;
            GameContext* ctx = Util::GetGameContext();
            // The flag is set below at the first title and kept in the game context, so later
            // titles of the same run skip both screens. Without a context they are shown every
            // time.
            if (ctx != nullptr && ctx->appRun.isTitleRestart) {
                if (auto* k = m_kerboLogo.Get()) k->DestroyObj();
                if (auto* t = m_tyuuiCanvas.Get()) t->DestroyObj();
                m_step = STEP::REVIEW_URL_SET;
                break;
            }
            if (auto* k = m_kerboLogo.Get()) {
                k->GetObject().SetActive(true);
                k->SetDispStart(true);
            }
            m_counter = 0;
            if (ctx != nullptr) ctx->appRun.isTitleRestart = true;
            m_step = STEP::KERBO_LOGO_SHOW;
            break;
        }
        case STEP::KERBO_LOGO_SHOW: {
            CommonWindowScaleDisp* k = m_kerboLogo.Get();
            // The order of these two tests matters: frames are counted only after the opening
            // animation has finished. Count(60) is true on its 61st call, so the logo stands still
            // for about a second at 60 frames per second.
            if (k != nullptr && !k->IsFinish()) break;
            if (!Count(KERBO_LOGO_SHOW_FRAME)) break;
            if (k != nullptr) k->SetDispEnd();
            m_counter = 0;
            m_step = STEP::KERBO_LOGO_END;
            break;
        }
        case STEP::KERBO_LOGO_END: {
            CommonWindowScaleDisp* k = m_kerboLogo.Get();
            if (k != nullptr && !k->IsFinish()) break;
            // A short pause after the closing animation: the 11th call passes, and only then does
            // the caution screen take the logo's place.
            if (!Count(KERBO_LOGO_END_FRAME)) break;
            if (k != nullptr) k->DestroyObj();
            if (auto* t = m_tyuuiCanvas.Get()) {
                t->GetObject().SetActive(true);
                t->SetDispStart(true);
            }
            m_counter = 0;
            m_step = STEP::TYUUI_SHOW;
            break;
        }
        case STEP::TYUUI_SHOW: {
            CommonWindowScaleDisp* t = m_tyuuiCanvas.Get();
            if (t != nullptr && !t->IsFinish()) break;
            // Works like the maker's logo but stands twice as long, passing on the 121st call
            // after the animation.
            if (!Count(TYUUI_SHOW_FRAME)) break;
            if (t != nullptr) t->SetDispEnd();
            m_counter = 0;
            m_step = STEP::TYUUI_END;
            break;
        }
        case STEP::TYUUI_END: {
            CommonWindowScaleDisp* t = m_tyuuiCanvas.Get();
            if (t != nullptr && !t->IsFinish()) break;
            if (!Count(TYUUI_END_FRAME)) break;
            if (t != nullptr) t->DestroyObj();
            m_counter = 0;
            m_step = STEP::REVIEW_URL_SET;
            break;
        }
        case STEP::REVIEW_URL_SET: {
            const SettingData* s = Util::GetSettingData();
            // An address already in the settings is used as it is. Without setting data there is
            // nowhere to keep an answer, so the fetch is skipped too.
            if (s != nullptr && s->GetReviewUrl().empty()) {
                StartReviewUrlFetch();
            } else {
                StartBlackMaskHide();
            }
            break;
        }
        case STEP::REVIEW_URL_WAIT:
            PollReviewUrlFetch();
            break;
        case STEP::BLACK_MASK_HIDE_WAIT: {
            CommonBlackMask* m = m_blackMask.Get();
            // The music starts only after the mask has gone, so it does not play over the black
            // screen.
            if (m != nullptr && !m->IsHideFinish()) break;
            if (m != nullptr) m->DestroyObj();
            m_blackMask = {};
            if (SoundManager* sound = SoundManager::Get()) sound->PlayBGM(SoundDefine::TITLE);
            m_counter = 0;
            m_step = STEP::WAIT;
            break;
        }
        // Comes before TITLE_LOGO_DISP_WAIT although its number is higher: the steps do not run in
        // the order of their values.
        case STEP::WAIT:
            if (!Count(TITLE_LOGO_WAIT_FRAME)) break;
            m_titleLogoDisp->DispStart();
            m_counter = 0;
            m_step = STEP::TITLE_LOGO_DISP_WAIT;
            break;
        case STEP::TITLE_LOGO_DISP_WAIT:
            // True only once the logo has faded in and its prompt is showing, so earlier touches
            // are not looked at.
            if (!m_titleLogoDisp->IsDispEnd()) break;
            m_touchstate = Util::GetTouchStateManager();
            m_step = STEP::TITLE_LOGO_IDLE;
            // A touch on the first frame the prompt can be seen counts too.
            [[fallthrough]];
        case STEP::TITLE_LOGO_IDLE: {
            if (m_touchstate == nullptr) break;
            // This frame's touches, not the last frame's: the manager updates after the scene.
            m_touchstate->RefreshTouchState();
            const TouchStateManager::TouchState t = m_touchstate->getTouch();
            // Only a touch that begins on this frame counts; a finger already resting on the
            // screen does not start the game.
            if (!t._touch_flag || t._touch_phase != Input::Phase::Began) break;
            PhoneUiUtil::PlaySelect();
            m_titleLogoDisp->HideStart();
            m_step = STEP::TITLE_LOGO_DONE_WAIT;
            break;
        }
        // Waits for the logo to fade out completely, so that it and the menu are not on screen
        // together. The play start time set here is set again by the menu when a game is started
        // or continued.
        case STEP::TITLE_LOGO_DONE_WAIT:
            if (!m_titleLogoDisp->IsDone()) break;
            if (GameData* g = Util::GetGameData()) g->SetPlayStartTime(Util::GetEngineTime());
            m_mainMenu->DispStart();
            m_step = STEP::MAIN_MENU_WAIT;
            break;
        case STEP::MAIN_MENU_WAIT:
            // The menu is busy until it first reaches its own IDLE, including any explanation or
            // review question shown on the way.
            if (m_mainMenu->IsBusy()) break;
            m_step = STEP::MAIN_MENU_IDLE;
            break;
        // MAIN_MENU_IDLE ends up here: from then on the driver does nothing and the menu runs by
        // itself.
        default:
            break;
    }
}
