/*
 * Runs the player's and the story's actions in the elevator as a state machine that is advanced
 * once per Update2 call. While m_step is NONE a pending kind is taken from the slot and started;
 * the start code sets a waiting step, and the matching Step method polls a novel, popup, fade,
 * sound or created object until it is over. Most player actions then create a result object and
 * finish in RESULT_DISP_FINISH, while story scenes return to NONE, CAN_MOVE or INIT_WAIT depending
 * on the two end flags. Those resting steps are not left by Update2, so the code that drives this
 * class has to move on from them, for instance through Init. Cabin effects go through optional
 * hooks in m_cabin, and most waits treat a missing object as finished so that the story keeps
 * moving.
 */
#include "elevator/ElActionManager.h"

#include "data/GameData.h"
#include "data/PendingTalk.h"
#include "data/ScenarioData.h"
#include "definitions/StoryScenes.h"
#include "definitions/WordStrings.h"
#include "elevator/ElActionData.h"
#include "elevator/ElActionResultProc.h"
#include "elevator/ElEventParent.h"
#include "elevator/ElMainProc.h"
#include "elevator/ElMainProcHooks.h"
#include "elevator/ElTaihuuUtil.h"
#include "novel/TutorialDispProc.h"
#include "novel/ZnNovelMain.h"
#include "phone/ActionListPlate.h"
#include "phone/CommonActionSoloWindow.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using K = ElActionManager::ACTION_KIND;
using S = ElActionManager::STEP;
using F = GameData::EVENT_FLAG;
using NT = NovelDefine::NOVEL_TYPE;
using C = CharaDefine::CHARA_KIND;
using AT = ElActionResultProc::ACTION_TYPE;
using LK = ActionListPlate::ACTION_LIST_KIND;
using H = ElMainProcHooks;

SoundManager* Sound() {
    return SoundManager::Get();
}

void PlaySe(const char* name) {
    if (SoundManager* s = Sound()) s->PlaySE(name);
}

// Hooks are optional; a scene that does not supply this one simply keeps its input state.
void SetInputStatus(const H& cabin, H::INPUT_STATUS status) {
    if (cabin.SetInputStatus) cabin.SetInputStatus(status);
}

// Carries the choice the player made in the novel over to the result. Without a novel player the
// data keeps its default values.
ElActionResultProc::NOVEL_SELECT_DATA NovelSelect(const ZnNovelMain* n) {
    ElActionResultProc::NOVEL_SELECT_DATA d;
    if (n != nullptr) {
        d.kind = n->GetSelectKind();
        d.answer = n->GetSelectAnswer();
    }
    return d;
}
}  // namespace

ElActionManager* ElActionManager::Get() {
    Object* top = Util::GetGameMainObj();
    return top ? top->GetComponent<ElActionManager>() : nullptr;
}

void ElActionManager::Awake() {
    if (ElActionData* d = GetObject().GetComponent<ElActionData>()) {
        m_actionData = d->GetRefAs<ElActionData>();
    }
    // Reset here and not in Init, because the dream has to survive the reset between two actions.
    m_isYumeNoNaka = false;
    Init();
}

// This takes the action, it does not just look at it: a second call right after the first returns
// NONE. Call it once per action and keep the value.
ElActionManager::ACTION_KIND ElActionManager::GetAction() {
    const ACTION_KIND k = m_actionKind;
    m_actionKind = ACTION_KIND::NONE;
    return k;
}

// Puts the machine back to NONE with an empty slot, so an action queued but not yet taken is lost.
// The result object is destroyed here, since StepResultDisp leaves it alive after its display is
// finished.
void ElActionManager::Init() {
    m_actionKind = ACTION_KIND::NONE;
    m_possible = false;
    m_step = STEP::NONE;
    if (ElActionResultProc* r = m_actionResultProc.Get()) r->GetObject().Destroy();
    m_actionResultProc = {};
    m_nSubStep = 0;
    m_waitCounter = 0;
    // Has to go back to its default, as StepRest takes any m_uniqueId of 0 or more for an item in
    // use.
    m_itemUseData = ITEM_USE_DATA{};
    m_soloActionKind = ACTION_LIST_KIND::NONE;
    m_tyakusinKind = TYAKUSIN_KIND::NONE;
    m_isKakogawaSyokaiWait = false;
    m_isMoveNoRestratBgm = false;
    m_DenwaCallNumberText.clear();
    m_waitDenwaSe = 0;
    m_SetSumahoCanvasDisble = false;
    m_isActionSelectFromSumaho = false;
    m_isActionEndToInit = false;
    m_isActionEndMove = false;
}

