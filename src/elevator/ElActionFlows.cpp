// What each action kind does when the dispatcher takes it from its pending slot.
#include "data/GameData.h"
#include "data/ScenarioData.h"
#include "definitions/StoryScenes.h"
#include "definitions/WordStrings.h"
#include "elevator/ElActionData.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElActionResultProc.h"
#include "elevator/ElMainProc.h"
#include "elevator/ElMainProcHooks.h"
#include "elevator/ElTaihuuUtil.h"
#include "novel/TutorialDispProc.h"
#include "novel/ZnNovelMain.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/engine/Object.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using K = ElActionManager::ACTION_KIND;
using F = GameData::EVENT_FLAG;
using NT = NovelDefine::NOVEL_TYPE;
using C = CharaDefine::CHARA_KIND;
using LK = ActionListPlate::ACTION_LIST_KIND;
using H = ElMainProcHooks;
using P = ParamDef::PLAYER_PARAM;

// Looks the driver up through the game's main object at the time of the call, so nothing is cached
// between scenes. The result is null when that object or the component is absent, and both
// callers, StartSakebu and StartQwake, check for that.
ElMainProc* MainProc() {
    Object* top = Util::GetGameMainObj();
    return top ? top->GetComponent<ElMainProc>() : nullptr;
}

// Plays nothing when there is no sound manager, so a branch can start its sound without its own
// check and its step changes still happen.
void PlaySe(const char* name) {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE(name);
}
}  // namespace

