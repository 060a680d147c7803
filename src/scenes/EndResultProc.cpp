/*
 * Runs the end-of-run screen from one step variable that Update advances and the button handlers
 * read. Timed steps share m_nWaitCounter, so it is set back to zero around each wait. Buttons act
 * only in IDLE; each moves to a waiting step, and the notebook and share steps return to IDLE when
 * they end. Leaving goes through the scene loader and parks in SCENE_CHANGE_WAIT, which has no way
 * out. The scoring and continue rules are static functions that work on the data passed to them,
 * apart from the screen's state.
 */
#include "scenes/EndResultProc.h"

#include <algorithm>

#include "data/ItemData.h"
#include "data/SaveManager.h"
#include "data/ScenarioData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "definitions/WordStrings.h"
#include "notebook/TetyouCanvasProc.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "util/Util.h"
#include "util/WebLinks.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
using P = ParamDef::PLAYER_PARAM;
using F = GameData::EVENT_FLAG;
using GL = ParamDef::GAME_LEVEL;
using RC = ParamDef::ROOM_CONDITION;

// Above the result panel and its buttons.
constexpr int32_t OVERLAY_SORT_ORDER = 30;
constexpr float CONTENUE_TEXT_FONT_SIZE = 23;

// The click handler holds a Ref instead of the raw pointer, so a click that arrives after the
// component is gone finds null and does nothing.
void BindButton(Object& root, const char* path, EndResultProc* self, void (EndResultProc::*fn)()) {
    Button* b = root.RequireChildComponent<Button>(path);
    const Ref<EndResultProc> ref = self->GetRefAs<EndResultProc>();
    b->AddOnClick([ref, fn] {
        if (EndResultProc* p = ref.Get()) (p->*fn)();
    });
}
}  // namespace

// Sums in 64 bits and narrows at the end. For example, hunger 50, water 50, life 60 and cognition
// 60 give 30000 + 60000; no GAME_OVER flag adds 10000, day 10 adds (20 - 10) * 2000 = 20000, and
// NORMAL takes 15000, which makes 105000. The same run on EASY ends at 95000.
int32_t EndResultProc::CalcScore(const GameData& g) {
    const int64_t hunger = g.GetPlayerParam(P::HUNGER);
    const int64_t water = g.GetPlayerParam(P::WATER);
    const int64_t life = g.GetPlayerParam(P::LIFE);
    const int64_t cognition = g.GetPlayerParam(P::COGNITION);
    int64_t score = (hunger + water) * 300 + (life + cognition) * 500;
    score += g.IsEventFlag(F::GAME_OVER) ? -10000 : 10000;
    // The bonus for an early end shrinks by 2000 a day and is zero from day 20 on; the max keeps
    // later days from turning it into a penalty.
    score += std::max<int64_t>(0, (20 - static_cast<int64_t>(g.GetNowDay())) * 2000);
    switch (g.GetGameLevel()) {
        case GL::EASY:
            score -= 25000;
            break;
        case GL::NORMAL:
            score -= 15000;
            break;
        case GL::HARD:
            score -= 10000;
            break;
        case GL::SURVIVAL:
            score += 30000;
            break;
        default:
            break;
    }
    // A continued run scores zero whatever its values, and a negative total is raised to zero.
    // SetUpContenueData sets the flag that is tested here.
    if (score <= 0 || g.IsContinue()) return 0;
    return static_cast<int32_t>(std::min<int64_t>(score, INT32_MAX));
}

// The limits are exclusive and tested from the top down: 95001 is RANK_A, but exactly 95000 falls
// through to RANK_B. A score of zero, as for a continued run, is RANK_F.
EndResultProc::RANK EndResultProc::GetRank(int32_t score) {
    if (score > 100000) return RANK::RANK_S;
    if (score > 95000) return RANK::RANK_A;
    if (score > 90000) return RANK::RANK_B;
    if (score > 85000) return RANK::RANK_C;
    if (score > 80000) return RANK::RANK_D;
    if (score > 70000) return RANK::RANK_E;
    return RANK::RANK_F;
}

bool EndResultProc::IsContenueLevel(GAME_LEVEL level) {
    return level == GL::EASY || level == GL::NORMAL;
}

