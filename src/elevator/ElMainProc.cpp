/*
 * Drives the elevator scene as a state machine, one step per frame. A turn starts in Init behind a
 * black mask, then passes through the day card, the music, the lifting of the mask and the UI to
 * IDLE, where touches become actions for the ElActionManager. When the manager reports a finished
 * action, the driver either frees the player again or goes back to INIT for the same or the next
 * turn. The cabin is reached through callbacks held in the manager, and the story state lives in
 * GameData, so both must be in place before a turn can do much.
 */
#include "elevator/ElMainProc.h"

#include "data/GameData.h"
#include "data/ItemData.h"
#include "data/SaveManager.h"
#include "definitions/StoryScenes.h"
#include "definitions/WordStrings.h"
#include "elevator/ElActionData.h"
#include "elevator/ElActionManager.h"
#include "elevator/ElBatteryZeroUi.h"
#include "elevator/ElKajiUtil.h"
#include "elevator/ElTaihuuUtil.h"
#include "elevator/ElevatorManager.h"
#include "elevator/Player3DInput.h"
#include "novel/TutorialDispProc.h"
#include "novel/ZnNovelMain.h"
#include "phone/SumahoCanvasProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "settings/SonotaBtnProc.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonDaysTitleCanvas.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/TouchStateManager.h"

namespace {
using F = GameData::EVENT_FLAG;
using PS = GameData::PLAY_STATUS;
using R = ParamDef::ROOM_CONDITION;
using T = ParamDef::TIME_KIND;
using H = ElMainProcHooks;
using A = ElMainProcHooks::ARROW_TYPE;
using K = ElActionManager::ACTION_KIND;
using SK = ElActionData::ACTION_SPECIAL_KIND;
using MS = ElActionManager::STEP;

void TouchPossible(bool b) {
    if (TouchStateManager* t = Util::GetTouchStateManager()) t->m_isPossible = b;
}

void SetInput(const H& cabin, H::INPUT_STATUS s) {
    if (cabin.SetInputStatus) cabin.SetInputStatus(s);
}

void FadeOutBothBgm(int32_t frames) {
    if (SoundManager* s = SoundManager::Get()) {
        s->FadeOutBGM(frames);
        s->FadeOutBGM2(frames);
    }
}

// A missing sound manager or audio source counts as silence, so callers that start music when
// nothing plays will go on to try.
bool IsBgmPlaying() {
    SoundManager* s = SoundManager::Get();
    if (s == nullptr) return false;
    const AudioSource* src = s->GetAudioSouce(SoundManager::SOUCE_TYPE::BGM);
    return src != nullptr && src->IsPlaying();
}

void PlayMainBgm(const GameData& g) {
    if (SoundManager* s = SoundManager::Get()) {
        s->PlayBGM(g.GetMainBgmStr());
        s->LoopBGM(true);
    }
}
}  // namespace

ElMainProc* ElMainProc::Get() {
    Object* top = Util::GetGameMainObj();
    return top ? top->GetComponent<ElMainProc>() : nullptr;
}

ElActionManager* ElMainProc::Manager() const {
    return m_actionManager.Get();
}

SumahoCanvasProc* ElMainProc::GetSumahoUi() const {
    return SumahoCanvasProc::Get();
}

// Falls back to m_noDispatcher so that callers get a hooks object even without a manager. The
// callbacks in it may be unset, which is why each is tested before it is called.
ElMainProcHooks& ElMainProc::Cabin() {
    ElActionManager* m = Manager();
    return m != nullptr ? m->m_cabin : m_noDispatcher;
}

// Reuses the data and manager components if the object already has them and adds them otherwise,
// then ties the two together so that an action set on the data reaches the manager.
void ElMainProc::Awake() {
    Object& o = GetObject();
    ElActionData* data = o.GetComponent<ElActionData>();
    if (data == nullptr) data = o.AddComponent<ElActionData>();
    ElActionManager* mgr = o.GetComponent<ElActionManager>();
    if (mgr == nullptr) mgr = o.AddComponent<ElActionManager>();
    m_actionData = data->GetRefAs<ElActionData>();
    m_actionManager = mgr->GetRefAs<ElActionManager>();
    mgr->m_actionData = m_actionData;
    // The callbacks capture a Ref and resolve it on each call instead of keeping a raw pointer, so
    // a call that finds no manager does nothing.
    const Ref<ElActionManager> mref = m_actionManager;
    data->m_onSetAction = [mref](ElActionData::ACTION_KIND kind) {
        if (ElActionManager* m = mref.Get()) m->SetAction(kind);
    };
    data->m_onWaterSurface = [mref](bool show) {
        if (ElActionManager* m = mref.Get(); m && m->m_cabin.WaterSurface)
            m->m_cabin.WaterSurface(show);
    };
    // A run saved at the start of a day (and continued) still opens with its day card.
    if (const GameData* g = Util::GetGameData()) m_isDaysTitleShow = g->GetDaysTitleShowFlag();
    m_step = STEP::INIT;
    // Cabin() hands out this same hooks object, so it is linked here, ahead of the first Update,
    // which runs Init and uses the hooks at once.
    InstallElevatorCabinLink(mgr->m_cabin);
}

void ElMainProc::Start() {
    WireSceneParts();
}

// Replaces the callbacks that other objects hold with empty ones, so the phone, the novel player
// and the player input no longer call into this scene. A new callback wired in WireSceneParts or
// WireNovel needs its counterpart here.
void ElMainProc::OnDestroy() {
    if (ElActionManager* m = Manager()) m->m_cabin = ElMainProcHooks{};
    // Uses the novel player remembered by WireNovel instead of looking one up, so the hooks are
    // cleared on the object that received them.
    if (ZnNovelMain* n = m_wiredNovel.Get()) n->m_sceneHooks = ZnNovelMain::SceneHooks{};
    if (SumahoCanvasProc* s = GetSumahoUi()) s->m_sceneLinks = SumahoCanvasProc::SceneLinks{};
    if (Player3DInput* p = Player3DInput::Get()) p->m_onSakebu = nullptr;
}