// Update2 calls this while m_step is NONE, with the kind it has just taken out of the slot. A
// branch that starts something lasting must also set the step that waits for it, directly or
// through a helper such as MarkEndMove. A branch that leaves the step at NONE is finished at once,
// and the next frame may take another action.
void ElActionManager::StartAction(ACTION_KIND kind) {
    GameData* g = Game();
    switch (kind) {
        case K::NONE:
            break;
        // ---- player actions
        case K::SAKEBU_BTN:
            StartSakebu();
            break;
        case K::ELEVATOR_PANEL:
            StartElevatorPanel();
            break;
        case K::ELEVATOR_DOOR:
            StartElevatorDoor();
            break;
        case K::HAND_RAIL:
            StartHandRail();
            break;
        case K::TENJOU_PANEL:
            StartTenjouPanel();
            break;
        case K::REST:
        case K::ITEM_USE:
            // Resting and using an item share this entry and the same fade. They part in StepRest,
            // which looks at m_itemUseData.m_uniqueId: below 0 is a rest, 0 or more is an item.
            // The sub-step has to start at 0, because that is where StepRest waits for the mask to
            // close.
            if (m_cabin.SetInputStatus) m_cabin.SetInputStatus(H::INPUT_STATUS::DISABLE);
            CreateFadeMask();
            m_nSubStep = 0;
            m_step = STEP::REST_WAIT;
            break;
        case K::DENWA_CALL:
            StartDenwaCall();
            break;
        case K::SELECT_SHIKANO:
            StartSelectShikano();
            break;
        case K::SELECT_KAKOGAWA:
            StartSelectKakogawa();
            break;

        // ---- scripted kinds
        case K::QWAKE_SYOKAI02:
            // With neither end flag set, StepEventWait goes back to NONE when the sequence is
            // over, so a queued action can follow directly.
            CreatePrefab("elevator/ELevatorSyokaiDisp2");
            m_step = STEP::EVENT_WAIT;
            break;
        case K::SAKEBU_TUTORIAL:
            StartTutorial(F::TUTORIAL_SAKEBU);
            break;
        case K::SUMAHO_OPEN_TUTORIAL:
            StartTutorial(F::TUTORIAL_SUMAHO_BTN);
            break;
        case K::SUMAHO_GAMEN_TUTORIAL:
            StartTutorial(F::TUTORIAL_SUMAHO_GAMEN);
            break;
        case K::DENWA_119_SYOKAI_AFTER:
            // No end flag is raised here, so once the scene is over StepZnNovelWait returns to
            // NONE. Scenes that should lead on to CAN_MOVE or INIT_WAIT use MarkEndMove or
            // MarkEndToInit instead.
            StartScene(NT::ETC, StoryScene::Etc::DENWA_119_SYOKAI_AFTER);
            m_step = STEP::ZN_NOVEL_WAIT;
            break;
        case K::EISEI_DENWA_ADAPTER:
            StartScene(NT::OPENING, StoryScene::Opening::EISEI_DENWA_ADAPTER);
            if (ZnNovelMain* n = Novel()) n->SetSortOrder(NOVEL_SORT_ORDER_TOP);
            MarkEndMove(false);
            break;
        case K::DENPA_IN_119_CALL_AFTER:
            StartScene(NT::OPENING, StoryScene::Opening::DENPA_IN_119_CALL_AFTER);
            m_step = STEP::ZN_NOVEL_WAIT;
            break;
        case K::CALL_119_SUCCESE_AFTER:
            StartScene(NT::DENWA_119, StoryScene::DENWA_119_SUCCESE_AFTER);
            if (g) g->SetActionEnable(LK::DENWA_BANDOU, true);
            m_step = STEP::ZN_NOVEL_WAIT;
            break;
        case K::ENABLE_SISTER_AND_AMANO_TUTORIAL:
            StartScene(NT::TUTORIAL, StoryScene::Tutorial::SISTER_AND_AMANO);
            m_step = STEP::ZN_NOVEL_WAIT;
            break;
        case K::GET_TESURI_AFTER_NOVEL:
            StartScene(NT::OPENING, StoryScene::Opening::GET_TESURI_AFTER);
            m_step = STEP::ZN_NOVEL_WAIT;
            break;
        case K::DOOR_KOJIAKE_SHIKANO_SYOKAI:
            CreatePrefab("elevator/ELevatorShikanoSyokaiDisp");
            // Makes StepEventWait finish in INIT_WAIT. The MarkEndToInit helper would not do here,
            // because it also selects the step that waits for a novel, not for a created object.
            m_isActionEndToInit = true;
            m_step = STEP::EVENT_WAIT;
            break;
        case K::TENJOU_FINISH_SHIKANO_TE_TUNATGU:
            // The gain message is handed over before the scene starts. Its amount is written
            // separately from the one added to the parameter below, so the two 3s must be changed
            // together or the text will not match the effect.
            if (ZnNovelMain* n = Novel())
                n->ExcMessageSet(0, WordStrings::GetAddPlayerParamText(P::SPIRIT, 3));
            StartScene(NT::OPENING, StoryScene::Opening::TENJOU_FINISH_SHIKANO_TE);
            if (g) g->AddPlayerParam(P::SPIRIT, 3);
            MarkEndToInit();
            break;
        case K::KEHAI_DISP:
            // The sound plays each time this kind runs, the tutorial only while its flag is unset.
            // Once the flag is set the step stays at NONE and the action ends in the same frame.
            PlaySe("kehai_se");
            if (!IsFlag(F::TUTORIAL_KEHAI)) StartTutorial(F::TUTORIAL_KEHAI);
            break;
        case K::KAKOGAWA_SYOKAI_KAIWA:
            StartScene(NT::OPENING, StoryScene::Opening::KAKOGAWA_SYOKAI_KAIWA);
            if (ZnNovelMain* n = Novel()) n->SetSortOrder(NOVEL_SORT_ORDER_TOP);
            // From here TalkState reports the waiting talk to PendingTalk, and touching the
            // elevator panel leads to the KAKOGAWA_SYOKAI_PANEL scene. Init clears the mark again.
            m_isKakogawaSyokaiWait = true;
            MarkEndMove(true);
            break;
        case K::TAIHUU_00_NOVEL:
            StartScene(NT::OPENING, StoryScene::Opening::TAIHUU_00);
            MarkEndMove(false);
            break;
        case K::TAIHUU_BANDOU_CALL:
            StartTyakusin(TYAKUSIN_KIND::TAIHUU_BANDOU);
            break;
        case K::TAIHUU_COME_NOVEL:
            StartScene(NT::OPENING, StoryScene::Opening::TAIHUU_COME);
            MarkEndMove(false);
            break;
        case K::TAIHUU_FLOOD_START:
            CreatePrefab("elevator/ELFloodStartDisp");
            // Set by hand because the wait is on a created object: MarkEndMove would select
            // ZN_NOVEL_WAIT. StepEventWait reads the flag and ends in CAN_MOVE.
            m_isActionEndMove = true;
            m_step = STEP::EVENT_WAIT;
            break;
        case K::TAIHUU_END:
            StartScene(NT::OPENING, StoryScene::Opening::TAIHUU_END);
            MarkEndMove(true);
            break;
        case K::KAJI_START:
            StartScene(NT::OPENING, StoryScene::Opening::KAJI_START);
            MarkEndMove(true);
            break;
        case K::MOTHER_DEATH_CALL:
            StartTyakusin(TYAKUSIN_KIND::MOTHER_DEATH);
            break;
        case K::KAKOGAWA_ZATUDAN_START:
            StartScene(NT::ETC, StoryScene::Etc::KAKOGAWA_ZATUDAN_START);
            MarkEndMove(true);
            break;
        case K::AMANO_ZATUDAN_CALL:
            StartTyakusin(TYAKUSIN_KIND::AMANO_ZATUDAN);
            break;
        case K::QWAKE:
            StartQwake();
            break;
        case K::QWAKE_RESULT:
            // The shaking begun by StartQwake ends before the explanation or the result is shown.
            if (m_cabin.JisinShake) m_cabin.JisinShake(false);
            // The explanation plays the first time only. On later quakes no scene is started here,
            // so the QWAKE_RESULT step finds no busy novel and goes on to the result.
            if (!IsFlag(F::QWAKE_TUTORIAL)) {
                SetFlag(F::QWAKE_TUTORIAL);
                StartScene(NT::TUTORIAL, StoryScene::Tutorial::QWAKE);
            }
            m_step = STEP::QWAKE_RESULT;
            break;
        case K::KAKOGAWA_RIDATU_KAIWA:
            StartScene(NT::OPENING, StoryScene::Opening::KAKOGAWA_RIDATU_KAIWA);
            MarkEndMove(true);
            // The weight of the Kakogawa talk drops to 0 as soon as the scene starts, not when it
            // ends.
            if (g) g->SetActionKakuritu(LK::KAIWA_KAKOGAWA, 0);
            break;
        case K::SHIKANO_DEATH_KAIWA:
            StartScene(NT::OPENING, StoryScene::Opening::SHIKANO_DEATH_KAIWA);
            MarkEndMove(true);
            break;
        case K::BATTERY_ZERO:
            CreatePrefab("elevator/ElBatteryZeroSyokaiDisp");
            m_isActionEndToInit = true;
            m_step = STEP::EVENT_WAIT;
            break;
        case K::ACTION_NONE_END:
            // Without scenario data no comment is played, yet the step is still set.
            // BATTERY_ZERO_WAIT then sees no running novel and creates the result, so the turn is
            // not stuck.
            if (ScenarioData* sd = Util::GetScenarioData()) {
                if (ZnNovelMain* n = Novel()) n->StartNovel(sd->GetBatteryZeroPlayerCommentLabel());
            }
            m_step = STEP::BATTERY_ZERO_WAIT;
            break;
        case K::KYUUJO_COME:
            StartScene(NT::OPENING, StoryScene::Opening::KYUUJO_COME);
            m_step = STEP::RESCUE_COME_NOVEL;
            break;
        case K::YUME_NO_NAKA_NOVEL:
            StartScene(NT::OPENING, StoryScene::Opening::YUME_NO_NAKA);
            if (ZnNovelMain* n = Novel()) n->SetSortOrder(NOVEL_SORT_ORDER_TOP);
            MarkEndMove(true);
            // Lifts the panel, door and first-call conditions in StartSakebu and is passed to
            // PendingTalk through TalkState. Init leaves this mark alone, so it outlasts the reset
            // between actions; Awake sets it back to false.
            m_isYumeNoNaka = true;
            break;
        case K::ROOM_COLD_TUTORIAL:
            StartScene(NT::TUTORIAL, StoryScene::Tutorial::ROOM_COLD);
            MarkEndMove(false);
            break;
        case K::GAME_OVER:
            StartScene(NT::OPENING, StoryScene::Opening::GAME_OVER);
            m_step = STEP::GAME_OVER_NOVEL;
            break;
        case K::SUMAHO_SHORTCUT_TUTORIAL:
            if (!IsFlag(F::SUMAHO_SHORTCUT_TUTORIAL)) {
                if (m_cabin.ShowSumahoShortCutBtn) m_cabin.ShowSumahoShortCutBtn();
                StartTutorial(F::SUMAHO_SHORTCUT_TUTORIAL);
            }
            break;
        case K::BATTERY_DOWN_EVENT:
            StartScene(NT::OPENING, StoryScene::Opening::BATTERY_DOWN);
            MarkEndMove(true);
            // The time jump is written while the scene is starting, so anything reading GameData
            // during the scene already sees the new values. A blackout on day 5 in any part of the
            // day gives day 7, morning, turn 1, with the battery at 2 and the down count at 0.
            if (g) {
                g->SetPlayerParam(P::BATTERY, 2);
                g->SetBatteryDownCount(0);
                g->SetNowDay(g->GetNowDay() + 2);
                g->SetNowTime(ParamDef::TIME_KIND::MORNING);
                g->SetNowTurn(1);
            }
            break;
        case K::QWAKE_AFTER_SHIKANO_KAIWA:
            StartScene(NT::OPENING, StoryScene::Opening::QWAKE_AFTER_SHIKANO_KAIWA);
            MarkEndMove(true);
            break;
    }
}