Object* ElActionManager::CreatePrefab(const std::string& path) {
    const std::string resource = "prefab/" + path;
    // For "elevator/ELFloodStartDisp" the resource is "prefab/elevator/ELFloodStartDisp" and the
    // object name "ELFloodStartDisp". A path without a slash works too: find_last_of gives npos,
    // adding 1 wraps to 0, and the whole path becomes the name.
    const std::string name = path.substr(path.find_last_of('/') + 1);
    // A sequence whose layout is missing is reported by the world, naming it, and reads as
    // already over, so the story goes on instead of waiting forever.
    Object* o = Util::CreateWidgetObject(resource, name, false);
    m_event = o ? o->GetRef() : Ref<Object>{};
    if (ElEventParent* e = o ? o->GetComponent<ElEventParent>() : nullptr) {
        ElMainProc* driver = GetObject().GetComponent<ElMainProc>();
        // The callbacks keep a reference and test it when they run, not a raw pointer, since the
        // sequence object calls them at some later time.
        const Ref<ElMainProc> d = driver ? driver->GetRefAs<ElMainProc>() : Ref<ElMainProc>{};
        e->m_onSumahoUiEnable = [d](bool ui, bool btn) {
            if (ElMainProc* m = d.Get()) m->SumahoUiEnable(ui, btn);
        };
        e->m_onInitRoomCondition = [d] {
            if (ElMainProc* m = d.Get()) m->InitRoomCondition();
        };
    }
    return o;
}

// ---- helpers

ZnNovelMain* ElActionManager::Novel() const {
    return ZnNovelMain::Get();
}
GameData* ElActionManager::Game() const {
    return Util::GetGameData();
}
SumahoCanvasProc* ElActionManager::Sumaho() const {
    return SumahoCanvasProc::Get();
}

// Without game data each flag reads as unset, so callers take their first-time branch, and the
// matching SetFlag then has no effect.
bool ElActionManager::IsFlag(F flag) const {
    const GameData* g = Game();
    return g != nullptr && g->IsEventFlag(flag);
}

void ElActionManager::SetFlag(F flag, bool b) {
    if (GameData* g = Game()) g->SetEventFlag(flag, b);
}

bool ElActionManager::IsNovelOver() const {
    // Only an existing novel player is asked: creating one here would start a boot every frame.
    World& w = GetWorld();
    // One busy player is enough to keep waiting. With no player at all the answer is true, which
    // is why steps can wait for a scene that was perhaps not started: they pass on the next check.
    for (Object* o : w.FindAllWithTag(ZnNovelMain::TAG)) {
        if (const auto* m = o->GetComponent<ZnNovelMain>(); m && m->IsBusy()) return false;
    }
    return true;
}

// Callers set their waiting step themselves. If there is no novel player nothing starts, and that
// step then passes without a scene.
void ElActionManager::StartScene(NT type, int32_t number, C chara) {
    if (ZnNovelMain* n = Novel()) n->StartNovel(ParamDef::NOVEL_READ_DATA{chara, type, number});
}

void ElActionManager::StartHanyouLine(const std::string& text) {
    if (ZnNovelMain* n = Novel()) {
        // The line is a list with one entry, spoken under the player's name, or under an empty
        // name when there is no game data.
        const GameData* g = Game();
        n->SetUpHanyouText({NovelDef::CreateHanyouCommentData(g ? g->GetPlayerName() : "", text)});
    }
}

// Asks for CAN_MOVE once the running scene is over. Passing false does not clear
// m_isMoveNoRestratBgm, it just leaves it alone; in this class Init is what resets it.
void ElActionManager::MarkEndMove(bool noBgm) {
    m_isActionEndMove = true;
    if (noBgm) m_isMoveNoRestratBgm = true;
    m_step = STEP::ZN_NOVEL_WAIT;
}

// Asks for INIT_WAIT after the scene. If the move flag is set as well, this one wins, because
// StepZnNovelWait tests it first.
void ElActionManager::MarkEndToInit() {
    m_isActionEndToInit = true;
    m_step = STEP::ZN_NOVEL_WAIT;
}