void ElMainProc::WireSceneParts() {
    const Ref<ElActionManager> mref = m_actionManager;
    if (SumahoCanvasProc* s = GetSumahoUi()) {
        SumahoCanvasProc::SceneLinks& l = s->m_sceneLinks;
        l.SonotaOpen = [](Object& o) {
            if (SonotaBtnProc* m = o.GetComponent<SonotaBtnProc>()) m->ActiveSet();
        };
        // An others object without its menu has nothing to wait for.
        l.IsSonotaFinish = [](Object& o) {
            SonotaBtnProc* m = o.GetComponent<SonotaBtnProc>();
            return m == nullptr || m->IsFinish();
        };
        // Phone code passes a plain bool; it becomes the cabin's input status here. Without a
        // manager or the cabin callback the request is dropped.
        l.CabinInputEnable = [mref](bool possible) {
            ElActionManager* m = mref.Get();
            if (m == nullptr || !m->m_cabin.SetInputStatus) return;
            m->m_cabin.SetInputStatus(possible ? H::INPUT_STATUS::POSSIBLE
                                               : H::INPUT_STATUS::DISABLE);
        };
    }
    if (Player3DInput* p = Player3DInput::Get()) {
        // A shout is queued through the manager like the arrow touches, so it follows the same
        // action flow.
        p->m_onSakebu = [mref] {
            if (ElActionManager* m = mref.Get()) m->SetAction(K::SAKEBU_BTN);
        };
    }
    // The novel player of the scene is made now, so that it reaches this driver from its first
    // line whoever starts it.
    if (ZnNovelMain* n = ZnNovelMain::Get()) WireNovel(*n);
}

// Gives the novel player its way back into the scene. Callbacks that need this driver go through a
// Ref to it, the camera goes through the manager's cabin hooks, and the light and the collider
// look their target up at the moment of the call.
void ElMainProc::WireNovel(ZnNovelMain& novel) {
    const Ref<ElMainProc> self = GetRefAs<ElMainProc>();
    const Ref<ElActionManager> mref = m_actionManager;
    ZnNovelMain::SceneHooks& h = novel.m_sceneHooks;
    h.KajiEff = [self](bool on, bool soon) {
        if (ElMainProc* p = self.Get()) p->KajiEff(on, soon);
    };
    h.MainProcDestroyBlackMask = [self] {
        if (ElMainProc* p = self.Get()) p->DestroyBlackMask();
    };
    h.SumahoUiEnable = [self](bool ui, bool btn) {
        if (ElMainProc* p = self.Get()) p->SumahoUiEnable(ui, btn);
    };
    h.StatusBarUpdate = [self] {
        if (ElMainProc* p = self.Get()) {
            if (SumahoCanvasProc* s = p->GetSumahoUi()) s->StatusBarUpdate();
        }
    };
    h.CameraChange = [mref](int32_t camera) {
        if (ElActionManager* m = mref.Get(); m && m->m_cabin.CameraChange)
            m->m_cabin.CameraChange(camera);
    };
    h.PlayerLightOnOff = [](bool on) {
        Player3DInput* p = Player3DInput::Get();
        // False also covers the case where there is no player object to switch the light on.
        return p != nullptr && p->PlayerLightOnOff(on);
    };
    h.EnableYumeNoNakaCollider = [](bool enable) {
        if (ElevatorManager* e = ElevatorManager::Get()) e->EnableYumeNoNakaCollider(enable);
    };
    // Remembered so that OnDestroy can take the hooks off this very player.
    m_wiredNovel = novel.GetRefAs<ZnNovelMain>();
}

// ---- per frame

void ElMainProc::Update() {
    // One case runs per frame, so a step set inside a case takes effect on the next Update.
    switch (m_step) {
        case STEP::NONE:
            break;
        case STEP::INIT:
            Init();
            m_step = STEP::SCENE_MANAGER_WAIT;
            break;
        case STEP::SCENE_MANAGER_WAIT:
            // The first turn of the scene runs behind the loader's black until it has faded in;
            // a scene started directly (and every later turn) has no loader to wait for.
            if (Util::IsSceneChangeEnd()) m_step = STEP::DAYS_TITLE_DISP;
            break;
        case STEP::DAYS_TITLE_DISP:
            StepDaysTitle();
            break;
        case STEP::BGM_START:
            StepPlayBgm();
            m_step = STEP::BLACK_MASK_WAIT;
            break;
        case STEP::BLACK_MASK_WAIT:
            StepBlackMaskWait();
            break;
        case STEP::UI_DISP:
            // Turns that open with an event skip the UI but still enter IDLE, because that is
            // where the manager is updated and the event gets played.
            if (!m_isDisibleUi) UiDisp();
            m_step = STEP::IDLE;
            break;
        case STEP::IDLE:
            StepIdle();
            break;
        case STEP::POPUP_WAIT:
            StepPopUp();
            break;
        case STEP::SYOKAI_DISP: {
            ++m_nSyokaiDispFrame;
            Object* s = m_SyokaiDisp.Get();
            // With the object gone or no callback to ask, there is nothing to wait for, so the
            // sequence ends at once instead of hanging here.
            if (s == nullptr || !Cabin().IsEventDone || Cabin().IsEventDone(*s)) SetUpSyokaiEnd();
            break;
        }
        case STEP::COMMON_WAIT: {
            // The value before the decrement is tested, so a wait of 3 takes three Updates: 3, 2,
            // then 1 moves on. A wait of 0 or less still takes one.
            const int32_t before = m_nWaitCounter;
            --m_nWaitCounter;
            if (before <= 1) {
                m_nWaitCounter = 0;
                m_step = m_NextStep;
            }
            break;
        }
    }
}

// Parks the state machine for some frames. It is used after starting a black mask, to give the
// mask time before INIT rebuilds the scene behind it.
void ElMainProc::CommonWait(int32_t frames, STEP next) {
    m_nWaitCounter = frames;
    m_NextStep = next;
    m_step = STEP::COMMON_WAIT;
}