// A tutorial whose flag is already set leaves m_step as it was, so callers can ask for it
// repeatedly. The flag is only read here and then handed to the display. If no display can be
// created the reference stays empty, which TUTORIAL_WAIT treats as done.
void ElActionManager::StartTutorial(F flag) {
    if (IsFlag(flag)) return;
    TutorialDispProc* t = TutorialDispProc::Create(flag);
    m_tutorial = t ? t->GetRefAs<TutorialDispProc>() : Ref<TutorialDispProc>{};
    m_step = STEP::TUTORIAL_WAIT;
}

// The phone does not ring yet. Update2 first counts out the delay from 0, then picks the caller
// from m_tyakusinKind. The kind must stay set through the whole call, since StepTyakusinOutou
// chooses the scene by it and StepZnNovelWait uses it to close the call display.
void ElActionManager::StartTyakusin(TYAKUSIN_KIND kind) {
    m_tyakusinKind = kind;
    m_waitCounter = 0;
    m_step = STEP::TYAKUSIN_START_WAIT;
}

void ElActionManager::StartSakebu() {
    const ElMainProc* mp = MainProc();
    // The cabin is shaking: the shout button does nothing, not even a line.
    if (mp != nullptr && mp->IsQwake()) return;
    if (!m_isYumeNoNaka) {
        // Both the panel and the door must have been touched before shouting is offered. With just
        // one of them touched the player gets a line and the action ends without a popup.
        if (!IsFlag(F::SYOKAI_ELEVATOR_PANEL_TOUCH) || !IsFlag(F::SYOKAI_ELEVATOR_DOOR_TOUCH)) {
            StartHanyouLine(WordStrings::GetSakebuNoOpenText());
            m_step = STEP::ZN_NOVEL_WAIT;
            return;
        }
        // Once the phone button has been introduced, shouting is held back until the first call
        // has been made, which steers the player to the phone.
        if (IsFlag(F::TUTORIAL_SUMAHO_BTN) && !IsFlag(F::SYOKAI_DENWA_CALL)) {
            StartHanyouLine(WordStrings::GetNoCallSelectItemOrRestText());
            m_step = STEP::ZN_NOVEL_WAIT;
            return;
        }
    }
    if (RefuseForPendingTalk()) return;
    // The text helper fills both entries: the first becomes the popup's title, the second its
    // explanation. The shout itself waits for a yes in StepSakebuPopUp.
    std::string texts[2];
    WordStrings::GetSakebuPopUpText(texts);
    CommonPopUpWindow::PopUpData data;
    data.TitleText = texts[0];
    data.SetumeiText = texts[1];
    data.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
    CommonPopUpWindow* p = Util::CreatePopUpWindow(data);
    m_popup = p ? p->GetRefAs<CommonPopUpWindow>() : Ref<CommonPopUpWindow>{};
    m_step = STEP::SAKEBU_POPUP_WAIT;
}

