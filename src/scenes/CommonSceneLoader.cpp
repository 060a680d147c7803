#include "scenes/CommonSceneLoader.h"

#include "data/GameData.h"
#include "platform/engine/Diagnostics.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonBlackMask.h"

namespace {
using SCENE = CommonSceneLoader::SCENE;

bool IsKnownScene(SCENE scene) {
    const int32_t i = static_cast<int32_t>(scene);
    return i >= static_cast<int32_t>(SCENE::TITLE) && i <= static_cast<int32_t>(SCENE::END_RESULT);
}

// The elevator takes long enough to build on the first entry of a run (from the office before
// the quake) and when a run saved in it is continued from the title that the player is told it
// is loading; every other change is quick.
bool IsLoadingCanvasChange(SCENE nextScene, const std::string& currentScene, const GameData* g) {
    if (nextScene != SCENE::ELEVATOR) return false;
    if (currentScene == CommonSceneLoader::GetSceneName(SCENE::TITLE)) return true;
    return currentScene == CommonSceneLoader::GetSceneName(SCENE::OFFICE) && g != nullptr &&
           g->GetPlayStatus() == GameData::PLAY_STATUS::BEFORE_QWAKE;
}
}  // namespace

std::string CommonSceneLoader::GetSceneName(SCENE scene) {
    switch (scene) {
        case SCENE::GAME_START:
            return "gamestart";
        case SCENE::MY_ROOM:
            return "player_input";
        case SCENE::OFFICE:
            return "office";
        case SCENE::ELEVATOR:
            return "ZN_Novel";
        case SCENE::ENDING:
            return "ending_novel";
        case SCENE::END_ROLL:
            return "end_roll";
        case SCENE::END_RESULT:
            return "Result";
        default:
            return "title";
    }
}

void CommonSceneLoader::Awake() {
    Object& o = GetObject();
    m_blackMask = o.RequireChildComponent<CommonBlackMask>("BlackMask");
    m_LoadingCanvas = o.RequireChild("LoadingCanvas");
    m_LoadingCanvas->SetActive(false);
    m_isDispLoadingCanvas = false;
    m_isSceneMissing = false;
    m_step = STEP::NONE;
}

void CommonSceneLoader::SetUp(SCENE nextScene, bool isBgmFade) {
    World& w = GetWorld();
    w.DontDestroyOnLoad(&GetObject());
    m_nextScene = nextScene;
    m_blackMask->SetUp(FADE_TIME, WAIT_TIME);
    m_blackMask->DispStart();
    m_step = STEP::DISP_START;
    if (isBgmFade) {
        if (SoundManager* s = SoundManager::Get()) s->FadeOutBGM(BGM_FADE_FRAME);
    }
    m_isDispLoadingCanvas = IsLoadingCanvasChange(nextScene, w.GetSceneName(), Util::GetGameData());
}

void CommonSceneLoader::SetUpDelete() {
    if (m_LoadingCanvas) m_LoadingCanvas->SetActive(false);
    m_isDispLoadingCanvas = false;
    // The mask does not restart a fade-out that is running or over.
    m_blackMask->HideStart();
    m_step = STEP::HIDE_START;
}

void CommonSceneLoader::SceneChange() {
    // A stage number from nowhere loads the title, and the title is what gets recorded, so a
    // save never holds a stage that does not exist.
    const SCENE recorded = IsKnownScene(m_nextScene) ? m_nextScene : SCENE::TITLE;
    if (GameData* g = Util::GetGameData()) g->SaveNowScene(recorded);
    const std::string name = GetSceneName(recorded);
    if (!GetWorld().LoadScene(name)) {
        m_isSceneMissing = true;
        Diagnostics::Print("CommonSceneLoader: the scene \"" + name +
                           "\" is not in this build; the screen stays black (the run record holds "
                           "the stage)");
    }
}

void CommonSceneLoader::Update() {
    switch (m_step) {
        case STEP::DISP_START:
            if (m_blackMask->IsDipsFinish()) m_step = STEP::SCENE_CHANGE;
            break;
        case STEP::SCENE_CHANGE:
            // A missing scene leaves the loader here, black and busy: whatever waits behind it
            // keeps waiting, and the screen does not pretend to load.
            if (m_isSceneMissing) break;
            SceneChange();
            if (m_isSceneMissing) break;
            if (m_isDispLoadingCanvas) m_LoadingCanvas->SetActive(true);
            m_step = STEP::IDLE;
            break;
        case STEP::HIDE_START:
            if (m_blackMask->IsHideFinish()) m_step = STEP::DONE;
            break;
        default:
            break;
    }
}