// Called each frame while the step lasts: the first call creates the card, later calls poll it.
// Before the quake, or when no card is due, it goes straight on to the music.
void ElMainProc::StepDaysTitle() {
    GameData* g = Util::GetGameData();
    if (g == nullptr || g->GetPlayStatus() == PS::BEFORE_QWAKE || !m_isDaysTitleShow) {
        m_step = STEP::BGM_START;
        return;
    }
    CommonDaysTitleCanvas* card = m_daysTitleCanvas.Get();
    if (card == nullptr) {
        Object* o = Util::CreateWidgetObject(CommonDaysTitleCanvas::RESOURCE,
                                             CommonDaysTitleCanvas::OBJECT_NAME, true);
        card = o ? o->GetComponent<CommonDaysTitleCanvas>() : nullptr;
        if (card == nullptr) {
            // A broken card (already reported) must not stop the day: it begins without it.
            if (o) o->Destroy();
            m_isDaysTitleShow = false;
            m_step = STEP::BGM_START;
            return;
        }
        m_daysTitleCanvas = card->GetRefAs<CommonDaysTitleCanvas>();
        // With SHIKANO_DEATH set, a DUST room keeps the music while a FLOOD room fades it. Without
        // the flag it fades in every room condition.
        const R room = g->GetRoomCondition();
        // After Shikano's death her music plays on through the card, unless fire or water is in.
        if (!(room != R::FIRE && room != R::FLOOD && g->IsEventFlag(F::SHIKANO_DEATH)))
            FadeOutBothBgm(BGM_FADE_FRAME);
        // The new card is first polled on the next frame.
        return;
    }
    // The card's own black takes over from the turn's cover, so the day text shows above it.
    if (m_blackMask && card->IsBlackMaskDispEnd()) DestroyBlackMask();
    if (card->IsDone()) {
        card->DestroyObj();
        m_daysTitleCanvas = {};
        // Clearing the flag keeps the card from coming up again until SetUpNextTurn or
        // SetUpSyokaiEnd asks for one.
        m_isDaysTitleShow = false;
        m_step = STEP::BGM_START;
    }
}

// Starts the main music only if nothing is playing, so a track that is still running carries over
// from turn to turn without a restart. Events that want their own sound clear m_isPlayMainBgm
// during Init.
void ElMainProc::StepPlayBgm() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr || !m_isPlayMainBgm || g->GetPlayStatus() == PS::BEFORE_QWAKE) return;
    if (!IsBgmPlaying()) PlayMainBgm(*g);
}

void ElMainProc::StepBlackMaskWait() {
    CommonBlackMask* m = m_blackMask.Get();
    // An empty slot means the cover is already gone, for instance taken away by the day card. With
    // m_bNotHideBlackMask the mask stays up and in its slot, and DestroyBlackMask can remove it
    // later.
    if (m == nullptr || m_bNotHideBlackMask) {
        m_step = STEP::UI_DISP;
        return;
    }
    // HideStart is called only when the mask is neither hiding nor finished; without the test the
    // fade would be started anew on each frame.
    if (m->m_step != CommonBlackMask::STEP::STEP_DISP_HIDE && !m->IsHideFinish()) m->HideStart();
    if (m->IsHideFinish()) {
        m->DestroyObj();
        m_blackMask = {};
        m_step = STEP::UI_DISP;
    }
}

// Hands control to the player: phone button and cabin input were held back by Init until the black
// had lifted. Before the quake it also creates the movement tutorial, which StepIdle then watches.
void ElMainProc::UiDisp() {
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    if (g->GetPlayStatus() == PS::BEFORE_QWAKE) {
        TutorialDispProc* t = TutorialDispProc::Create(F::MOVE_3D_TUTORIAL);
        // If the tutorial can't be created the slot is left empty, and StepIdle goes straight to
        // normal play.
        m_tutorial = t ? t->GetRefAs<TutorialDispProc>() : Ref<TutorialDispProc>{};
        // "Try it" lines wait until the player has: looked round, walked, crouched.
        if (t != nullptr) {
            t->SetTryCheck([](int32_t scene) {
                const Player3DInput* p = Player3DInput::Get();
                if (p == nullptr) return true;  // no cabin to try things in
                namespace T = StoryScene::Tutorial;
                if (scene == T::MOVE_LOOK) return p->HasTriedLooking();
                if (scene == T::MOVE_WALK) return p->HasTriedWalking();
                if (scene == T::MOVE_CROUCH) return p->HasTriedTatiSuwari();
                return true;
            });
        }
    }
    if (SumahoCanvasProc* s = GetSumahoUi()) s->EnableSumahoOpenBtn(true);
    SetInput(Cabin(), H::INPUT_STATUS::POSSIBLE);
    // The flag is set once the menu has had its first, delayed appearance in StepIdleDispatcher.
    // On later turns the menu opens here, with 0 passed in place of BATTERY_ZERO_UI_WAIT.
    if (g->IsEventFlag(F::BATTERY_ZERO_SYOKAI)) {
        if (Object* ui = CreateBatteryZeroUiIfNeeded()) {
            if (Cabin().BatteryZeroUiEnable) Cabin().BatteryZeroUiEnable(*ui, true);
            if (Cabin().BatteryZeroUiInit) Cabin().BatteryZeroUiInit(*ui, 0);
        }
    }
}

// Creates the menu once and returns the same object afterwards, so the turn-end callback is
// attached a single time. Returns null if the layout can't be built.
Object* ElMainProc::CreateBatteryZeroUiIfNeeded() {
    if (Object* ui = m_BatteryZeroUi.Get()) return ui;
    // A missing layout is reported by the world, naming it; there is then no menu.
    Object* ui = Util::CreateWidgetObject(BATTERY_ZERO_UI_RESOURCE, "ElBatteryZeroUi", false);
    if (ui == nullptr) return nullptr;
    m_BatteryZeroUi = ui->GetRef();
    if (ElBatteryZeroUi* menu = ui->GetComponent<ElBatteryZeroUi>()) {
        const Ref<ElActionManager> mref = m_actionManager;
        // The menu takes the place of the normal actions, so its end of turn is sent to the
        // manager as ACTION_NONE_END.
        menu->m_onTurnEnd = [mref] {
            if (ElActionManager* m = mref.Get()) m->SetAction(K::ACTION_NONE_END);
        };
    }
    return ui;
}

// ---- the turn set-up