void ElActionManager::StartElevatorPanel() {
    // Asks with the panel variant of the pending-talk search, unlike the door, the rail and the
    // ceiling. It has to come first, as a refusal has already started its own line and step.
    if (RefuseForPendingTalk(true)) return;
    GameData* g = Game();
    if (m_isKakogawaSyokaiWait) {
        StartScene(NT::OPENING, StoryScene::Opening::KAKOGAWA_SYOKAI_PANEL);
        MarkEndToInit();
        return;
    }
    if (g != nullptr && g->IsActionEnable(LK::KAIWA_KAKOGAWA)) {
        // The touch turns into a talk with Kakogawa in the same frame. GetAction empties the slot
        // as it reads it, so the kind is not started a second time when the step is next NONE.
        SetAction(ACTION_KIND::SELECT_KAKOGAWA);
        StartAction(GetAction());
        return;
    }
    StartHanyouLine(WordStrings::GetElevatorPanelTouchNoActionText());
    SetFlag(F::SYOKAI_ELEVATOR_PANEL_TOUCH);
    // The tutorial is queued by whichever of panel and door is touched second. Door first: its
    // flag is set, the panel's is missing, nothing is queued. Panel next: both are set and
    // SAKEBU_TUTORIAL goes into the slot, to be taken when the line below is over and the step is
    // NONE again. Later touches queue it again, but StartTutorial ignores it once its flag is set.
    if (IsFlag(F::SYOKAI_ELEVATOR_DOOR_TOUCH)) SetAction(ACTION_KIND::SAKEBU_TUTORIAL);
    m_step = STEP::ZN_NOVEL_WAIT;
}