// Changes the run in place. The order matters where old values are read: the battery event flag
// decides the day before the loop clears it, and the old room condition is read before it is reset
// to NONE. Items and scenario may be null, and their part is then skipped.
void EndResultProc::SetUpContenueData(GameData& g, ItemData* items, ScenarioData* scenario) {
    g.SetPlayerParam(P::LIFE, g.GetPlayerMaxParam(P::LIFE));
    g.SetPlayerParam(P::BATTERY, CONTENUE_BATTERY);
    if (items != nullptr) {
        // An id listed twice is applied twice, so the repeats in CONTENUE_ITEMS are deliberate
        // entries and must not be removed as duplicates.
        for (int32_t id : CONTENUE_ITEMS) items->SetBuyItemNowParamData(id);
    }
    // The phone died and was given a last charge two days before: the run goes back to then.
    if (g.IsEventFlag(F::BATTERY_DOWM_EVENT)) g.SetNowDay(g.GetNowDay() - 2);
    for (F f : {F::GAME_OVER, F::BATTERY_ZERO, F::BATTERY_ZERO_SYOKAI, F::BATTERY_DOWM_EVENT})
        g.SetEventFlag(f, false);
    g.SetBatteryZeroTurnCount(0);
    if (scenario != nullptr) scenario->SetBatteryZeroCommentCount(0);
    g.SetMainBgmKind(g.GetOldBgmKind());
    const RC old = g.GetOldRoomCondition();
    // Only a fire or a flood is put back; with any other old value the current room condition
    // stays as it is.
    if (old == RC::FIRE || old == RC::FLOOD) g.SetRoomCondition(old);
    g.SetOldRoomCondition(RC::NONE);
    g.SetContinueFlag(true);
}

// Finds the screen through its tagged object, and gives null when there is no world, no such
// object or no such component on it.
EndResultProc* EndResultProc::Get() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameObjTop") : nullptr;
    return o ? o->GetComponent<EndResultProc>() : nullptr;
}

void EndResultProc::Awake() {
    Object& o = GetObject();
    m_canvasScale = o.RequireChildComponent<CommonWindowScaleDisp>("ResultCanvas");
    m_TimeTitleText = o.RequireChildComponent<Text>("ResultCanvas/Panel/TimeTitleText");
    m_TimeText = o.RequireChildComponent<Text>("ResultCanvas/Panel/TimeText");
    m_SeimeiText = o.RequireChildComponent<Text>("ResultCanvas/Panel/SeimeiText");
    m_NintidoText = o.RequireChildComponent<Text>("ResultCanvas/Panel/NintidoText");
    m_LevelText = o.RequireChildComponent<Text>("ResultCanvas/Panel/LevelText");
    m_endSetumeiText = o.RequireChild("ResultCanvas/Panel/EndSetumeiText");
    m_alphaBett = o.RequireChildComponent<ResultAlphabettDisp>("ResultCanvas/Panel/AlphabettDisp");
    m_nextBtn = o.RequireChild("NextBtn");
    m_tetyouBtn = o.RequireChild("TetyouBtn");
    m_shareBtn = o.RequireChild("ShareBtn");
    BindButton(o, "NextBtn", this, &EndResultProc::OnTouchNextBtn);
    BindButton(o, "TetyouBtn", this, &EndResultProc::OnTouchTetyouBtn);
    BindButton(o, "ShareBtn", this, &EndResultProc::OnTouchShareBtn);
}

// The save comes after the skills and the clear flag are written, so that it can include them. The
// buttons and the rank start hidden, and Update shows them later; the panel texts are not filled
// until SetUpPanel.
void EndResultProc::Start() {
    m_gameData = Util::GetGameData();
    // Reaching this screen is what a clear is: the skills of this run may be carried into the
    // next one, and the record says so before the screen shows anything.
    SettingData* settings = Util::GetSettingData();
    if (settings != nullptr) {
        if (const SkillGameData* skills = Util::GetSkillData()) {
            for (int32_t id : skills->GetMySkillData()) settings->AddSuperSkill(id);
        }
        settings->SetClearFlag(true);
    }
    SaveManager::FullSave();
    m_step = STEP::SCENE_LOADER_WAIT;
    m_nWaitCounter = 0;
    m_isContenueAnswered = false;
    m_nextBtn->SetActive(false);
    m_tetyouBtn->SetActive(false);
    m_shareBtn->SetActive(false);
    m_alphaBett->GetObject().SetActive(false);
}