// A null result is accepted: StepResultDisp then skips the display and goes on to
// RESULT_DISP_FINISH.
void ElActionManager::TakeResult(ElActionResultProc* result) {
    m_actionResultProc =
        result ? result->GetRefAs<ElActionResultProc>() : Ref<ElActionResultProc>{};
    m_step = STEP::RESULT_DISP_WAIT;
}

void ElActionManager::CreateFadeMask() {
    CommonBlackMask* m = Util::CreateBlackMask(20, 10);
    if (m != nullptr) m->DispStart();
    // The steps that follow find the mask through this member. StepKaiwa even reads its absence as
    // "no fade wanted", so whoever finishes a fade must empty the reference again.
    m_blackMask = m ? m->GetRefAs<CommonBlackMask>() : Ref<CommonBlackMask>{};
}

void ElActionManager::ChangeScene(ScreenDef::SCENE scene) {
    // The loader fades the music and the screen, records the stage and loads it; this step
    // only waits for the scene to be replaced.
    Util::CreateSceneLoader(scene, true);
    m_step = STEP::SCENE_CHANGE_WAIT;
}

// ---- the refusal lines

PendingTalk::STATE ElActionManager::TalkState() const {
    // These two conditions live in this object and not in the event flags, so they have to be
    // passed along with the game data.
    return {m_isKakogawaSyokaiWait, m_isYumeNoNaka};
}

// True means the action is refused and the line is already running with its waiting step set, so
// the caller must return without starting anything else. Without game data nothing is looked up
// and the action is allowed.
bool ElActionManager::RefuseForPendingTalk(bool forPanel) {
    const GameData* g = Game();
    const PendingTalk::ROW* row =
        g != nullptr ? PendingTalk::Find(*g, TalkState(), forPanel) : nullptr;
    if (row == nullptr) return false;
    StartHanyouLine(PendingTalk::GetLockLineText(row->lockLine));
    m_step = STEP::ZN_NOVEL_WAIT;
    return true;
}

bool ElActionManager::IsShikano2kaimeKaiwaEnd() {
    // The result is the reverse of what the name suggests: false once SHIKANO_KAIWA_2 is set, true
    // while it is missing. True also means that the error line has been started and the caller
    // should stop.
    if (IsFlag(F::SHIKANO_KAIWA_2)) return false;
    StartHanyouLine(WordStrings::GetTenjouPanelErrorMessage());
    m_step = STEP::ZN_NOVEL_WAIT;
    return true;
}

// ---- one frame