void ElActionManager::StartElevatorDoor() {
    if (RefuseForPendingTalk()) return;
    // With the rail in hand the door becomes a work task. Until then a touch gives a line and
    // counts towards the shout tutorial, in the same way as the panel.
    if (IsFlag(F::GET_TESURI)) {
        StartSagyou(LK::ACTION_DOOR);
        return;
    }
    StartHanyouLine(WordStrings::GetElevatorDoorTouchNoActionText());
    SetFlag(F::SYOKAI_ELEVATOR_DOOR_TOUCH);
    if (IsFlag(F::SYOKAI_ELEVATOR_PANEL_TOUCH)) SetAction(ACTION_KIND::SAKEBU_TUTORIAL);
    m_step = STEP::ZN_NOVEL_WAIT;
}

void ElActionManager::StartHandRail() {
    if (RefuseForPendingTalk()) return;
    // The kind is what StepSoloActionNovel puts in the confirmation window and what StepSagyou
    // later works on. If no first-time scene plays, the wait step passes straight on to that
    // window.
    m_soloActionKind = LK::ACTION_TOTTE;
    m_step = STEP::SOLO_ACTION_NOVEL_WAIT;
    if (!IsFlag(F::SYOKAI_HAND_RAIL)) {
        StartScene(NT::OPENING, StoryScene::Opening::HAND_RAIL_FIRST);
        if (GameData* g = Game()) g->SetActionEnable(LK::ACTION_TOTTE, true);
    }
}

void ElActionManager::StartTenjouPanel() {
    // Both checks return true when the touch is blocked, and by then each has started its own
    // line. The short circuit matters: evaluating the second after a refusal would start another
    // line over the first.
    if (RefuseForPendingTalk() || IsShikano2kaimeKaiwaEnd()) return;
    StartSagyou(LK::ACTION_GAREKI);
}

// Shared entry for door and ceiling work. The kind and the step are set before the early return,
// so a repeated touch skips the introduction and goes on to the confirmation window. The first
// touch also plays the scene, unlocks the action and refreshes the hint, in that order, so the
// hint is updated after the new state is written.
void ElActionManager::StartSagyou(LK kind) {
    const bool door = kind == LK::ACTION_DOOR;
    const F first = door ? F::ACTION_DOOR_AFTER_TESURI : F::TENJOU_ITA_SYOKAI;
    m_soloActionKind = kind;
    m_step = STEP::SOLO_ACTION_NOVEL_WAIT;
    if (IsFlag(first)) return;
    StartScene(NT::OPENING, door ? StoryScene::Opening::DOOR_WORK_FIRST
                                 : StoryScene::Opening::TENJOU_WORK_FIRST);
    SetFlag(first);
    if (GameData* g = Game()) {
        g->SetActionEnable(kind, true);
        // A new task starts from no progress.
        g->SetSagyouSintyoku(0);
    }
    Util::UpdateHintText();
}