// Called once, just before the canvas opens, so the labels are complete when it appears. The rank
// gets its score here too, although its object stays inactive until WAIT_02 ends.
void EndResultProc::SetUpPanel() {
    if (m_gameData == nullptr) return;
    const GameData& g = *m_gameData;
    std::array<std::string, 3> texts;
    WordStrings::GetEndResultTexts(g.m_nNowDay, g.m_nNowTime, g.m_nNowTurn, texts);
    const bool dead = g.IsEventFlag(F::GAME_OVER);
    m_TimeText->SetText(texts[0]);
    // The third text is the heading after a death and the second the one for any other ending; the
    // explanation below it is shown only when the player lived.
    m_TimeTitleText->SetText(dead ? texts[2] : texts[1]);
    m_endSetumeiText->SetActive(!dead);
    m_SeimeiText->SetText(std::to_string(g.GetPlayerParam(P::LIFE)));
    m_NintidoText->SetText(std::to_string(g.GetPlayerParam(P::COGNITION)));
    m_LevelText->SetText(WordStrings::GetLevelText(g.GetGameLevel()));
    m_nScore = CalcScore(g);
    m_alphaBett->SetUp(GetRank(m_nScore), m_nScore);
}

// Only a death on a level that allows it leads to the question; every other ending goes straight
// to the title. If the popup cannot be created the step stays IDLE, so the button can be pressed
// again.
void EndResultProc::OnTouchNextBtn() {
    if (m_step != STEP::IDLE) return;
    const bool dead = m_gameData != nullptr && m_gameData->IsEventFlag(F::GAME_OVER);
    if (dead && IsContenueLevel(m_gameData->GetGameLevel())) {
        CommonPopUpWindow::PopUpData data;
        data.TitleText = WordStrings::GetFukkatuTitleText();
        data.SetumeiText = WordStrings::GetFukkatuSetumeiText(m_gameData->GetGameLevel());
        data.btnType = CommonPopUpWindow::BTN_TYPE::YES_AND_NO;
        CommonPopUpWindow* p = Util::CreatePopUpWindow(data);
        if (p == nullptr) return;
        p->SetSortOrder(OVERLAY_SORT_ORDER);
        // The question explains what a continue gives and costs: five lines that need a smaller
        // type than the window's usual one to stay clear of its buttons.
        p->m_SetumeiText->m_fontSize = CONTENUE_TEXT_FONT_SIZE;
        m_popup = p->GetRefAs<CommonPopUpWindow>();
        m_isContenueAnswered = false;
        m_step = STEP::CONTENUE_POP_UP_WAIT;
        return;
    }
    Util::CreateSceneLoader(CommonSceneLoader::SCENE::TITLE, true);
    m_step = STEP::SCENE_CHANGE_WAIT;
}

void EndResultProc::OnTouchTetyouBtn() {
    if (m_step != STEP::IDLE) return;
    Object* o =
        Util::CreateWidgetObject(TetyouCanvasProc::RESOURCE, TetyouCanvasProc::OBJECT_NAME, false);
    TetyouCanvasProc* t = o != nullptr ? o->GetComponent<TetyouCanvasProc>() : nullptr;
    // A notebook that could not be opened leaves the step at IDLE and the screen usable. An object
    // that lacks the component is reported and destroyed, since no later step would remove it.
    if (t == nullptr) {
        if (o != nullptr) {
            GetWorld().ReportError(std::string(TetyouCanvasProc::RESOURCE) +
                                   ".json: has no TetyouCanvasProc component");
            o->Destroy();
        }
        return;
    }
    // Raises the notebook above this screen but never lowers it: an order of 10 becomes 30, while
    // 50 stays 50.
    if (Canvas* c = o->GetComponent<Canvas>())
        c->m_sortOrder = std::max(c->m_sortOrder, OVERLAY_SORT_ORDER);
    m_tetyouCanvasProc = t->GetRefAs<TetyouCanvasProc>();
    m_step = STEP::TETYOU_WAIT;
}