void ElMainProc::Init() {
    // Sets up one turn while the screen is covered. The order matters: defaults first, then the
    // branch for the play status, then the save, and last the turn's special event, which may
    // override what the branch has set.
    TouchPossible(false);
    // A mask left by the end of the previous turn is kept. Otherwise one is made and set to full
    // black at once, so the changes below are not seen.
    if (!m_blackMask) {
        if (CommonBlackMask* m = Util::CreateBlackMask(-1, -1)) {
            m->SetAlphaMax();
            m_blackMask = m->GetRefAs<CommonBlackMask>();
        }
    }
    // These flags are reset before the branches because InitAfterQwake and ApplySpecialKind set
    // some of them again for this turn.
    m_bNotHideBlackMask = false;
    if (Cabin().SetBodyAnime) Cabin().SetBodyAnime(H::BODY_ANIME::NONE);
    if (Cabin().CameraChange) Cabin().CameraChange(ElMainProcHooks::PLAYER_CAMERA);
    m_isDisibleUi = false;
    // Arrow states saved during the last turn are dropped. Restoring them later would overwrite
    // the arrows the branch below chooses.
    m_stackArrowBtnEnable.clear();
    m_isArrowBtnStack = false;
    m_isPlayMainBgm = true;
    // -1 means no countdown; InitAfterQwake sets it to 1 when the first battery-zero menu is due.
    m_BatteryZeroSyokaiCounter = -1;

    GameData* g = Util::GetGameData();
    bool isSave = false;
    if (g != nullptr) {
        switch (g->GetPlayStatus()) {
            case PS::YUME_NO_NAKA:
                InitYumeNoNaka(*g);
                isSave = true;
                break;
            case PS::AFTER_QWAKE:
                // False for the opening turn after the quake, which is therefore not saved.
                isSave = InitAfterQwake(*g);
                break;
            case PS::BEFORE_QWAKE:
                InitBeforeQwake(*g);
                isSave = true;
                break;
        }
    }
    // Only an existing novel player is told; the set-up never boots one.
    if (Object* n = GetWorld().FindWithTag(ZnNovelMain::TAG)) {
        if (ZnNovelMain* z = n->GetComponent<ZnNovelMain>()) {
            z->DestroyBlackMask();
            z->InitSelectData();
        }
    }
    // Saved before the event check, so changes made by the special event, such as the
    // ROOM_COLD_TUTORIAL flag, come after this save.
    if (g != nullptr && isSave) SaveTurnStart(*g);

    if (ElActionData* d = m_actionData.Get())
        ApplySpecialKind(static_cast<int32_t>(d->CheckEvent()));
    if (SumahoCanvasProc* s = GetSumahoUi()) s->StatusBarUpdate();
    // Lets the first free idle frame of the turn check the phone shortcut once.
    m_isCheckSumahoShortCut = false;
    Util::UpdateHintText();
}

// Prepares a turn in the YUME_NO_NAKA status: the cabin looks as after the quake, but room and
// player conditions are cleared and the phone and light are off. UiDisp gives back input and the
// phone button later.
void ElMainProc::InitYumeNoNaka(GameData& g) {
    H& h = Cabin();
    if (h.SetCabinQwake) h.SetCabinQwake(true);
    if (h.ElevatorLight) h.ElevatorLight(false);
    if (h.SetDoor) h.SetDoor(H::DOOR_STATE::SLIGHTLY_OPEN, true);
    if (h.FloorDisp) h.FloorDisp(ElMainProcHooks::FLOOR_AFTER_QWAKE);
    if (h.SetHandRail) h.SetHandRail(H::HAND_RAIL_STATE::HIDE);
    if (h.WoodPanelDisp) h.WoodPanelDisp(false);
    if (h.ResetInput) h.ResetInput();
    if (h.SakebuBtnEnable) h.SakebuBtnEnable(true);
    // Everything is switched off first, so no arrow from an earlier turn survives beside the two
    // enabled here.
    h.ArrowBtnOff();
    h.SetArrowEnable(A::ELEVATOR_PANEL, true);
    h.SetArrowEnable(A::SHIKANO, true);
    if (ElActionManager* m = Manager()) m->SetPossible(true);
    g.SetRoomCondition(R::NONE);
    if (h.WaterSurface) h.WaterSurface(false);
    KajiEff(false, true);
    ShowOverlay(m_SamuiCanvas, SAMUI_CANVAS_RESOURCE, false);
    if (SumahoCanvasProc* s = GetSumahoUi()) {
        s->Enable(false);
        s->InteractableOpenBtn(true);
        s->EnableSumahoOpenBtn(false);
    }
    SetInput(Cabin(), H::INPUT_STATUS::DISABLE);
    if (h.PlayerLight) h.PlayerLight(false);
    g.DeletePlayerConditionAll();
}

