/*
 * Plays the player's room as a chain of steps: Update looks at m_step once a frame, leaves it
 * alone while a novel, title, fade, window or pop-up is still running, and otherwise starts the
 * next thing and moves m_step on. Windows and titles are held as Refs, and an empty one counts as
 * finished, so a piece that could not be made is passed over. Quiz answers change the player's
 * maxima while still being previewed, and m_kariAddParamMaxList holds those changes until they are
 * confirmed or undone. A marker in EtcSaveData decides where a continued game enters the chain.
 */
#include "scenes/MyRoomMainProc.h"

#include <array>
#include <string>

#include "data/EtcSaveData.h"
#include "data/GameData.h"
#include "data/ParamInputData.h"
#include "data/PeopleData.h"
#include "data/SaveManager.h"
#include "data/SettingData.h"
#include "definitions/WordStrings.h"
#include "novel/NovelDef.h"
#include "novel/ZnNovelMain.h"
#include "phone/CommonPlayerParamOnlyDispProc.h"
#include "phone/PlayerParamDisp.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/MyRoomInputNameProc.h"
#include "scenes/MyRoomInputParamProc.h"
#include "util/Util.h"
#include "widgets/CommonAddParamNums.h"
#include "widgets/CommonBlackLargeTitleCanvas.h"
#include "widgets/CommonImgAlphaDisp.h"
#include "widgets/CommonPopUpWindow.h"

namespace {
using PP = ParamDef::PLAYER_PARAM;
using SAVE = EtcSaveData::PLAYER_INPUT_SAVE;
// Pauses in frames for NextStepWait; the last, after the room has faded out, is twice as long as
// the others.
constexpr int32_t kWaitAfterName = 30;
constexpr int32_t kWaitAfterParamDisp = 30;
constexpr int32_t kWaitAfterQuiz = 30;
constexpr int32_t kWaitAfterBgHide = 60;

template <class T>
Ref<T> RefOn(Object& root, const char* path) {
    return root.RequireChildComponent<T>(path)->template GetRefAs<T>();
}
}  // namespace

// Callers run this after changing the maxima, since the current values are set separately and have
// to follow, upwards or downwards.
void MyRoomMainProc::SetParamsToMax() {
    GameData* g = Util::GetGameData();
    if (g == nullptr) return;
    for (PP k : {PP::LIFE, PP::HUNGER, PP::WATER, PP::ENERGY, PP::SPIRIT, PP::CLEAN}) {
        g->SetPlayerParam(k, g->GetPlayerMaxParam(k));
    }
}

void MyRoomMainProc::Awake() {
    Object& o = GetObject();
    // Kept as a plain pointer, because RoomBg is used until the last fade; the name window and the
    // quiz are destroyed on the way and so are held by Ref.
    m_bgAlpha = o.RequireChildComponent<CommonImgAlphaDisp>("RoomBg");
    m_inputNameCanvasObj = o.RequireChild("InputCanvas")->GetRef();
    m_inputNameProc = RefOn<MyRoomInputNameProc>(o, "InputCanvas/InputNameWindow");
    m_inputParamProc = RefOn<MyRoomInputParamProc>(o, "InputCanvas/InputParamWindow");
    m_kariAddParamMaxList.clear();
    // Arms the step machine: at NONE, Update falls to its default case and does nothing.
    m_step = STEP::SCENE_LOADER_WAIT;
}

// A missing novel player is reported but does not stop the room: StartOpeningNovel and StartHanyou
// then do nothing, IsNovelBusy answers false, and the waiting steps pass on the next frame.
void MyRoomMainProc::Start() {
    if (ZnNovelMain* n = ZnNovelMain::Get()) {
        m_znNovel = n->GetRefAs<ZnNovelMain>();
    } else {
        GetWorld().ReportError(
            "player_input: no novel player (prefab/ZnNovelObj); the room's scenes are left out");
    }
}

