/*
 * Registers the components of the others menu and the settings windows, tells the debug records
 * how to find them, and creates the others menu on its own. RegisterSettingsComponents is the
 * entry point and finishes with RegisterRecords, which hands over lookup functions rather than
 * pointers. The lookups search below the game's main object when they are called, so they follow
 * windows that open and close.
 */
#include "settings/SettingsBoot.h"

#include <functional>

#include "platform/debug/DebugCalls.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "settings/CameraSetting.h"
#include "settings/CameraSettingCanvas.h"
#include "settings/DisplayBrightnessSettingProc.h"
#include "settings/SettingCanvasProc.h"
#include "settings/SettingSliderView.h"
#include "settings/SettingVolumeProc.h"
#include "settings/SonotaBtnProc.h"
#include "util/Util.h"

namespace {
// Visits o before its children, in child order, so the first match a callback keeps is the
// earliest in the tree. The children are walked by index, so f must not add or remove any.
void ForEachUnder(Object& o, const std::function<void(Object&)>& f) {
    f(o);
    for (size_t i = 0; i < o.GetChildCount(); ++i) ForEachUnder(*o.GetChild(i), f);
}

// The others menu the player sees now (the phone's or one made on its own), else the first.
SonotaBtnProc* FindSonota() {
    Object* top = Util::GetGameMainObj();
    if (top == nullptr) return nullptr;
    SonotaBtnProc* first = nullptr;
    SonotaBtnProc* shown = nullptr;
    ForEachUnder(*top, [&](Object& o) {
        SonotaBtnProc* s = o.GetComponent<SonotaBtnProc>();
        if (s == nullptr) return;
        if (first == nullptr) first = s;
        // A panel that is switched on but sits under a hidden parent does not count as shown.
        if (shown == nullptr && s->m_GroupObj != nullptr && s->m_GroupObj->IsActiveInHierarchy())
            shown = s;
    });
    return shown != nullptr ? shown : first;
}

template <class T>
T* FindWindow(const char* name) {
    // No main object, no child of that name, or a child without the component all give null.
    Object* top = Util::GetGameMainObj();
    Object* o = top != nullptr ? top->FindChild(name) : nullptr;
    return o != nullptr ? o->GetComponent<T>() : nullptr;
}

void RegisterRecords() {
    DebugRecords::RegisterVisitable<SonotaBtnProc>("SonotaBtnProc", [] { return FindSonota(); });
    DebugRecords::RegisterVisitable<SettingCanvasProc>("SettingCanvasProc", [] {
        return FindWindow<SettingCanvasProc>(SettingCanvasProc::OBJECT_NAME);
    });
    DebugRecords::RegisterVisitable<SettingVolumeProc>("SettingVolumeProc", [] {
        return FindWindow<SettingVolumeProc>(SettingVolumeProc::OBJECT_NAME);
    });
    DebugRecords::RegisterVisitable<DisplayBrightnessSettingProc>(
        "DisplayBrightnessSettingProc", [] {
            return FindWindow<DisplayBrightnessSettingProc>(
                DisplayBrightnessSettingProc::OBJECT_NAME);
        });
    DebugRecords::RegisterVisitable<CameraSettingCanvas>("CameraSettingCanvas", [] {
        return FindWindow<CameraSettingCanvas>(CameraSettingCanvas::OBJECT_NAME);
    });
}
}  // namespace

// Awake leaves the panel hidden, so ActiveSet is called here to start the fade in. The caller gets
// a menu that is not idle yet: its buttons act only after the ten frames of the fade. A layout
// without the component is reported and its object destroyed, so no unusable menu stays behind.
SonotaBtnProc* Util::CreateSystemMenu() {
    Object* o = CreateWidgetObject(SonotaBtnProc::RESOURCE, SonotaBtnProc::OBJECT_NAME, false);
    if (o == nullptr) return nullptr;
    SonotaBtnProc* s = o->GetComponent<SonotaBtnProc>();
    if (s == nullptr) {
        o->GetWorld().ReportError(std::string(SonotaBtnProc::RESOURCE) +
                                  ".json: has no SonotaBtnProc component");
        o->Destroy();
        return nullptr;
    }
    s->ActiveSet();
    return s;
}

void RegisterSettingsComponents() {
    ComponentRegistry::Register<SonotaBtnProc>();
    ComponentRegistry::Register<SettingCanvasProc>();
    ComponentRegistry::Register<SettingVolumeProc>();
    ComponentRegistry::Register<DisplayBrightnessSettingProc>();
    ComponentRegistry::Register<CameraSettingCanvas>();
    ComponentRegistry::Register<CameraSetting>();
    ComponentRegistry::Register<SettingSliderView>();
    RegisterRecords();
}