// Rebuilds cabin, overlays and phone from the event flags, so a continued run and a normal next
// turn go through the same path. Returns whether the turn should be saved.
bool ElMainProc::InitAfterQwake(GameData& g) {
    H& h = Cabin();
    const bool shikanoMet = g.IsEventFlag(F::SHIKANO_KAIWA_SYOKAI);
    if (h.SetCabinQwake) h.SetCabinQwake(true);
    if (h.ElevatorLight) h.ElevatorLight(false);
    if (h.SetDoor)
        h.SetDoor(shikanoMet ? H::DOOR_STATE::SLIGHTLY_OPEN : H::DOOR_STATE::CLOSE, true);
    if (h.FloorDisp) h.FloorDisp(ElMainProcHooks::FLOOR_AFTER_QWAKE);
    if (h.SetHandRail) {
        // The rail disappears for good once GET_TESURI is set. Its arrow is offered only between
        // the successful 119 call and that moment.
        h.SetHandRail(g.IsEventFlag(F::GET_TESURI) ? H::HAND_RAIL_STATE::HIDE
                                                   : H::HAND_RAIL_STATE::AFTER_QWAKE);
    }
    // The panel stays until SUCCESE_TENJOU_SAGYOU, though its arrow further down also needs the
    // first talk with Shikano.
    if (h.WoodPanelDisp) h.WoodPanelDisp(!g.IsEventFlag(F::SUCCESE_TENJOU_SAGYOU));
    if (h.ResetInput) h.ResetInput();
    if (h.SakebuBtnEnable) h.SakebuBtnEnable(true);
    h.ArrowBtnOff();
    h.SetArrowEnable(A::ELEVATOR_PANEL, true);
    h.SetArrowEnable(A::ELEVATOR_DOOR, true);
    if (g.IsEventFlag(F::CALL_SYOKAI_119_SUCCESE) && !g.IsEventFlag(F::GET_TESURI)) {
        h.SetArrowEnable(A::HAND_RAIL, true);
    }
    if (shikanoMet) {
        // Must follow the general arrow set-up above, since it takes the door arrow back and puts
        // Shikano's in its place.
        h.SetArrowEnable(A::ELEVATOR_DOOR, false);
        h.SetArrowEnable(A::SHIKANO, true);
        if (!g.IsEventFlag(F::SUCCESE_TENJOU_SAGYOU)) h.SetArrowEnable(A::WOOD_PANEL, true);
    }
    if (ElActionManager* m = Manager()) m->SetPossible(true);

    // The recovery check runs before the condition is read, so the water, fire, dust and cold
    // effects below match the state after it.
    g.CheckRoomConditionRecover();
    const R room = g.GetRoomCondition();
    if (h.WaterSurface) h.WaterSurface(room == R::FLOOD);
    // Shown or removed without a fade, as the set-up happens behind the mask.
    KajiEff(room == R::FIRE, true);
    ShowOverlay(m_DustEff, DUST_EFF_RESOURCE, room == R::DUST);
    ShowOverlay(m_SamuiCanvas, SAMUI_CANVAS_RESOURCE, room == R::COLD);

    SumahoCanvasProc* s = GetSumahoUi();
    if (m_isSyokaiTurn) {
        // The first turn after the quake belongs to its opening scenes: no phone, no input.
        if (s) {
            s->Enable(false);
            s->InteractableOpenBtn(false);
        }
        SetInput(Cabin(), H::INPUT_STATUS::DISABLE);
        if (h.PlayerLight) h.PlayerLight(false);
        m_isDisibleUi = true;
        // Used up here, so the next Init after the quake takes the normal path.
        m_isSyokaiTurn = false;
        m_isPlayMainBgm = false;
        // AddTurnEventData usually does this update, but the opening turn comes from
        // SetUpSyokaiEnd and does not pass through it.
        g.UpdateActionKakuritu();
        return false;
    }
    if (s) {
        s->Enable(true);
        s->InteractableOpenBtn(true);
        s->EnableSumahoOpenBtn(false);
    }
    // Input stays off until UiDisp, so the player can't act while the day card or the mask is
    // still up.
    SetInput(Cabin(), H::INPUT_STATUS::DISABLE);
    if (h.PlayerLight) h.PlayerLight(true);
    // Overrides the phone, light, shout button and arrows set just above, so it has to come after
    // them: on a dead battery the separate menu is the way to act.
    if (g.IsEventFlag(F::BATTERY_ZERO)) {
        if (h.PlayerLight) h.PlayerLight(false);
        if (s) {
            s->Enable(false);
            s->InteractableOpenBtn(false);
        }
        if (h.SakebuBtnEnable) h.SakebuBtnEnable(false);
        h.ArrowBtnOff();
        // Starts the delay counted in StepIdleDispatcher. Once the introduction flag is set,
        // UiDisp opens the menu instead.
        if (!g.IsEventFlag(F::BATTERY_ZERO_SYOKAI)) m_BatteryZeroSyokaiCounter = 1;
        if (Object* ui = m_BatteryZeroUi.Get()) {
            // A menu kept from the turn before is hidden during the set-up; UiDisp enables it
            // again.
            if (h.BatteryZeroUiEnable) h.BatteryZeroUiEnable(*ui, false);
        }
    }
    return true;
}

// Sets the start of the story: lit cabin, open door, no phone, and a clock at day 1, night, turn
// 1. Because the clock and battery are written on each pass, this branch puts the run back to its
// beginning.
void ElMainProc::InitBeforeQwake(GameData& g) {
    H& h = Cabin();
    if (h.SetCabinQwake) h.SetCabinQwake(false);
    if (h.ElevatorLight) h.ElevatorLight(true);
    if (h.SetDoor) h.SetDoor(H::DOOR_STATE::OPEN, true);
    if (h.FloorDisp) h.FloorDisp(ElMainProcHooks::FLOOR_BEFORE_QWAKE);
    if (h.SetHandRail) h.SetHandRail(H::HAND_RAIL_STATE::BEFORE_QWAKE);
    if (h.ResetInput) h.ResetInput();
    SetInput(Cabin(), H::INPUT_STATUS::POSSIBLE);
    if (h.PlayerLight) h.PlayerLight(false);
    if (h.SakebuBtnEnable) h.SakebuBtnEnable(false);
    if (SumahoCanvasProc* s = GetSumahoUi()) {
        s->Enable(false);
        s->InteractableOpenBtn(false);
    }
    h.ArrowBtnOff();
    h.SetArrowEnable(A::ELEVATOR_PANEL, true);
    // The manager takes no part before the quake; StepIdle answers the panel arrow itself.
    if (ElActionManager* m = Manager()) m->SetPossible(false);
    g.SetNowDay(1);
    g.SetNowTime(T::NIGHT);
    g.SetNowTurn(1);
    g.SetPlayerParam(ParamDef::PLAYER_PARAM::BATTERY, BATTERY_REMAIN_START);
}

void ElMainProc::SaveTurnStart(GameData& g) {
    // Stores whether a day card is due, which Awake reads back when the run is continued.
    g.SetDaysTitleShow(m_isDaysTitleShow);
    SaveManager::FullSave();
}

void ElMainProc::HideUi() {
    // Hides nothing by itself: the flag is read at UI_DISP, where it makes the driver skip UiDisp
    // for this turn.
    m_isDisibleUi = true;
}