// Parks the machine in WAIT with the target in m_nextStep; a second call before the wait is over
// replaces both.
void MyRoomMainProc::NextStepWait(STEP next, int32_t frames) {
    m_waitCounter = std::make_unique<CommonWaitCounter>(frames);
    m_nextStep = next;
    m_step = STEP::WAIT;
}

void MyRoomMainProc::OpenLargeTitle(const std::string& text) {
    // Dropped first, so that a title that cannot be made leaves an empty Ref and the waiting step
    // goes on instead of looking at the previous title.
    m_blackLargeTitle.Reset();
    if (CommonBlackLargeTitleCanvas* t =
            Util::CreateBlackLargeTitle(text, NENGOU_SHOW_FRAME, false)) {
        m_blackLargeTitle = t->GetRefAs<CommonBlackLargeTitleCanvas>();
    }
}

bool MyRoomMainProc::IsNovelBusy() {
    const ZnNovelMain* n = m_znNovel.Get();
    return n != nullptr && n->IsBusy();
}

// The steps that start a scene test IsNovelBusy on the next Update, so the player has to report
// itself busy by then or the wait would end at once.
void MyRoomMainProc::StartOpeningNovel(int32_t number) {
    if (ZnNovelMain* n = m_znNovel.Get())
        n->StartNovel(NovelDef::GetNovelLavel(NovelDef::NOVEL_TYPE::OPENING, number));
}

// Makes one entry per line, in order, all under the same speaker, and hands them to the novel
// player together; the lines before the quiz use an empty speaker.
void MyRoomMainProc::StartHanyou(const std::vector<std::string>& lines,
                                 const std::string& speaker) {
    ZnNovelMain* n = m_znNovel.Get();
    if (n == nullptr) return;
    std::vector<NovelDef::HANYOU_DATA> data;
    // These lines carry the typed name; they have no markup of their own, so the whole line is
    // shown as written.
    for (const std::string& l : lines)
        data.push_back(NovelDef::CreateHanyouCommentData(speaker, RichText::Escape(l)));
    n->SetUpHanyouText(data);
}

void MyRoomMainProc::RefreshParamDisp() {
    if (CommonPlayerParamOnlyDispProc* d = m_paramOnlyDisp.Get()) d->UpdatePlayerParamDisp();
}

// Takes the previewed answer back by adding the opposite of each recorded change: after +10 and -5
// it adds -10 and +5. This is exact only if AddPlayerAddMaxParam adds without clamping. Confirmed
// answers are no longer in the list and stay untouched.
void MyRoomMainProc::UndoKariParam() {
    GameData* g = Util::GetGameData();
    for (const ADD_PARAM_KARI_DATA& k : m_kariAddParamMaxList) {
        if (g) g->AddPlayerAddMaxParam(k.paramKind, -k.num);
    }
    m_kariAddParamMaxList.clear();
    if (CommonPlayerParamOnlyDispProc* d = m_paramOnlyDisp.Get()) d->DeleteAddParamNum();
}

void MyRoomMainProc::ShowAddParamNum(ParamDef::PLAYER_PARAM kind, int32_t num) {
    CommonPlayerParamOnlyDispProc* d = m_paramOnlyDisp.Get();
    if (d == nullptr) return;
    d->CreateAddParamNum(kind, num);
    // The gauges make the number's object; its value is given here, where the number's class
    // is known (the gauges sit below it).
    const auto& made = d->m_paramDisp->m_addParamPtrList;
    if (made.empty()) return;
    // The last entry is taken for the number made just above, so CreateAddParamNum has to append
    // to this list.
    Object* o = made.back().addParamNum.Get();
    if (CommonAddParamNums* n = o ? o->GetComponent<CommonAddParamNums>() : nullptr) n->SetNum(num);
}

