#pragma once
// The one object every change of scene goes through. It darkens the screen (50 frames and a
// short hold), optionally fades the music out, records the stage in GameData.m_NowScene (what
// "continue" reopens), loads the engine scene and then waits, black, until the new scene's
// driver asks for it to go (Util::IsSceneChangeEnd); it then fades back in and is removed.
// It survives the load it starts; its look is its resource "prefab/common/CommonSceneLoader".
//
// This header stays light: the run record includes it for the stage enumeration.
#include <cstdint>
#include <string>

#include "definitions/ScreenDef.h"
#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"

class CommonBlackMask;
class Object;

class CommonSceneLoader : public Component {
    SHINDO7_COMPONENT(CommonSceneLoader)
  public:
    using SCENE = ScreenDef::SCENE;
    // 2 was a step of its own once; its number is kept so the others keep theirs.
    enum class STEP : int32_t {
        NONE = 0,
        DISP_START = 1,
        SCENE_CHANGE = 3,
        IDLE = 4,
        HIDE_START = 5,
        DONE = 6,
    };
    static constexpr const char* RESOURCE = "prefab/common/CommonSceneLoader";
    static constexpr const char* OBJECT_NAME = "CommonSceneLoader";
    static constexpr const char* TAG = "SceneLoader";
    static constexpr int32_t FADE_TIME = 50;
    static constexpr int32_t WAIT_TIME = 10;
    static constexpr int32_t BGM_FADE_FRAME = 60;

    SCENE m_nextScene = SCENE::TITLE;
    CommonBlackMask* m_blackMask = nullptr;
    Object* m_LoadingCanvas = nullptr;
    bool m_isDispLoadingCanvas = false;
    STEP m_step = STEP::NONE;
    // The engine scene of m_nextScene is not in this build: the loader stays black and busy,
    // so nothing behind it starts, and says so once.
    bool m_isSceneMissing = false;

    // The engine scene loaded for a stage; anything outside 1..7 is the title.
    static std::string GetSceneName(SCENE scene);

    void SetUp(SCENE nextScene, bool isBgmFade);
    bool IsBusy() const { return m_step != STEP::IDLE; }
    bool IsDone() const { return m_step == STEP::DONE; }
    void SetUpDelete();
    void SceneChange();

    template <class V>
    void VisitFields(V& v) {
        v("m_nextScene", m_nextScene);
        v("m_isDispLoadingCanvas", m_isDispLoadingCanvas);
        v("m_step", m_step);
        v("m_isSceneMissing", m_isSceneMissing);
    }

  protected:
    void Awake() override;
    void Update() override;
};

SHINDO7_ENUM_NAMES(CommonSceneLoader::STEP, "NONE", "DISP_START", "UNUSED_2", "SCENE_CHANGE",
                   "IDLE", "HIDE_START", "DONE");