void ElActionManager::Update2() {
    switch (m_step) {
        case S::NONE:
            // This is the one place where Update2 takes from the slot. An action queued during
            // another step therefore waits there until the machine is back at NONE.
            if (IsExistAction()) StartAction(GetAction());
            break;
        case S::SAKEBU_POPUP_WAIT:
            StepSakebuPopUp();
            break;
        case S::SAKEBU_NOVEL_WAIT:
            if (IsNovelOver()) {
                ElActionResultProc* r =
                    ElActionResultProc::CreateResultProc({AT::SAKEBU, C::NONE, 0});
                // The very first shout gets its own event on the result. It is attached before
                // TakeResult, so it is in place when the display is first polled.
                if (!IsFlag(F::SAKEBU_SYOKAI)) {
                    SetFlag(F::SAKEBU_SYOKAI);
                    if (r) r->SetEvent(ElActionResultProc::EVENT_LAVEL::SYOKAI_SAKEBU);
                }
                TakeResult(r);
            }
            break;
        case S::REST_WAIT:
            StepRest();
            break;
        case S::RESULT_DISP_WAIT:
            StepResultDisp();
            break;
        case S::ZN_NOVEL_WAIT:
            StepZnNovelWait();
            break;
        case S::TUTORIAL_WAIT: {
            TutorialDispProc* t = m_tutorial.Get();
            // A tutorial that could not be created counts as read. This step ignores the two end
            // flags and goes straight back to NONE.
            if (t == nullptr || t->IsDone()) {
                if (t) t->DestroyObj();
                m_tutorial = {};
                m_step = STEP::NONE;
            }
            break;
        }
        case S::EVENT_WAIT:
            StepEventWait();
            break;
        case S::DENWA_CALL_SE_WAIT:
            StepDenwaCallSe();
            break;
        case S::DENWA_NOVEL_WAIT:
            StepDenwaNovel();
            break;
        case S::SOLO_ACTION_NOVEL_WAIT:
            StepSoloActionNovel();
            break;
        case S::SOLO_ACTION_WAIT:
            StepSoloAction();
            break;
        case S::SAGYOU_ACTION_WAIT:
            StepSagyou();
            break;
        case S::KAIWA_ACTION_WAIT:
            StepKaiwa();
            break;
        case S::TYAKUSIN_START_WAIT:
            ++m_waitCounter;
            // The comparison is strict, so with a limit of N the phone rings on the call that
            // brings the counter to N + 1.
            if (m_waitCounter > TYAKUSIN_START_WAIT_FRAME) {
                m_waitCounter = 0;
                // Bandou is the default caller and covers TAIHUU_BANDOU; the other two kinds
                // replace him.
                C chara = C::BANDO_TUYOSHI;
                if (m_tyakusinKind == TYAKUSIN_KIND::MOTHER_DEATH) chara = C::SISTER;
                if (m_tyakusinKind == TYAKUSIN_KIND::AMANO_ZATUDAN) chara = C::AMANO_SHINNICHI;
                if (SumahoCanvasProc* p = Sumaho()) p->SetDenwaTyakushinDisp(chara);
                // Set before the call is answered, so that the end of the call's scene reaches the
                // part of StepZnNovelWait that closes the call display.
                m_isActionEndMove = true;
                m_step = STEP::TYAKUSIN_OUTOU_WAIT;
            }
            break;
        case S::TYAKUSIN_OUTOU_WAIT:
            StepTyakusinOutou();
            break;
        case S::QWAKE_RESULT:
            if (IsNovelOver())
                TakeResult(ElActionResultProc::CreateResultProc({AT::QWAKE, C::NONE, 0}));
            break;
        case S::BATTERY_ZERO_WAIT:
            if (IsNovelOver()) {
                TakeResult(
                    ElActionResultProc::CreateResultProc({AT::BATTERY_ZERO_NONE, C::NONE, 0}));
            }
            break;
        case S::RESCUE_COME_NOVEL:
            if (IsNovelOver()) ChangeScene(ScreenDef::SCENE::ENDING);
            break;
        case S::GAME_OVER_NOVEL:
            if (IsNovelOver()) {
                // The mask is put at full strength at once, without a fade, before the loader is
                // created.
                if (CommonBlackMask* m = Util::CreateBlackMask(-1, -1)) m->SetAlphaMax();
                ChangeScene(ScreenDef::SCENE::END_RESULT);
            }
            break;
        case S::SHIKANO_ITAI_NOVEL_WAIT:
            // The detour for the voice scene rejoins the normal end of a result here.
            if (IsNovelOver()) m_step = STEP::RESULT_DISP_FINISH;
            break;
        // Nothing is polled in these steps. The machine rests until code outside Update2 changes
        // the step.
        case S::RESULT_DISP_FINISH:
        case S::INIT_WAIT:
        case S::CAN_MOVE:
        case S::SCENE_CHANGE_WAIT:
        case S::SAGYOU_ACTION:
            break;
    }
}

// ---- waiting steps

void ElActionManager::StepSakebuPopUp() {
    CommonPopUpWindow* p = m_popup.Get();
    // Wait only for a popup that exists. One that is gone, or was never created, counts as a no
    // and returns to NONE, so the shout is not started without a clear answer.
    if (p != nullptr && !p->IsDone()) return;
    // The answer has to be read before the popup is destroyed on the next line.
    const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
    if (p) p->DestroyObj();
    m_popup = {};
    if (yes) {
        StartScene(NT::ETC, StoryScene::Etc::SAKEBU);
        m_step = STEP::SAKEBU_NOVEL_WAIT;
    } else {
        m_step = STEP::NONE;
    }
}