// Swaps one preview for another: the old changes are undone, the selected answer's are shown,
// recorded and added to the maxima, then the current values follow. With +10 and -5 from the first
// button, touching the second adds -10 and +5 before its own numbers go in, so previews do not
// pile up.
void MyRoomMainProc::ApplyKaitouPreview() {
    UndoKariParam();
    MyRoomInputParamProc* q = m_inputParamProc.Get();
    if (q == nullptr) return;
    const ParamInputEntry& row = q->GetParamData();
    const bool first = q->GetBtnSelectingNum() == 0;
    const PP plusKind = first ? row.Plus00Kind : row.Plus01Kind;
    const int32_t plus = first ? row.Plus00Num : row.Plus01Num;
    const PP downKind = first ? row.Down00Kind : row.Down01Kind;
    const int32_t down = first ? row.Down00Num : row.Down01Num;
    // A negative number means no change on that side; 0 is shown and applied as a change of 0.
    if (plus >= 0) {
        ShowAddParamNum(plusKind, plus);
        m_kariAddParamMaxList.push_back({plusKind, plus});
    }
    if (down >= 0) {
        // The row holds the loss as a positive number; the sign is turned here, 5 into -5, so the
        // loop below and UndoKariParam can treat gains and losses alike.
        ShowAddParamNum(downKind, -down);
        m_kariAddParamMaxList.push_back({downKind, -down});
    }
    if (GameData* g = Util::GetGameData()) {
        for (const ADD_PARAM_KARI_DATA& k : m_kariAddParamMaxList)
            g->AddPlayerAddMaxParam(k.paramKind, k.num);
    }
    // Has to follow the change of the maxima and come before the redraw, or the gauges would show
    // the old values.
    SetParamsToMax();
    RefreshParamDisp();
}