void ElActionManager::StartSelectShikano() {
    using PK = PendingTalk::KIND;
    GameData* g = Game();
    const PendingTalk::ROW* row = g != nullptr ? PendingTalk::Find(*g, TalkState()) : nullptr;
    // Some pending talk belongs to somebody else, so Shikano cannot be spoken to yet. The refusal
    // line is given instead of a scene.
    if (row != nullptr && !row->playedByShikano) {
        RefuseForPendingTalk();
        return;
    }
    // With no pending row the switch falls to the ordinary talk, which goes through the
    // confirmation window. The story rows set their event flag when the scene starts, not when it
    // ends, and differ in where they lead: back to NONE, to CAN_MOVE or to INIT_WAIT.
    switch (row != nullptr ? row->kind : PK::NONE) {
        case PK::DREAM_SHIKANO:
            m_cabin.ArrowBtnOff();
            StartScene(NT::OPENING, StoryScene::Opening::YUME_NO_NAKA_SHIKANO);
            SetFlag(F::YUME_NO_NAKA_SHIKANO_KAIWA);
            m_step = STEP::ZN_NOVEL_WAIT;
            break;
        case PK::TAIHUU_FLOOD:
            StartScene(NT::OPENING, StoryScene::Opening::TAIHUU_FLOOD_SHIKANO);
            SetFlag(F::TAIHUU_SHIKANO_KAIWA);
            MarkEndMove(false);
            ElTaihuuUtil::SetTaihuuStatus(ElTaihuuUtil::TAIHUU_STATUS::BIG_SHIKANO_KAIWA);
            break;
        case PK::TAIHUU_END:
            StartScene(NT::OPENING, StoryScene::Opening::TAIHUU_END_SHIKANO);
            SetFlag(F::TAIHUU_END_SHIKANO_KAIWA);
            MarkEndMove(true);
            break;
        case PK::KAJI_START:
            StartScene(NT::OPENING, StoryScene::Opening::KAJI_START_SHIKANO);
            SetFlag(F::KAJI_START_SHIKANO_KAIWA);
            MarkEndMove(true);
            break;
        case PK::KAJI_SPRINKLER:
            // The scene number is the same one StartSelectKakogawa uses; the character argument
            // tells the two versions apart. The fire is closed here as well, with music kind and
            // scenario setting put back to their defaults.
            StartScene(NT::KAJI, StoryScene::KAJI_SPRINKLER, C::SHIKANO_YUKO);
            SetFlag(F::KAJI_END);
            if (g) g->SetMainBgmKind(GameData::MAIN_BGM_KIND::DEFAULT);
            if (ScenarioData* sd = Util::GetScenarioData())
                sd->SetScenarioSetting(ScenarioData::SCENARIO_SETTING::NONE);
            MarkEndToInit();
            break;
        case PK::MOTHER_DEATH:
            StartScene(NT::OPENING, StoryScene::Opening::MOTHER_DEATH_SHIKANO);
            SetFlag(F::MOTHER_DEATH_END_SHIKANO);
            if (g) g->SetMainBgmKind(GameData::MAIN_BGM_KIND::DEFAULT);
            MarkEndToInit();
            break;
        case PK::SHIKANO_DEATH:
            StartScene(NT::OPENING, StoryScene::Opening::SHIKANO_DEATH);
            SetFlag(F::SHIKANO_DEATH);
            MarkEndToInit();
            // Input and the phone button are shut off as the scene begins, and nothing in this
            // branch turns them back on. The talk's weight goes to 0, so the ordinary conversation
            // no longer has a chance value.
            if (m_cabin.SetInputStatus) m_cabin.SetInputStatus(H::INPUT_STATUS::DISABLE);
            if (SumahoCanvasProc* p = Sumaho()) p->EnableSumahoOpenBtn(false);
            if (g) g->SetActionKakuritu(LK::KAIWA_SHIKANO, 0);
            break;
        case PK::QWAKE_AFTER:
            StartScene(NT::OPENING, StoryScene::Opening::QWAKE_AFTER_SHIKANO);
            SetFlag(F::QWAKE_AFTER_SHIKANO_FINISH);
            MarkEndMove(true);
            break;
        default:
            m_soloActionKind = LK::KAIWA_SHIKANO;
            m_step = STEP::SOLO_ACTION_NOVEL_WAIT;
            break;
    }
}