// Four sub-steps: wait for the mask to close, wait for it to open, pause, then create the result.
// A missing mask passes both fade waits, so a rest still finishes without one.
void ElActionManager::StepRest() {
    CommonBlackMask* m = m_blackMask.Get();
    switch (m_nSubStep) {
        case 0:
            if (m != nullptr && !m->IsDipsFinish()) return;
            // The cabin changes to rest mode while the mask covers the screen, and the mask starts
            // to open only after that.
            SetInputStatus(m_cabin, H::INPUT_STATUS::REST_MODE);
            if (m) m->HideStart();
            m_nSubStep = 1;
            break;
        case 1:
            if (m != nullptr && !m->IsHideFinish()) return;
            if (m) m->DestroyObj();
            m_blackMask = {};
            m_waitCounter = 0;
            // Despite its name the sound belongs to item use: a plain rest has a negative id and
            // stays silent.
            if (m_itemUseData.m_uniqueId >= 0) PlaySe("rest_se");
            m_nSubStep = 2;
            break;
        case 2:
            ++m_waitCounter;
            if (m_waitCounter > ACTION_AFTER_WAIT) m_nSubStep = 3;
            break;
        default:
            m_nSubStep = 0;
            m_waitCounter = 0;
            // An id of -1 gives a REST result; 0 or 7 gives ITEM_USE, and the item data goes with
            // it.
            if (m_itemUseData.m_uniqueId < 0) {
                TakeResult(ElActionResultProc::CreateResultProc({AT::REST, C::NONE, 0}));
            } else {
                TakeResult(ElActionResultProc::CreateResultProc({AT::ITEM_USE, C::NONE, 0},
                                                                m_itemUseData));
            }
            break;
    }
}

void ElActionManager::StepResultDisp() {
    ElActionResultProc* r = m_actionResultProc.Get();
    if (r != nullptr) {
        // The hook is polled with the live result and holds the step until it returns true. The
        // step is changed only after that.
        if (m_cabin.IsResultFinish) {
            if (!m_cabin.IsResultFinish(*r)) return;
        } else {
            // No presentation in this scene: the lines are applied at once.
            r->SetAddParamDisp();
        }
    }
    m_step = STEP::RESULT_DISP_FINISH;
    if (m_SetSumahoCanvasDisble) {
        // The request comes from StepDenwaNovel and is used up here, so the phone's screen is
        // closed after the call's result has been shown and not after other results.
        if (SumahoCanvasProc* p = Sumaho()) p->DisibleSumahoGamenOnResult();
        m_SetSumahoCanvasDisble = false;
    }
    GameData* g = Game();
    ScenarioData* sd = Util::GetScenarioData();
    // A pending voice scene overrides the step set above and adds one more wait before
    // RESULT_DISP_FINISH. The scenario flag is written on both paths, so it does not keep the
    // value of an earlier result.
    if (g != nullptr && g->IsShikanoItaiVoiceStart()) {
        const int32_t k = g->GetShikanoItaiVoiceKind();
        StartScene(NT::SHIKANO_ITAI, k);
        if (ZnNovelMain* n = Novel()) n->SetSortOrder(NOVEL_SORT_ORDER_TOP);
        if (sd) sd->SetShikanoItaiFlag(true);
        m_step = STEP::SHIKANO_ITAI_NOVEL_WAIT;
    } else if (sd) {
        sd->SetShikanoItaiFlag(false);
    }
}

// Decides where a finished scene leads. INIT_WAIT comes first, then NONE if no move was asked for,
// and CAN_MOVE last, after any phone call has been closed.
void ElActionManager::StepZnNovelWait() {
    if (!IsNovelOver()) return;
    if (m_isActionEndToInit) {
        m_isActionEndToInit = false;
        m_step = STEP::INIT_WAIT;
        return;
    }
    if (!m_isActionEndMove) {
        m_step = STEP::NONE;
        return;
    }
    if (m_tyakusinKind != TYAKUSIN_KIND::NONE) {
        const TYAKUSIN_KIND k = m_tyakusinKind;
        // Cleared before the follow-up scene so that the call is closed once. For MOTHER_DEATH the
        // first pass starts the next scene and returns with the step and m_isActionEndMove
        // unchanged; when that scene is over, the second pass finds NONE here and goes on to
        // CAN_MOVE.
        m_tyakusinKind = TYAKUSIN_KIND::NONE;
        if (SumahoCanvasProc* p = Sumaho()) p->DisibleTyakuShinDisp();
        if (k == TYAKUSIN_KIND::MOTHER_DEATH) {
            // The sister's call goes on into the scene after the line goes dead.
            StartScene(NT::OPENING, StoryScene::Opening::MOTHER_DEATH_AFTER_CALL);
            SetFlag(F::MOTHER_DEATH_WAIT_SHIKANO);
            SetInputStatus(m_cabin, H::INPUT_STATUS::DISABLE);
            if (SumahoCanvasProc* p = Sumaho()) p->EnableSumahoOpenBtn(false);
            return;
        }
    }
    m_isActionEndMove = false;
    m_step = STEP::CAN_MOVE;
}