// Adapts the turn to the event picked by CheckEvent. It runs after the status branch of Init, so
// the arrows and flags it changes stand for the rest of the set-up.
void ElMainProc::ApplySpecialKind(int32_t kindValue) {
    const SK kind = static_cast<SK>(kindValue);
    H& h = Cabin();
    switch (kind) {
        case SK::NONE:
            break;
        case SK::SHIKANO_SYOKAI_NOVEL:
        case SK::SHIKANO_TE_TUNAGU_NOVEL:
            // Both scenes share the same preparation and differ only in where the player is
            // placed.
            if (h.MovePlayer) {
                h.MovePlayer(kind == SK::SHIKANO_SYOKAI_NOVEL ? H::PLAYER_POSITION::SHIKANO_SYOKAI
                                                              : H::PLAYER_POSITION::TENJOU_PANEL);
            }
            HideUi();
            h.ArrowBtnOff();
            FadeOutBothBgm(BGM_FADE_FRAME);
            m_isPlayMainBgm = false;
            break;
        case SK::KAKOGAWA_SYOKAI_NOVEL:
            HideUi();
            FadeOutBothBgm(BGM_FADE_FRAME);
            // StepBlackMaskWait then moves on without lifting the mask, so the scene starts on
            // black. The novel player can remove it through its MainProcDestroyBlackMask hook.
            m_bNotHideBlackMask = true;
            m_isPlayMainBgm = false;
            break;
        // These events leave m_isPlayMainBgm alone, so the main music still starts or continues
        // under them.
        case SK::TYAKUSIN_EVENT:
        case SK::TAIHUU_00_NOVEL:
        case SK::TAIHUU_COME:
        case SK::TAIHUU_FLOOD_START:
        case SK::KAKOGAWA_ZATUDAN:
            HideUi();
            break;
        case SK::TAIHUU_END:
        case SK::KAJI_START:
        case SK::MOTHER_DEATH_CALL:
            HideUi();
            // Only keeps the main music from being started; a track that is already playing is not
            // faded here.
            m_isPlayMainBgm = false;
            break;
        case SK::QWAKE:
            h.ArrowBtnOff();
            break;
        case SK::COLD: {
            // Harmless if InitAfterQwake has already shown it, because ShowOverlay leaves a filled
            // slot as it is.
            ShowOverlay(m_SamuiCanvas, SAMUI_CANVAS_RESOURCE, true);
            GameData* g = Util::GetGameData();
            if (g != nullptr && !g->IsEventFlag(F::ROOM_COLD_TUTORIAL)) {
                // Set together with the request, so later cold turns show the overlay without
                // queuing the tutorial again.
                g->SetEventFlag(F::ROOM_COLD_TUTORIAL, true);
                if (ElActionManager* m = Manager()) m->SetAction(K::ROOM_COLD_TUTORIAL);
            }
            break;
        }
    }
}

// ---- idle

void ElMainProc::StepIdle() {
    // Fetched once per idle frame and passed on. A touch that arrives while the tutorial or an
    // action is running is not acted on.
    const A touch = Cabin().TakeTouch();
    const GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    if (g->GetPlayStatus() != PS::BEFORE_QWAKE) {
        StepIdleDispatcher(touch);
        return;
    }
    if (TutorialDispProc* t = m_tutorial.Get()) {
        // Looking round by a drag is what the tutorial asks the player to try: the view takes
        // drags while it waits for that, not while its lines play over the view.
        TouchPossible(t->IsWaitingForTry());
        if (!t->IsDone()) return;
        // Once the tutorial is gone the same frame goes on to normal play, so a touch fetched
        // above can still count.
        t->DestroyObj();
        m_tutorial = {};
    }
    TouchPossible(true);
    if (touch == A::ELEVATOR_PANEL) {
        CommonPopUpWindow::PopUpData data;
        data.SetumeiText = WordStrings::GetElevatorDoorCloseText();
        data.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
        CommonPopUpWindow* p = Util::CreatePopUpWindow(data);
        m_popup = p ? p->GetRefAs<CommonPopUpWindow>() : Ref<CommonPopUpWindow>{};
        m_popupKind = POPUP_KIND::DOOR_CLOSE;
        // The arrows are saved and switched off while the window is open. If the player declines,
        // the branch below restores them on the first idle frame without a panel touch.
        StackArrowBtnEnableFalse();
        m_step = STEP::POPUP_WAIT;
    } else if (m_isArrowBtnStack) {
        PullStackArrowBtnEnable();
    }
}