// The capture is requested now and shared later from WAIT_SCREEN_SHOT. The path is kept in a
// member because the two happen in different frames.
void EndResultProc::OnTouchShareBtn() {
    if (m_step != STEP::IDLE) return;
    m_shotPath = WebLinks::ShotScreenShot();
    m_nWaitCounter = 0;
    m_step = STEP::WAIT_SCREEN_SHOT;
}

// A popup that has vanished counts as a no, so the screen cannot hang on it. The result is read
// before DestroyObj, while the popup is still there to ask.
void EndResultProc::StepContenuePopUp() {
    CommonPopUpWindow* p = m_popup.Get();
    if (p != nullptr && !p->IsDone()) return;
    const bool yes = p != nullptr && p->GetResult() == CommonPopUpWindow::RESULT::YES;
    if (p != nullptr) p->DestroyObj();
    m_popup.Reset();
    // Leave the step before anything else, so nothing can answer the question again.
    m_step = STEP::SCENE_CHANGE_WAIT;
    if (m_isContenueAnswered) return;
    m_isContenueAnswered = true;
    if (yes && m_gameData != nullptr) {
        SetUpContenueData(*m_gameData, Util::GetItemData(), Util::GetScenarioData());
        Util::CreateSceneLoader(CommonSceneLoader::SCENE::ELEVATOR, true);
    } else {
        Util::CreateSceneLoader(CommonSceneLoader::SCENE::TITLE, true);
    }
}

void EndResultProc::Update() {
    switch (m_step) {
        case STEP::SCENE_LOADER_WAIT:
            if (!Util::IsSceneChangeEnd()) break;
            m_nWaitCounter = 0;
            m_step = STEP::WAIT_00;
            break;
        case STEP::WAIT_00:
            // Count increments first and then tests for greater than, so a wait of 60 ends on the
            // 61st update spent in this step.
            if (!Count(WAIT_00_FRAME)) break;
            m_nWaitCounter = 0;
            SetUpPanel();
            m_canvasScale->SetDispStart(true);
            m_step = STEP::CANVAS_WAIT;
            break;
        case STEP::CANVAS_WAIT:
            if (!m_canvasScale->IsFinish()) break;
            m_nWaitCounter = 0;
            m_step = STEP::WAIT_01;
            break;
        // A step of a single update: it passes straight on to the wait before the rank.
        case STEP::WAIT_01:
            m_nWaitCounter = 0;
            m_step = STEP::WAIT_02;
            break;
        case STEP::WAIT_02:
            if (!Count(RANK_DISP_WAIT_FRAME)) break;
            m_nWaitCounter = 0;
            m_alphaBett->GetObject().SetActive(true);
            m_step = STEP::WAIT_03;
            break;
        case STEP::WAIT_03:
            if (!Count(BTN_DISP_WAIT_FRAME)) break;
            m_nextBtn->SetActive(true);
            m_tetyouBtn->SetActive(true);
            m_shareBtn->SetActive(true);
            m_nWaitCounter = 0;
            m_step = STEP::IDLE;
            break;
        case STEP::TETYOU_WAIT: {
            // The Ref gives null if the notebook was destroyed elsewhere, and that is treated like
            // a finished one, so the buttons work again.
            TetyouCanvasProc* t = m_tetyouCanvasProc.Get();
            if (t != nullptr && !t->IsDone()) break;
            if (t != nullptr) t->DestroyObj();
            m_tetyouCanvasProc.Reset();
            m_step = STEP::IDLE;
            break;
        }
        case STEP::WAIT_SCREEN_SHOT:
            if (!Count(SCREEN_SHOT_WAIT_FRAME)) break;
            WebLinks::ShareGameResult(m_shotPath);
            m_nWaitCounter = 0;
            m_step = STEP::IDLE;
            break;
        case STEP::CONTENUE_POP_UP_WAIT:
            StepContenuePopUp();
            break;
        // Nothing is polled here: IDLE is left only by a button handler, and SCENE_CHANGE_WAIT
        // lasts until the loader replaces the scene.
        case STEP::IDLE:
        case STEP::SCENE_CHANGE_WAIT:
            break;
    }
}
