/*
 * Leads a new game from the end of the scene change to the loader of the player's room, one STEP
 * at a time in Update. For a window, one step creates it through Open and the next waits for
 * IsGoneOrDone, then clears it with Destroy. m_nWaitCnt is shared by the pause before the fiction
 * notice and the time the notice stays up, so it must hold the right start value on entering
 * either. The level picked in the first window is read back from GameData at the end, when
 * FixLevelRules applies it.
 */
#include "scenes/GameStartSettingProc.h"

#include <string>

#include "data/GameData.h"
#include "data/PeopleData.h"
#include "data/SettingData.h"
#include "data/SkillGameData.h"
#include "definitions/WordStrings.h"
#include "novel/NovelSettingCanvas.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "scenes/CommonSceneLoader.h"
#include "scenes/GameLevelSetting.h"
#include "settings/CameraSettingCanvas.h"
#include "settings/DisplayBrightnessSettingProc.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

// NORMAL and any value outside the enum take the default of 5, between EASY's 6 and the 4 of HARD
// and SURVIVAL.
int32_t GameStartSettingProc::GetMyItemMax(ParamDef::GAME_LEVEL level) {
    using L = ParamDef::GAME_LEVEL;
    switch (level) {
        case L::EASY:
            return 6;
        case L::HARD:
        case L::SURVIVAL:
            return 4;
        default:
            return 5;
    }
}

void GameStartSettingProc::Awake() {
    Object& o = GetObject();
    m_titlegroup = o.RequireChildComponent<CommonWindowScaleDisp>("TitleGroup");
    m_fictiongroup = o.RequireChildComponent<CommonWindowScaleDisp>("FictionGroup");
    m_step = STEP::SCENE_LODER_WAIT;
    m_nWaitCnt = 0;
}

template <class T>
void GameStartSettingProc::Open(Ref<T>& slot, const char* resource, const char* name,
                                bool relabel) {
    // Cleared first, so that on either early return below the slot is empty and the waiting step
    // moves on instead of watching an earlier window.
    slot.Reset();
    Object* o = Util::CreateWidgetObject(resource, name, true);
    if (o == nullptr) return;  // reported by the factory
    T* t = o->GetComponent<T>();
    if (t == nullptr) {
        o->GetWorld().ReportError(std::string(resource) + ".json: has no " +
                                  std::string(T::kTypeName) + " component");
        // Without its component the window could not report that it is done, so the object is
        // removed rather than left on screen.
        o->Destroy();
        return;
    }
    if (relabel) {
        // Checked at compile time: for a T without CloseBtnTextChange, such as GameLevelSetting, a
        // plain call would not compile even though relabel is false.
        if constexpr (requires { t->CloseBtnTextChange(std::string()); })
            t->CloseBtnTextChange(WordStrings::GetNextText());
    }
    slot = t->template GetRefAs<T>();
}

template <class T>
bool GameStartSettingProc::IsGoneOrDone(const Ref<T>& r) {
    const T* t = r.Get();
    return t == nullptr || t->IsDone();
}

template <class T>
void GameStartSettingProc::Destroy(Ref<T>& r) {
    if (T* t = r.Get()) t->DestroyObj();
    r.Reset();
}

// Has to run after the difficulty window is closed and before the room loads. With no GameData the
// level counts as NORMAL, which leaves the skills and sets the limit to 5; SURVIVAL clears the
// skills and sets 4.
void GameStartSettingProc::FixLevelRules() {
    const GameData* g = Util::GetGameData();
    const ParamDef::GAME_LEVEL level = g ? g->GetGameLevel() : ParamDef::GAME_LEVEL::NORMAL;
    // A carried-over start gave skills; a SURVIVAL run starts without any.
    if (level == ParamDef::GAME_LEVEL::SURVIVAL) {
        if (SkillGameData* s = Util::GetSkillData()) s->BySkillZero();
    }
    if (PeopleData* p = Util::GetPeopleData()) p->MY_ITEM_MAX = GetMyItemMax(level);
}

