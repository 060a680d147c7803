/*
 * Drives the settings window as a state machine in which m_step both blocks touches and names the
 * sub-window being waited for. A button goes through Open and OpenSubWindow, which create the
 * sub-window, darken this one and leave IDLE. Update then polls that sub-window's IsDone each
 * frame, and CloseSubWindow destroys it and returns to IDLE. The sub-windows are held as Refs, so
 * one destroyed elsewhere reads as null and not as a dangling pointer. This window in turn ends at
 * DONE and waits for its owner to call DestroyObj.
 */
#include "settings/SettingCanvasProc.h"

#include <string>

#include "novel/NovelSettingCanvas.h"
#include "phone/PhoneUiUtil.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "settings/CameraSettingCanvas.h"
#include "settings/DisplayBrightnessSettingProc.h"
#include "settings/SettingVolumeProc.h"
#include "util/Util.h"
#include "widgets/CommonWindowScaleDisp.h"

namespace {
// Gives an empty Ref both for a null object and for one without the component, so the caller needs
// a single test.
template <class T>
Ref<T> RefOf(Object* o) {
    T* t = o != nullptr ? o->GetComponent<T>() : nullptr;
    return t != nullptr ? t->template GetRefAs<T>() : Ref<T>();
}

template <class T>
bool IsGoneOrDone(const Ref<T>& r) {
    const T* t = r.Get();
    return t == nullptr || t->IsDone();
}
}  // namespace

SettingCanvasProc* SettingCanvasProc::Create() {
    Object* o = Util::CreateWidgetObject(RESOURCE, OBJECT_NAME, true);
    if (o == nullptr) return nullptr;
    // Only a window that has its component is handed out; otherwise the new object is destroyed so
    // that nothing is left on screen without an owner.
    if (auto* s = o->GetComponent<SettingCanvasProc>()) return s;
    o->GetWorld().ReportError(std::string(RESOURCE) + ".json: has no SettingCanvasProc component");
    o->Destroy();
    return nullptr;
}

void SettingCanvasProc::Awake() {
    Object& o = GetObject();
    m_topBlackMask = o.RequireChild("TopBlackMask");
    m_backGround = o.RequireChildComponent<CommonWindowScaleDisp>("Window");
    using P = SettingCanvasProc;
    PhoneUiUtil::Bind<P>(o, "Window/BrightnessBtn", this, [](P& p) { p.OnTouchBrightnessBtn(); });
    PhoneUiUtil::Bind<P>(o, "Window/VolumeBtn", this, [](P& p) { p.OnTouchVolumeBtn(); });
    PhoneUiUtil::Bind<P>(o, "Window/NovelBtn", this, [](P& p) { p.OnTouchNovelBtn(); });
    PhoneUiUtil::Bind<P>(o, "Window/CameraBtn", this, [](P& p) { p.OnTouchCameraBtn(); });
    PhoneUiUtil::Bind<P>(o, "Window/CloseBtn", this, [](P& p) { p.OnTouchCloseBtn(); });
    m_step = STEP::DISP_START;
    m_topBlackMask->SetActive(false);
}

void SettingCanvasProc::Start() {
    // The window's animator binds its canvas in its own Awake, after this one: it is started
    // once the whole window exists, so it takes no touch while it fades in.
    m_backGround->SetDispStart(true);
}

// Returns nullptr with the step and mask unchanged when this window is not idle or the object
// cannot be created, so the buttons keep working after a failure. On success the step has already
// moved to waitStep.
Object* SettingCanvasProc::OpenSubWindow(const char* resource, const char* name, STEP waitStep) {
    if (m_step != STEP::IDLE) return nullptr;
    PhoneUiUtil::PlaySelect();
    Object* o = Util::CreateWidgetObject(resource, name, true);
    if (o == nullptr) return nullptr;
    // The sub-window covers this one, wherever this one is drawn.
    if (Canvas* mine = GetObject().GetComponent<Canvas>()) {
        if (Canvas* its = o->GetComponent<Canvas>();
            its != nullptr && its->m_sortOrder <= mine->m_sortOrder) {
            // With this window at order 10, a sub-window at 10 or lower is raised to 11, while one
            // at 12 keeps its own order.
            its->m_sortOrder = mine->m_sortOrder + 1;
        }
    }
    m_topBlackMask->SetActive(true);
    m_step = waitStep;
    return o;
}