void ElActionManager::StepEventWait() {
    Object* e = m_event.Get();
    // Without the IsEventDone hook nobody can tell when the sequence is over, so it is removed on
    // the first check instead of being waited for.
    if (e != nullptr && m_cabin.IsEventDone && !m_cabin.IsEventDone(*e)) return;
    if (e) e->Destroy();
    m_event = {};
    // Same priority as in StepZnNovelWait: INIT_WAIT before CAN_MOVE before NONE. The flag that
    // was used is cleared, so it cannot steer a later action.
    if (m_isActionEndToInit) {
        m_isActionEndToInit = false;
        m_step = STEP::INIT_WAIT;
    } else if (m_isActionEndMove) {
        m_isActionEndMove = false;
        m_step = STEP::CAN_MOVE;
    } else {
        m_step = STEP::NONE;
    }
}

// Two counters run one after the other. m_waitDenwaSe counts from the start and caps the wait for
// the sound, so a sound that does not report its end cannot block the call. Only when the sound
// has ended or the cap is passed does m_waitCounter begin the short pause before the conversation.
void ElActionManager::StepDenwaCallSe() {
    ++m_waitDenwaSe;
    const SoundManager* s = Sound();
    const bool seEnd = s == nullptr || s->IsEndSe();
    if (!seEnd && m_waitDenwaSe <= DENWA_SE_WAIT_MAX) return;
    ++m_waitCounter;
    if (m_waitCounter <= DENWA_AFTER_SE_WAIT) return;
    m_waitCounter = 0;
    m_waitDenwaSe = 0;
    // A call may have no scene. DENWA_NOVEL_WAIT then passes at once and the result follows.
    if (m_denwaResultData.novelLavel != NOVEL_NONE_LAVEL) {
        if (ZnNovelMain* n = Novel()) n->StartNovel(m_denwaResultData.novelLavel);
    }
    m_step = STEP::DENWA_NOVEL_WAIT;
}

void ElActionManager::StepDenwaNovel() {
    if (!IsNovelOver()) return;
    // Failure without a character is the starting point; a successful call replaces both. The
    // number 171 gets its own type, other numbers that connect get DENWA_SUCCESE.
    ElActionResultProc::ACTION_DATA data{AT::DENWA_NO_SUCCESE, C::NONE, 0};
    if (m_denwaResultData.isSuccese) {
        data.type = m_DenwaCallNumberText == "171" ? AT::DENWA_171 : AT::DENWA_SUCCESE;
        data.m_charaKind = Util::ConvDenwaNumToCharaKind(m_DenwaCallNumberText);
    }
    ElActionResultProc* r = ElActionResultProc::CreateResultProc(data, NovelSelect(Novel()));
    const GameData* g = Game();
    // Marks the first failed 119 call made while the phone has a signal. For example, 119 with no
    // signal leaves the flag alone, the next failure with a signal sets it and attaches the event,
    // and a further failure finds the flag set and is an ordinary one.
    if (m_DenwaCallNumberText == "119" && g != nullptr && g->IsSumahoDenpaOn() &&
        !m_denwaResultData.isSuccese && !IsFlag(F::DENPA_IN_SYOKAI_119)) {
        SetFlag(F::DENPA_IN_SYOKAI_119);
        if (r) r->SetEvent(ElActionResultProc::EVENT_LAVEL::DENPA_IN_FIRST_119);
    }
    if (data.type == AT::DENWA_171 && r)
        r->SetEvent(ElActionResultProc::EVENT_LAVEL::DENWA_171_AFTER);
    m_SetSumahoCanvasDisble = true;
    TakeResult(r);
}

void ElActionManager::StepSoloActionNovel() {
    if (!IsNovelOver()) return;
    // An action chosen on the phone needs no confirmation window; StepSoloAction skips its window
    // check on the same condition.
    if (!m_isActionSelectFromSumaho) {
        Object* o = Util::CreateWidgetObject(CommonActionSoloWindow::RESOURCE,
                                             CommonActionSoloWindow::OBJECT_NAME, false);
        CommonActionSoloWindow* w = o ? o->GetComponent<CommonActionSoloWindow>() : nullptr;
        if (w) w->SetUp(m_soloActionKind);
        m_actionSoloWindow =
            w ? w->GetRefAs<CommonActionSoloWindow>() : Ref<CommonActionSoloWindow>{};
    }
    m_step = STEP::SOLO_ACTION_WAIT;
}