void GameStartSettingProc::Update() {
    switch (m_step) {
        case STEP::SCENE_LODER_WAIT:
            if (Util::IsSceneChangeEnd()) m_step = STEP::GAME_LEVEL_DISP;
            break;
        case STEP::GAME_LEVEL_DISP:
            // A new run's record starts at EASY; the window offers NORMAL first.
            if (GameData* g = Util::GetGameData()) g->SetGameLavel(ParamDef::GAME_LEVEL::NORMAL);
            Open(m_gamelevel, GameLevelSetting::RESOURCE, GameLevelSetting::OBJECT_NAME, false);
            m_step = STEP::GAME_LEVEL_WAIT;
            break;
        case STEP::GAME_LEVEL_WAIT: {
            if (!IsGoneOrDone(m_gamelevel)) break;
            Destroy(m_gamelevel);
            const SettingData* s = Util::GetSettingData();
            if (s != nullptr && s->IsSyokaiSettingEnd()) {
                // The walk-through is over for good: the notice starts on the next frame.
                m_nWaitCnt = WAIT_FRAME;
                m_step = STEP::WAIT;
            } else {
                m_step = STEP::TITLE_DISP;
            }
            break;
        }
        case STEP::TITLE_DISP:
            m_titlegroup->SetDispStart(true);
            m_step = STEP::TITLE_WAIT;
            break;
        // Lasts one update and does not wait for the heading's opening to finish.
        case STEP::TITLE_WAIT:
            Open(m_BrightSetting, DisplayBrightnessSettingProc::RESOURCE,
                 DisplayBrightnessSettingProc::OBJECT_NAME, true);
            m_step = STEP::BRIGHT_WAIT;
            break;
        case STEP::BRIGHT_WAIT:
            if (!IsGoneOrDone(m_BrightSetting)) break;
            Destroy(m_BrightSetting);
            m_step = STEP::CAMERA_SETTING_DISP;
            break;
        case STEP::CAMERA_SETTING_DISP:
            Open(m_cameraSetting, CameraSettingCanvas::RESOURCE, CameraSettingCanvas::OBJECT_NAME,
                 true);
            m_step = STEP::CAMERA_SETTING_WAIT;
            break;
        case STEP::CAMERA_SETTING_WAIT:
            if (!IsGoneOrDone(m_cameraSetting)) break;
            Destroy(m_cameraSetting);
            m_step = STEP::NOVEL_SETTING_DISP;
            break;
        case STEP::NOVEL_SETTING_DISP:
            Open(m_novelSetting, NovelSettingCanvas::RESOURCE, NovelSettingCanvas::OBJECT_NAME,
                 true);
            m_step = STEP::NOVEL_SETTING_WAIT;
            break;
        case STEP::NOVEL_SETTING_WAIT:
            if (!IsGoneOrDone(m_novelSetting)) break;
            Destroy(m_novelSetting);
            m_titlegroup->SetDispEnd();
            m_step = STEP::HIDE_TITLE_TEXT;
            break;
        case STEP::HIDE_TITLE_TEXT:
            if (!m_titlegroup->IsFinish()) break;
            m_nWaitCnt = 0;
            m_step = STEP::WAIT;
            break;
        case STEP::WAIT:
            // Entered with 0, the count holds for 120 updates and goes on at the 121st. Entered
            // with WAIT_FRAME after a skipped walk-through, the first update makes it 121 and
            // passes at once.
            if (++m_nWaitCnt <= WAIT_FRAME) break;
            m_nWaitCnt = 0;
            m_fictiongroup->SpeedDown(FICTION_SPEED_DOWN);
            m_fictiongroup->SetDispStart(false);
            m_step = STEP::DISP_FICTION_TXT;
            break;
        case STEP::DISP_FICTION_TXT:
            if (!m_fictiongroup->IsFinish()) break;
            // Reached once the notice is fully open, so the opening does not eat into its time:
            // 240 updates hold and the 241st starts the closing.
            if (++m_nWaitCnt <= FICTION_SHOW_FRAME) break;
            m_nWaitCnt = 0;
            m_fictiongroup->SetDispEnd();
            m_step = STEP::FICTION_END_WAIT;
            break;
        case STEP::FICTION_END_WAIT:
            if (!m_fictiongroup->IsFinish()) break;
            FixLevelRules();
            Util::CreateSceneLoader(CommonSceneLoader::SCENE::MY_ROOM, true);
            m_step = STEP::SCENE_CHANGE_WAIT;
            break;
        // Stays here while the loader works; another pass through the step above would create a
        // second loader.
        case STEP::SCENE_CHANGE_WAIT:
            break;
    }
}