// The slot must be the one Update checks for waitStep. A mismatched pair would find an empty Ref
// and close the new window on the next update.
template <class T>
void SettingCanvasProc::Open(Ref<T>& slot, const char* resource, const char* name, STEP waitStep) {
    Object* o = OpenSubWindow(resource, name, waitStep);
    if (o == nullptr) return;
    slot = RefOf<T>(o);
    if (!slot) {
        // A layout without its window's component: nothing to wait for.
        o->GetWorld().ReportError(std::string(resource) + ".json: has no " +
                                  std::string(T::kTypeName) + " component");
        // The mask is on and the step is already waiting here. The slot stays empty, so the next
        // Update treats it as gone and CloseSubWindow restores both.
        o->Destroy();
    }
}

void SettingCanvasProc::OnTouchBrightnessBtn() {
    Open(m_brightnessSetting, DisplayBrightnessSettingProc::RESOURCE,
         DisplayBrightnessSettingProc::OBJECT_NAME, STEP::BRIGHTNESS_WAIT);
}

void SettingCanvasProc::OnTouchVolumeBtn() {
    Open(m_VolumeSetting, SettingVolumeProc::RESOURCE, SettingVolumeProc::OBJECT_NAME,
         STEP::VOLUME_WAIT);
}

void SettingCanvasProc::OnTouchNovelBtn() {
    Open(m_novelSetting, NovelSettingCanvas::RESOURCE, NovelSettingCanvas::OBJECT_NAME,
         STEP::NOVEL_SETTING_WAIT);
}

void SettingCanvasProc::OnTouchCameraBtn() {
    Open(m_cameraSetting, CameraSettingCanvas::RESOURCE, CameraSettingCanvas::OBJECT_NAME,
         STEP::CAMERA_SETTING_WAIT);
}

void SettingCanvasProc::OnTouchCloseBtn() {
    if (m_step != STEP::IDLE) return;
    PhoneUiUtil::PlaySelect();
    // Reached only from IDLE, so this window cannot start closing while a sub-window is open.
    m_backGround->SetDispEnd();
    m_step = STEP::DISP_END;
}

// Serves all four sub-windows: the Refs that were not in use are null and are skipped. Each Ref is
// read before it is reset, since it is the only hold on the window to be destroyed. Returning to
// IDLE makes the buttons act again.
void SettingCanvasProc::CloseSubWindow() {
    if (DisplayBrightnessSettingProc* b = m_brightnessSetting.Get()) b->DestroyObj();
    if (SettingVolumeProc* v = m_VolumeSetting.Get()) v->DestryObj();
    if (NovelSettingCanvas* n = m_novelSetting.Get()) n->DestroyObj();
    if (CameraSettingCanvas* c = m_cameraSetting.Get()) c->DestroyObj();
    m_brightnessSetting.Reset();
    m_VolumeSetting.Reset();
    m_novelSetting.Reset();
    m_cameraSetting.Reset();
    m_topBlackMask->SetActive(false);
    m_step = STEP::IDLE;
}

void SettingCanvasProc::DestroyObj() {
    GetObject().Destroy();
}

void SettingCanvasProc::Update() {
    // A sub-window that is gone without finishing (its layout broken, removed from outside)
    // counts as done, so the window never waits for nothing.
    switch (m_step) {
        case STEP::DISP_START:
            if (m_backGround->IsFinish()) m_step = STEP::IDLE;
            break;
        case STEP::BRIGHTNESS_WAIT:
            if (IsGoneOrDone(m_brightnessSetting)) CloseSubWindow();
            break;
        case STEP::VOLUME_WAIT:
            if (IsGoneOrDone(m_VolumeSetting)) CloseSubWindow();
            break;
        case STEP::NOVEL_SETTING_WAIT:
            if (IsGoneOrDone(m_novelSetting)) CloseSubWindow();
            break;
        case STEP::CAMERA_SETTING_WAIT:
            if (IsGoneOrDone(m_cameraSetting)) CloseSubWindow();
            break;
        case STEP::DISP_END:
            if (m_backGround->IsFinish()) m_step = STEP::DONE;
            break;
        case STEP::IDLE:
        case STEP::DONE:
            break;
    }
}