// Runs the manager for this frame and answers the step it reports. While an action is in progress
// nothing below that block runs; otherwise come the phone shortcut, the arrow touches and the
// delayed events, in that order.
void ElMainProc::StepIdleDispatcher(A touch) {
    ElActionManager* m = Manager();
    GameData* g = Util::GetGameData();
    if (m == nullptr || g == nullptr) return;
    m->Update2();
    TouchPossible(m->m_step == MS::NONE);
    SumahoCanvasProc* s = GetSumahoUi();
    if (m->m_step != MS::NONE) {
        // Saved once per action. A second call would store the arrows as already switched off, and
        // the real states would be lost.
        if (!m_isArrowBtnStack) StackArrowBtnEnableFalse();
        // An action that starts before the shortcut was looked at uses up this turn's check, so
        // the phone does not open by itself afterwards.
        m_isCheckSumahoShortCut = true;
        switch (m->m_step) {
            case MS::CAN_MOVE: {
                // Both values are read before m->Init() resets the manager; the wait is then
                // handed back, and the music flag is used further down.
                const bool noBgm = m->m_isMoveNoRestratBgm;
                const bool kakogawaWait = m->m_isKakogawaSyokaiWait;
                // The slot test keeps one caller object alive across several actions. It goes when
                // the player touches the panel.
                if (kakogawaWait && !m_KakogawaSyokaiVoiceObj) {
                    Object* v = Util::CreateWidgetObject(KAKOGAWA_VOICE_RESOURCE,
                                                         "ElKakogawaSyokaiVoiceObj", false);
                    m_KakogawaSyokaiVoiceObj = v != nullptr ? v->GetRef() : Ref<Object>{};
                }
                m->Init();
                m->SetKakogawaSyokaiWait(kakogawaWait);
                // Init forbids actions; the turn is still on.
                m->SetPossible(true);
                TouchPossible(true);
                if (s) {
                    s->EnableSumahoOpenBtn(true);
                    s->InteractableOpenBtn(true);
                }
                SetInput(Cabin(), H::INPUT_STATUS::POSSIBLE);
                // Brings the main music back if the action left silence, unless the action asked
                // for no restart.
                if (!noBgm && !IsBgmPlaying()) PlayMainBgm(*g);
                Util::UpdateHintText();
                break;
            }
            // Repeats the set-up of the same turn: a mask is started, the wait gives it time, and
            // INIT follows without moving the clock.
            case MS::INIT_WAIT: {
                if (CommonBlackMask* b = Util::CreateBlackMask(20, 10)) {
                    b->DispStart();
                    m_blackMask = b->GetRefAs<CommonBlackMask>();
                }
                m->Init();
                CommonWait(INIT_WAIT_FRAME, STEP::INIT);
                Util::UpdateHintText();
                break;
            }
            // The turn is over. The mask is fully black from the start and stays in its slot, so
            // Init reuses it when the next turn is set up.
            case MS::RESULT_DISP_FINISH: {
                if (CommonBlackMask* b = Util::CreateBlackMask(20, 10)) {
                    b->SetAlphaMax();
                    m_blackMask = b->GetRefAs<CommonBlackMask>();
                }
                m->Init();
                SetUpNextTurn();
                break;
            }
            default:
                break;
        }
        return;
    }
    // Reached on the first free frame of a turn. It uses up that frame whether or not the phone
    // opens, so a touch made on it is ignored.
    if (!m_isCheckSumahoShortCut) {
        m_isCheckSumahoShortCut = true;
        if (g->IsSumahoShortCut() && s != nullptr) s->OnTouchOpenButtonAuto();
        return;
    }
    switch (touch) {
        case A::ELEVATOR_PANEL:
            // Answering the panel ends the calling: the object that repeats the voice is destroyed
            // and the line being spoken is faded before the action starts.
            if (Object* v = m_KakogawaSyokaiVoiceObj.Get()) {
                v->Destroy();
                m_KakogawaSyokaiVoiceObj = {};
                if (SoundManager* sm = SoundManager::Get()) sm->FadeOutVOICE(VOICE_FADE_FRAME);
            }
            m->SetAction(K::ELEVATOR_PANEL);
            return;
        case A::ELEVATOR_DOOR:
            m->SetAction(K::ELEVATOR_DOOR);
            return;
        case A::HAND_RAIL:
            m->SetAction(K::HAND_RAIL);
            return;
        case A::SHIKANO:
            m->SetAction(K::SELECT_SHIKANO);
            return;
        case A::WOOD_PANEL:
            m->SetAction(K::TENJOU_PANEL);
            return;
        default:
            break;
    }
    // The first free frame after an action gives the arrows back as they were before it, and does
    // nothing else.
    if (m_isArrowBtnStack) {
        PullStackArrowBtnEnable();
        return;
    }
    // The quake's result waits until the BGM channel has gone quiet. Until then the battery
    // countdown below stands still too.
    if (m_isQwake) {
        if (!IsBgmPlaying()) {
            m->SetAction(K::QWAKE_RESULT);
            m_isQwake = false;
        }
        return;
    }
    if (m_BatteryZeroSyokaiCounter > 0) {
        // Counting starts at 1 and fires above the limit, so a limit of 3 would take three free
        // frames: 2, 3, 4. Frames spent in an action are not counted.
        ++m_BatteryZeroSyokaiCounter;
        if (m_BatteryZeroSyokaiCounter > BATTERY_ZERO_SYOKAI_WAIT) {
            m_BatteryZeroSyokaiCounter = -1;
            Object* ui = CreateBatteryZeroUiIfNeeded();
            if (ui != nullptr && Cabin().BatteryZeroUiInit)
                Cabin().BatteryZeroUiInit(*ui, BATTERY_ZERO_UI_WAIT);
            // Set even if the menu could not be created, so the first-time delay is not repeated
            // next turn.
            g->SetEventFlag(F::BATTERY_ZERO_SYOKAI, true);
        }
    }
}

// Waits for the window and carries out its answer. A window that is missing counts as "no", so
// play returns to IDLE instead of getting stuck.
void ElMainProc::StepPopUp() {
    CommonPopUpWindow* p = m_popup.Get();
    if (p != nullptr && !p->IsDone()) return;
    const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
    if (p) p->DestroyObj();
    m_popup = {};
    const POPUP_KIND kind = m_popupKind;
    m_popupKind = POPUP_KIND::NONE;
    if (kind == POPUP_KIND::DOOR_CLOSE && yes) {
        Cabin().SetArrowEnable(A::ELEVATOR_PANEL, false);
        Object* s = nullptr;
        const std::string res = std::string("prefab/") + SYOKAI_DISP_RESOURCE;
        s = Util::CreateWidgetObject(res, "ELevatorSyokaiDisp", false);
        // An empty slot is allowed here, since the SYOKAI_DISP step ends at once when it finds no
        // object.
        m_SyokaiDisp = s ? s->GetRef() : Ref<Object>{};
        m_nSyokaiDispFrame = 0;
        m_step = STEP::SYOKAI_DISP;
        return;
    }
    m_step = STEP::IDLE;
}

// Leads from the quake scene into the first turn after it. The black mask is started before the
// scene object is destroyed, and the wait lets it work before Init runs.
void ElMainProc::SetUpSyokaiEnd() {
    if (CommonBlackMask* b = Util::CreateBlackMask(0, 0)) {
        b->DispStart();
        m_blackMask = b->GetRefAs<CommonBlackMask>();
    }
    if (Object* s = m_SyokaiDisp.Get()) s->Destroy();
    m_SyokaiDisp = {};
    GameData* g = Util::GetGameData();
    // Changed before INIT comes round, because Init picks its branch by this status.
    if (g) g->SetPlayStatus(PS::AFTER_QWAKE);
    // Queued now but played later: this driver updates the manager only from IDLE, after the new
    // turn has been set up.
    if (ElActionManager* m = Manager()) m->SetAction(K::QWAKE_SYOKAI02);
    m_isDaysTitleShow = true;
    // Makes InitAfterQwake keep phone, input and music off for this one turn, and skip the save.
    m_isSyokaiTurn = true;
    if (g) g->SetHintText(ParamDef::HINT_TEXT_KIND::DENWA_119_CALL);
    CommonWait(SYOKAI_END_WAIT_FRAME, STEP::INIT);
}

// ---- the clock

void ElMainProc::SetUpNextTurn() {
    m_isDaysTitleShow = false;
    if (GameData* g = Util::GetGameData()) {
        if (g->GetNowTurn() < TURN_MAX_NUM) {
            g->AddNowTurn();
        } else {
            switch (g->GetNowTime()) {
                case T::NIGHT:
                    g->AddNowDay();
                    g->SetNowTime(T::MORNING);
                    // Only the step from night to morning begins a new day and so asks for a card;
                    // with a dead battery the day starts without one.
                    if (!g->IsEventFlag(F::BATTERY_ZERO)) m_isDaysTitleShow = true;
                    break;
                case T::MORNING:
                    g->SetNowTime(T::NOON);
                    break;
                case T::NOON:
                    g->SetNowTime(T::NIGHT);
                    break;
            }
            g->SetNowTurn(1);
        }
    }
    // The counters run after the clock has moved, so they work with the new turn's day and time.
    AddTurnEventData();
    m_step = STEP::INIT;
}