void MyRoomMainProc::Update() {
    switch (m_step) {
        case STEP::SCENE_LOADER_WAIT: {
            if (!Util::IsSceneChangeEnd()) break;
            EtcSaveData* etc = Util::GetEtcSaveData();
            const SAVE marker = etc ? etc->GetPlayerInputSave() : SAVE::NONE;
            // No novel has been started on this path, so NOVEL_OPENING_02 passes straight to its
            // save and the fade-out; the NOVEL_311_END branch skips the first scene in the same
            // way.
            if (marker == SAVE::PLAYER_INPUT_END) {
                m_step = STEP::NOVEL_OPENING_02;
            } else if (marker == SAVE::NOVEL_311_END) {
                m_step = STEP::NOVEL_OPENING_00;
            } else {
                // From now on a new game skips the settings walk-through.
                if (SettingData* s = Util::GetSettingData()) s->SetSyokaiSettingEndFlag(true);
                SaveManager::FullSave();
                OpenLargeTitle(WordStrings::GetOpeningTitle00());
                m_step = STEP::NENGOU_LARGE_TITLE_00;
            }
            break;
        }
        case STEP::WAIT:
            // A missing counter counts as run out, so WAIT cannot hang on it.
            if (m_waitCounter && !m_waitCounter->IsFinish()) break;
            m_waitCounter.reset();
            m_step = m_nextStep;
            break;
        case STEP::NENGOU_LARGE_TITLE_00: {
            CommonBlackLargeTitleCanvas* t = m_blackLargeTitle.Get();
            if (t != nullptr && !t->IsDone()) break;
            if (t) t->DestroyObj();
            m_blackLargeTitle.Reset();
            StartOpeningNovel(0);
            m_step = STEP::NOVEL_OPENING_00;
            break;
        }
        case STEP::NOVEL_OPENING_00:
            if (IsNovelBusy()) break;
            if (EtcSaveData* etc = Util::GetEtcSaveData())
                etc->SetPlayerInputSave(SAVE::NOVEL_311_END);
            SaveManager::FullSave();
            OpenLargeTitle(WordStrings::GetOpeningTitle01());
            m_step = STEP::NENGOU_LARGE_TITLE_01;
            break;
        case STEP::NENGOU_LARGE_TITLE_01: {
            CommonBlackLargeTitleCanvas* t = m_blackLargeTitle.Get();
            if (t != nullptr && !t->IsDone()) break;
            if (t) t->DestroyObj();
            m_blackLargeTitle.Reset();
            m_bgAlpha->SpeedDown(BG_SPEED_DOWN);
            m_bgAlpha->SetDispStart();
            m_step = STEP::MY_ROOM_BG_SHOW;
            break;
        }
        case STEP::MY_ROOM_BG_SHOW:
            if (!m_bgAlpha->IsFinish()) break;
            StartOpeningNovel(1);
            m_step = STEP::NOVEL_OPENING_01;
            break;
        case STEP::NOVEL_OPENING_01:
            if (IsNovelBusy()) break;
            if (MyRoomInputNameProc* n = m_inputNameProc.Get()) n->DispStart();
            m_step = STEP::INPUT_NAME;
            break;
        case STEP::INPUT_NAME: {
            MyRoomInputNameProc* n = m_inputNameProc.Get();
            if (n != nullptr && !n->IsDone()) break;
            // Only the name window goes; InputCanvas stays, because the quiz window is under it.
            if (n) n->DestroyGameObj();
            m_inputNameProc.Reset();
            NextStepWait(STEP::NOVEL_01_SETUP, kWaitAfterName);
            break;
        }
        case STEP::NOVEL_01_SETUP: {
            const GameData* g = Util::GetGameData();
            const std::string name = g ? g->GetPlayerName() : std::string();
            std::array<std::string, 2> lines;
            WordStrings::GetMyRoomNovel01Text(name, lines);
            StartHanyou({lines.begin(), lines.end()}, name);
            m_step = STEP::NOVEL_01;
            break;
        }
        case STEP::NOVEL_01:
            if (IsNovelBusy()) break;
            // Filled before the display is made, so that its gauges open full.
            SetParamsToMax();
            if (CommonPlayerParamOnlyDispProc* d = CommonPlayerParamOnlyDispProc::Create()) {
                d->EnableBlackMask(false);
                d->EnableCloseBtn(false);
                d->SetSortLastRender(PARAM_DISP_SORT_ORDER);
                m_paramOnlyDisp = d->GetRefAs<CommonPlayerParamOnlyDispProc>();
            } else {
                GetWorld().ReportError(std::string("player_input: the parameter display (") +
                                       CommonPlayerParamOnlyDispProc::RESOURCE +
                                       ") could not be made");
            }
            NextStepWait(STEP::NOVEL_02_SETUP, kWaitAfterParamDisp);
            break;
        case STEP::NOVEL_02_SETUP: {
            const GameData* g = Util::GetGameData();
            std::array<std::string, 4> lines;
            WordStrings::GetMyRoomNovel02Text(g ? g->GetPlayerName() : std::string(), lines);
            StartHanyou({lines.begin(), lines.end()}, "");
            m_step = STEP::NOVEL_02;
            break;
        }
        case STEP::NOVEL_02:
            if (IsNovelBusy()) break;
            if (MyRoomInputParamProc* q = m_inputParamProc.Get()) q->Init();
            m_step = STEP::PARAM_INPUT_WAIT;
            break;
        case STEP::PARAM_INPUT_WAIT: {
            MyRoomInputParamProc* q = m_inputParamProc.Get();
            // The end of the quiz is asked first, then a confirmed answer, then a touch: if an
            // answer is confirmed and touched in the same frame, it is kept as shown, with no new
            // preview.
            if (q == nullptr || q->IsDone()) {
                NextStepWait(STEP::PARAM_INPUT_CONFIRM_SETUP, kWaitAfterQuiz);
            } else if (q->IsKaitouFinish()) {
                // The confirmed answer keeps its changes; the next question starts from them.
                m_kariAddParamMaxList.clear();
                if (CommonPlayerParamOnlyDispProc* d = m_paramOnlyDisp.Get())
                    d->DeleteAddParamNum();
                q->SetUpNextSitumon();
            } else if (q->IsTouchBtn()) {
                ApplyKaitouPreview();
            }
            break;
        }
        case STEP::PARAM_INPUT_CONFIRM_SETUP: {
            std::array<std::string, 2> texts;
            WordStrings::GetMyRoomInputFinishText(texts);
            CommonPopUpWindow::PopUpData d;
            d.TitleText = texts[0];
            d.SetumeiText = texts[1];
            d.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
            m_popupWindow.Reset();
            if (CommonPopUpWindow* p = Util::CreatePopUpWindow(d)) {
                // Above the parameter display (sort order 12).
                p->SetSortOrder(CommonPopUpWindow::SORT_ORDER_TOP);
                m_popupWindow = p->GetRefAs<CommonPopUpWindow>();
            }
            m_step = STEP::PARAM_INPUT_CONFIRM_WAIT;
            break;
        }
        case STEP::PARAM_INPUT_CONFIRM_WAIT: {
            CommonPopUpWindow* p = m_popupWindow.Get();
            if (p != nullptr && !p->IsDone()) break;
            // Without its pop-up the question cannot be asked; the answers stand.
            const bool yes = p == nullptr || p->GetResult() == CommonPopUpWindow::RESULT::YES;
            if (p) p->DestroyObj();
            m_popupWindow.Reset();
            if (yes) {
                // The quiz window is a child of this canvas and goes with it, so its Ref is
                // dropped too.
                if (Object* c = m_inputNameCanvasObj.Get()) c->Destroy();
                m_inputNameCanvasObj.Reset();
                m_inputParamProc.Reset();
                if (CommonPlayerParamOnlyDispProc* d = m_paramOnlyDisp.Get()) d->DestroyObj();
                m_paramOnlyDisp.Reset();
                StartOpeningNovel(2);
                m_step = STEP::NOVEL_OPENING_02;
            } else {
                // A No discards the gains and losses of every answer, not just the last, and the
                // quiz starts over; the name already typed is kept.
                if (GameData* g = Util::GetGameData()) g->InitPlayerAddMaxParam();
                SetParamsToMax();
                RefreshParamDisp();
                if (MyRoomInputParamProc* q = m_inputParamProc.Get()) q->Init();
                m_step = STEP::PARAM_INPUT_WAIT;
            }
            break;
        }
        case STEP::NOVEL_OPENING_02:
            if (IsNovelBusy()) break;
            if (GameData* g = Util::GetGameData())
                g->SetEventFlag(GameData::EVENT_FLAG::INPUT_NAME, true);
            if (EtcSaveData* etc = Util::GetEtcSaveData())
                etc->SetPlayerInputSave(SAVE::PLAYER_INPUT_END);
            SaveManager::FullSave();
            m_bgAlpha->SpeedDown(BG_SPEED_DOWN);
            m_bgAlpha->SetDispEnd();
            m_step = STEP::MY_ROOM_BG_HIDE;
            break;
        case STEP::MY_ROOM_BG_HIDE:
            if (!m_bgAlpha->IsFinish()) break;
            NextStepWait(STEP::NOVEL_OPENING_03_SETUP, kWaitAfterBgHide);
            break;
        case STEP::NOVEL_OPENING_03_SETUP:
            StartOpeningNovel(3);
            m_step = STEP::NOVEL_OPENING_03;
            break;
        case STEP::NOVEL_OPENING_03:
            if (IsNovelBusy()) break;
            StartOpeningNovel(4);
            m_step = STEP::NOVEL_OPENING_04;
            break;
        case STEP::NOVEL_OPENING_04:
            if (IsNovelBusy()) break;
            m_step = STEP::SCENE_CHANGE_SET;
            break;
        case STEP::SCENE_CHANGE_SET:
            // Drawn after the last save of this scene, so a game continued from PLAYER_INPUT_END
            // draws the groups anew.
            if (PeopleData* p = Util::GetPeopleData()) p->SetUpPeopleItemGourpKind();
            // The room's music goes on into the office.
            Util::CreateSceneLoader(CommonSceneLoader::SCENE::OFFICE, false);
            m_step = STEP::SCENE_CHANGE_WAIT;
            break;
        // SCENE_CHANGE_WAIT ends up here, so nothing more is started while the loader leaves the
        // room.
        default:
            break;
    }
}
