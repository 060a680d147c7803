#pragma once
// The settings window: four buttons, each opening one sub-window (display brightness, sound
// volumes, novel skipping, camera control) above it with the window darkened behind. One
// sub-window at a time; the window's own buttons act only while none is open.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class CameraSettingCanvas;
class CommonWindowScaleDisp;
class DisplayBrightnessSettingProc;
class NovelSettingCanvas;
class Object;
class SettingVolumeProc;

class SettingCanvasProc : public Component {
    SHINDO7_COMPONENT(SettingCanvasProc)
  public:
    enum class STEP : int32_t {
        DISP_START = 0,
        IDLE = 1,
        BRIGHTNESS_WAIT = 2,
        VOLUME_WAIT = 3,
        NOVEL_SETTING_WAIT = 4,
        CAMERA_SETTING_WAIT = 5,
        DISP_END = 6,
        DONE = 7,
    };
    static constexpr const char* RESOURCE = "prefab/setting/SettingCanvas";
    static constexpr const char* OBJECT_NAME = "SettingCanvas";

    Object* m_topBlackMask = nullptr;
    CommonWindowScaleDisp* m_backGround = nullptr;
    Ref<DisplayBrightnessSettingProc> m_brightnessSetting;
    Ref<SettingVolumeProc> m_VolumeSetting;
    Ref<NovelSettingCanvas> m_novelSetting;
    Ref<CameraSettingCanvas> m_cameraSetting;
    STEP m_step = STEP::DISP_START;

    // Creates the window under the scene's top object; nullptr when its resource is broken.
    static SettingCanvasProc* Create();

    void OnTouchBrightnessBtn();
    void OnTouchVolumeBtn();
    void OnTouchNovelBtn();
    void OnTouchCameraBtn();
    void OnTouchCloseBtn();
    bool IsDone() const { return m_step == STEP::DONE; }
    void DestroyObj();

    template <class V>
    void VisitFields(V& v) {
        v("m_step", m_step);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    // The sub-window's object, made under the scene's top object, or nullptr.
    Object* OpenSubWindow(const char* resource, const char* name, STEP waitStep);
    template <class T>
    void Open(Ref<T>& slot, const char* resource, const char* name, STEP waitStep);
    void CloseSubWindow();
};

SHINDO7_ENUM_NAMES(SettingCanvasProc::STEP, "DISP_START", "IDLE", "BRIGHTNESS_WAIT", "VOLUME_WAIT",
                   "NOVEL_SETTING_WAIT", "CAMERA_SETTING_WAIT", "DISP_END", "DONE");