void ElActionManager::StepSoloAction() {
    if (!m_isActionSelectFromSumaho) {
        CommonActionSoloWindow* w = m_actionSoloWindow.Get();
        if (w != nullptr && !w->IsDone()) return;
        // As with the shout popup, the answer is read before the window is destroyed, and a
        // missing window counts as a no. A no clears the chosen kind, so nothing of the action is
        // left for the next one.
        const bool yes = w != nullptr && w->GetResult() == CommonActionSoloWindow::RESULT::YES;
        if (w) w->DestroyObj();
        m_actionSoloWindow = {};
        if (!yes) {
            m_soloActionKind = LK::NONE;
            m_isActionSelectFromSumaho = false;
            m_step = STEP::NONE;
            return;
        }
    }
    if (m_soloActionKind == LK::KAIWA_SHIKANO || m_soloActionKind == LK::KAIWA_KAKOGAWA) {
        // From the phone the body is moved to the speaker behind a fade; from the 3D arrow the
        // player is already standing there.
        if (m_isActionSelectFromSumaho) CreateFadeMask();
        m_nSubStep = 0;
        m_step = STEP::KAIWA_ACTION_WAIT;
    } else {
        CreateFadeMask();
        m_nSubStep = 0;
        m_step = STEP::SAGYOU_ACTION_WAIT;
    }
    // Cleared only after its last use above. Left set, it would make the next action skip its
    // confirmation.
    m_isActionSelectFromSumaho = false;
}

// Work at the ceiling, the door or the rail: close the mask, set the scene, open it with the work
// sound, pause, then create the result. m_soloActionKind picks the variant in each part, so it has
// to stay set until the last one.
void ElActionManager::StepSagyou() {
    CommonBlackMask* m = m_blackMask.Get();
    switch (m_nSubStep) {
        case 0: {
            if (m != nullptr && !m->IsDipsFinish()) return;
            if (m_cabin.InputBtnEnable) m_cabin.InputBtnEnable(false);
            if (SumahoCanvasProc* p = Sumaho()) p->EnableSumahoOpenBtn(false);
            // Ceiling work moves the player to the panel, the other two play a body animation
            // where the player stands. Both happen under the closed mask, before it starts to
            // open.
            if (m_soloActionKind == LK::ACTION_GAREKI) {
                if (m_cabin.MovePlayer) m_cabin.MovePlayer(H::PLAYER_POSITION::TENJOU_PANEL);
            } else if (m_cabin.SetBodyAnime) {
                m_cabin.SetBodyAnime(m_soloActionKind == LK::ACTION_DOOR
                                         ? H::BODY_ANIME::SAGYOU_DOOR
                                         : H::BODY_ANIME::SAGYOU_TESURI);
            }
            if (m) m->HideStart();
            m_nSubStep = 1;
            break;
        }
        case 1:
            if (m != nullptr && !m->IsHideFinish()) return;
            PlaySe(m_soloActionKind == LK::ACTION_GAREKI ? "sagyou_se_03"
                   : m_soloActionKind == LK::ACTION_DOOR ? "sagyou_se_02"
                                                         : "sagyou_se_01");
            if (m) m->DestroyObj();
            m_blackMask = {};
            m_waitCounter = 0;
            m_nSubStep = 2;
            break;
        case 2:
            ++m_waitCounter;
            if (m_waitCounter > ACTION_AFTER_WAIT) m_nSubStep = 3;
            break;
        default: {
            // The number tells the result which task was done: 2 for the ceiling, 1 for the door,
            // 0 for the rail. It is worked out before the kind is cleared below; in the reverse
            // order it would come out as 0 for all three.
            const int32_t num = m_soloActionKind == LK::ACTION_GAREKI ? 2
                                : m_soloActionKind == LK::ACTION_DOOR ? 1
                                                                      : 0;
            m_soloActionKind = LK::NONE;
            m_nSubStep = 0;
            m_waitCounter = 0;
            TakeResult(ElActionResultProc::CreateResultProc({AT::SAGYOU, C::NONE, num}));
            break;
        }
    }
}