// The order of the tests is the priority: fire talk, then the chat, then the departure, then the
// line for an empty panel, and last the ordinary talk. The departure shows how the flags move it
// on: the first call with KAKOGAWA_RIDATU_QWAKE set plays the scene and sets KAKOGAWA_RIDATU, so
// the next call falls through to the panel line.
void ElActionManager::StartSelectKakogawa() {
    ScenarioData* sd = Util::GetScenarioData();
    if (IsFlag(F::KAJI_START) && !IsFlag(F::KAJI_SPRINKRER_ON) && sd != nullptr &&
        sd->IsKajiKaiwaEndAmano()) {
        // The parameter must be in the novel player before the scene starts. When the condition is
        // false it is left as it is, not written as 0.
        if (sd->IsKajiKakogawaSaki()) {
            if (ZnNovelMain* n = Novel()) n->ParamSet("KAJI_KAKOGAWA_FLAG", 1);
        }
        StartScene(NT::KAJI, StoryScene::KAJI_SPRINKLER, C::KAKOGAWA_NOBUO);
        SetFlag(F::KAJI_SPRINKRER_ON);
        MarkEndMove(true);
    } else if (IsFlag(F::KAKOGAWA_ZATUDAN_START) && !IsFlag(F::KAKOGAWA_ZATUDAN_END)) {
        if (sd != nullptr && sd->IsKakogawaKeitaiKasuFlag()) {
            if (ZnNovelMain* n = Novel()) n->ParamSet("KAKOGAWA_ZATUDAN_FLAG", 1);
        }
        StartScene(NT::ETC, StoryScene::Etc::KAKOGAWA_ZATUDAN);
        SetFlag(F::KAKOGAWA_ZATUDAN_END);
        MarkEndToInit();
    } else if (IsFlag(F::KAKOGAWA_RIDATU_QWAKE) && !IsFlag(F::KAKOGAWA_RIDATU)) {
        StartScene(NT::OPENING, StoryScene::Opening::KAKOGAWA_RIDATU);
        SetFlag(F::KAKOGAWA_RIDATU);
        MarkEndToInit();
    } else if (IsFlag(F::KAKOGAWA_RIDATU)) {
        StartHanyouLine(WordStrings::GetKakogawaRidatuElevatorPanelText());
        MarkEndMove(false);
    } else {
        m_soloActionKind = LK::KAIWA_KAKOGAWA;
        m_step = STEP::SOLO_ACTION_NOVEL_WAIT;
    }
}

void ElActionManager::StartDenwaCall() {
    ElActionData* d = m_actionData.Get();
    // The outcome is settled before any sound plays, as it decides which tone is heard. The scene
    // starts later, in StepDenwaCallSe, and StepDenwaNovel reads the dialled number again, so
    // neither the result nor the number may change in between.
    m_denwaResultData = d ? d->CheckDenwaCall(m_DenwaCallNumberText) : DENWA_RESULT_DATA{};
    const bool shortTone = IsFlag(F::CALL_SYOKAI_119_SUCCESE_AFTER);
    if (m_denwaResultData.isSuccese) {
        PlaySe(shortTone ? "call_tunagatta_short" : "call_tunagatta");
    } else {
        PlaySe(shortTone ? "call_kengai_short" : "call_kengai");
    }
    m_waitCounter = 0;
    m_waitDenwaSe = 0;
    m_step = STEP::DENWA_CALL_SE_WAIT;
}

void ElActionManager::StartQwake() {
    if (ElMainProc* mp = MainProc()) mp->SetQwakeFlag(true);
    if (m_cabin.JisinShake) m_cabin.JisinShake(true);
    if (SoundManager* s = SoundManager::Get()) {
        s->StopBGM();
        s->StopBGM2();
        // The three pieces are used up in order. First quake: BGM_02 is unset, so small_qwake
        // plays and the flag is set. Second: BGM_03 is unset, so small_qwake02 plays. From the
        // third on both flags are set and the default, small_qwake03, stays.
        const char* name = "small_qwake03";
        if (!IsFlag(F::SMALL_QWAKE_BGM_02)) {
            name = "small_qwake";
            SetFlag(F::SMALL_QWAKE_BGM_02);
        } else if (!IsFlag(F::SMALL_QWAKE_BGM_03)) {
            name = "small_qwake02";
            SetFlag(F::SMALL_QWAKE_BGM_03);
        }
        s->PlayBGM(name);
        s->LoopBGM(false);
    } else {
        // The flags advance without a sound manager too, so the number of quakes the save has
        // counted does not depend on whether music could play.
        if (!IsFlag(F::SMALL_QWAKE_BGM_02)) {
            SetFlag(F::SMALL_QWAKE_BGM_02);
        } else if (!IsFlag(F::SMALL_QWAKE_BGM_03)) {
            SetFlag(F::SMALL_QWAKE_BGM_03);
        }
    }
    m_step = STEP::CAN_MOVE;
}