// Advances the counters behind the timed events, once per turn through SetUpNextTurn. The repeated
// set-up after INIT_WAIT does not come through here, so it does not age them.
void ElMainProc::AddTurnEventData() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    g->AddKakogawaCount();
    g->AddTaihuuSyokaiCount();
    ElTaihuuUtil::AddTaihuuParamNum();
    ElKajiUtil::AddKajiComeNum();
    g->AddMotherDeathCallCount();
    g->AddKakogawaZatudanCount();
    g->AddAmanoZatudanCount();
    g->AddKakogawaRidatuCount();
    g->AddShikanoDeathCount();
    g->AddBatteryDownCount(1);
    g->AddBatteryZeroTurnCount();
    g->AddQwakeTurnCount();
    if (ItemData* items = Util::GetItemData()) items->ConsuItemRotCheck();
    g->AddShikanoDeathedCount();
    g->AddShikanoItaiVoiceCount();
    // Comes last, once the turn's counters and the item check are done.
    g->UpdateActionKakuritu();
}

// ---- arrows

void ElMainProc::ArrowBtnOff() {
    Cabin().ArrowBtnOff();
}

// Remembers which of arrow types 1 to 5 were on, then turns them off. Index 0 holds type 1 and
// index 4 holds type 5, the layout PullStackArrowBtnEnable relies on.
void ElMainProc::StackArrowBtnEnableFalse() {
    m_stackArrowBtnEnable.clear();
    for (int32_t i = 1; i <= 5; ++i)
        m_stackArrowBtnEnable.push_back(Cabin().GetArrowEnable(static_cast<A>(i)));
    Cabin().ArrowBtnOff();
    m_isArrowBtnStack = true;
}

void ElMainProc::PullStackArrowBtnEnable() {
    // Without a complete saved set the arrows are left untouched.
    if (m_stackArrowBtnEnable.size() != 5) return;
    for (size_t i = 0; i < 5; ++i) {
        Cabin().SetArrowEnable(static_cast<A>(static_cast<int32_t>(i) + 1),
                               m_stackArrowBtnEnable[i]);
    }
    m_stackArrowBtnEnable.clear();
    m_isArrowBtnStack = false;
}

// ---- overlays, mask, phone

void ElMainProc::ShowOverlay(Ref<Object>& slot, const char* resource, bool show) {
    if (!show) {
        if (Object* o = slot.Get()) o->Destroy();
        slot = {};
        return;
    }
    if (slot) return;
    const std::string res(resource);
    // Names the object after the last path part: "prefab/elevator/KajiCanvas" gives "KajiCanvas".
    // Without a slash, npos + 1 wraps to 0 and the whole string is used.
    const std::string name = res.substr(res.find_last_of('/') + 1);
    // A missing layout is reported by the world, naming it.
    Object* o = Util::CreateWidgetObject(res, name, false);
    slot = o != nullptr ? o->GetRef() : Ref<Object>{};
}

// Switches the fire effect. With isSoon it appears or goes at once; otherwise the cabin's fade
// callback does the work.
void ElMainProc::KajiEff(bool enable, bool isSoon) {
    if (enable) {
        const bool had = static_cast<bool>(m_KajiEff);
        ShowOverlay(m_KajiEff, KAJI_EFF_RESOURCE, true);
        // An effect already on screen is not faded in again by a repeated request, unless isSoon
        // asks for it to be set at once.
        if (!had || isSoon) {
            if (Object* o = m_KajiEff.Get(); o && Cabin().KajiEffFade)
                Cabin().KajiEffFade(*o, true, isSoon);
        }
        return;
    }
    Object* o = m_KajiEff.Get();
    if (o == nullptr) return;
    if (isSoon) {
        o->Destroy();
        m_KajiEff = {};
        return;
    }
    if (Cabin().KajiEffFade) {
        // The object must stay alive to play its fade-out, so it is neither destroyed nor taken
        // out of the slot here.
        Cabin().KajiEffFade(*o, false, false);
    } else {
        // With no callback to fade it, the effect is simply removed.
        o->Destroy();
        m_KajiEff = {};
    }
}

// Clears the room condition and its effects together. If the stored condition stayed, the next
// InitAfterQwake would show them again.
void ElMainProc::InitRoomCondition() {
    if (GameData* g = Util::GetGameData()) g->SetRoomCondition(R::NONE);
    if (Cabin().WaterSurface) Cabin().WaterSurface(false);
    KajiEff(false, true);
    ShowOverlay(m_SamuiCanvas, SAMUI_CANVAS_RESOURCE, false);
    ShowOverlay(m_DustEff, DUST_EFF_RESOURCE, false);
}

// Removes the cover without a fade and does nothing on an empty slot. StepBlackMaskWait treats the
// empty slot as a finished mask and moves on.
void ElMainProc::DestroyBlackMask() {
    if (CommonBlackMask* m = m_blackMask.Get()) m->DestroyObj();
    m_blackMask = {};
}

void ElMainProc::SumahoUiEnable(bool uiFlag, bool openBtnFlag) {
    if (SumahoCanvasProc* s = GetSumahoUi()) {
        s->Enable(uiFlag);
        // Follows uiFlag, not openBtnFlag: whether the button reacts goes with the phone UI, while
        // openBtnFlag is applied separately.
        s->InteractableOpenBtn(uiFlag);
        s->EnableSumahoOpenBtn(openBtnFlag);
    }
}

// True when the scene is in IDLE with no action running or queued; without a manager the step
// alone decides. The movement tutorial also runs inside IDLE, so this can be true while it is on.
bool ElMainProc::IsIdleForRunner() const {
    const ElActionManager* m = m_actionManager.Get();
    // A kind still in the slot starts on the next frame: the game is not waiting yet.
    return m_step == STEP::IDLE && (m == nullptr || (m->m_step == MS::NONE && !m->IsExistAction()));
}