void ElActionManager::StepKaiwa() {
    CommonBlackMask* m = m_blackMask.Get();
    // Worked out anew on each call from m_soloActionKind, which must therefore not be cleared
    // before the last sub-step.
    const bool kakogawa = m_soloActionKind == LK::KAIWA_KAKOGAWA;
    switch (m_nSubStep) {
        case 0:
            if (m_cabin.InputBtnEnable) m_cabin.InputBtnEnable(false);
            if (SumahoCanvasProc* p = Sumaho()) p->EnableSumahoOpenBtn(false);
            // No mask means the talk was started from the arrow in the cabin: the player is not
            // moved, and sub-step 1 is skipped because there is no fade to wait for.
            if (m == nullptr) {
                m_waitCounter = 0;
                m_nSubStep = 2;
                return;
            }
            if (!m->IsDipsFinish()) return;
            if (m_cabin.MovePlayer) {
                m_cabin.MovePlayer(kakogawa ? H::PLAYER_POSITION::KAKOGAWA_KAIWA
                                            : H::PLAYER_POSITION::SHIKANO_KAIWA);
            }
            m->HideStart();
            m_nSubStep = 1;
            break;
        case 1:
            if (m != nullptr && !m->IsHideFinish()) return;
            if (m) m->DestroyObj();
            m_blackMask = {};
            m_waitCounter = 0;
            m_nSubStep = 2;
            break;
        case 2: {
            const std::string name =
                WordStrings::GetCharaName(kakogawa ? C::KAKOGAWA_NOBUO : C::SHIKANO_YUKO);
            ElActionData* d = m_actionData.Get();
            // A talk face to face uses the same lookup as a phone call, with the character's name
            // in place of the number. The answer is kept in m_denwaResultData, which the last
            // sub-step reads after the scene.
            m_denwaResultData = d ? d->CheckDenwaCall(name) : DENWA_RESULT_DATA{};
            if (m_denwaResultData.novelLavel != NOVEL_NONE_LAVEL) {
                if (ZnNovelMain* n = Novel()) n->StartNovel(m_denwaResultData.novelLavel);
            }
            m_nSubStep = 3;
            break;
        }
        case 3:
            // If the lookup gave no scene, nothing is busy and this wait passes on its first
            // check.
            if (IsNovelOver()) m_nSubStep = 4;
            break;
        default: {
            m_soloActionKind = LK::NONE;
            m_nSubStep = 0;
            // A successful talk shares its result type with a successful call, while a failed one
            // has its own. The speaker is filled in either way, unlike a failed call, which names
            // no character.
            const ElActionResultProc::ACTION_DATA data{
                m_denwaResultData.isSuccese ? AT::DENWA_SUCCESE : AT::KAIWA_NO_SUCCESE,
                kakogawa ? C::KAKOGAWA_NOBUO : C::SHIKANO_YUKO, 0};
            TakeResult(ElActionResultProc::CreateResultProc(data, NovelSelect(Novel())));
            break;
        }
    }
}

void ElActionManager::StepTyakusinOutou() {
    const SumahoCanvasProc* p = Sumaho();
    if (p == nullptr) {
        // Nobody can answer without the phone's screen: a miswired scene, said as such. The call
        // then goes on so the story does not stall.
        GetWorld().ReportError(
            "ElActionManager: an incoming call but no phone (SumahoCanvasProc) to answer it");
    } else if (!p->IsTyakushinOutou()) {
        // Keeps ringing until the player answers; there is no time limit in this step.
        return;
    }
    if (m_tyakusinKind == TYAKUSIN_KIND::AMANO_ZATUDAN) {
        StartScene(NT::OPENING, StoryScene::Opening::AMANO_ZATUDAN_CALL);
    } else if (m_tyakusinKind == TYAKUSIN_KIND::MOTHER_DEATH) {
        StartScene(NT::OPENING, StoryScene::Opening::MOTHER_DEATH_CALL);
    } else {
        // Reached for the remaining kind, TAIHUU_BANDOU. The kind is not cleared here, because
        // StepZnNovelWait still needs it to close the call display and to continue after
        // MOTHER_DEATH.
        StartScene(NT::OPENING, StoryScene::Opening::TYAKUSIN_ANSWERED);
    }
    if (ZnNovelMain* n = Novel()) n->SetSortOrder(NOVEL_SORT_ORDER_TOP);
    m_step = STEP::ZN_NOVEL_WAIT;
}
