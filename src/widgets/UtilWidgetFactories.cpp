// The factories of the shared widgets, part of Util.
#include "platform/engine/Object.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/CommonBlackLargeTitleCanvas.h"
#include "widgets/CommonBlackMask.h"
#include "widgets/CommonBlackTextWindow.h"
#include "widgets/CommonPopUpWindow.h"
#include "widgets/TouchStateManager.h"
#include "widgets/WhiteFlashDisp.h"

namespace {
// The widget component of a freshly made object; a resource without it is a layout fault.
template <class T>
T* WidgetOf(Object* o, const char* resource) {
    // A null object means it could not be made; it passes through, so callers need only check the
    // widget pointer.
    if (o == nullptr) return nullptr;
    if (T* t = o->GetComponent<T>()) return t;
    o->GetWorld().ReportError(std::string(resource) + ".json: has no " + std::string(T::kTypeName) +
                              " component");
    // The object is removed as well, so a failed creation leaves no half-working widget in the
    // scene.
    o->Destroy();
    return nullptr;
}
}  // namespace

// No SetUp call follows, unlike for the pop-up below: Awake readies the flash and Update runs it.
WhiteFlashDisp* Util::CreateWhiteFlash() {
    return WidgetOf<WhiteFlashDisp>(
        CreateWidgetObject(WhiteFlashDisp::RESOURCE, WhiteFlashDisp::OBJECT_NAME, true),
        WhiteFlashDisp::RESOURCE);
}

CommonPopUpWindow* Util::CreatePopUpWindow(const CommonPopUpWindow::PopUpData& data) {
    auto* w = WidgetOf<CommonPopUpWindow>(
        CreateWidgetObject(CommonPopUpWindow::RESOURCE, CommonPopUpWindow::OBJECT_NAME, true),
        CommonPopUpWindow::RESOURCE);
    // SetUp runs only on a real widget; on failure the caller gets null and must check for it.
    if (w) w->SetUp(data);
    return w;
}

CommonBlackTextWindow* Util::CreateBlackTextWindow(const std::string& text, float x, float y,
                                                   bool isDelete) {
    auto* w = WidgetOf<CommonBlackTextWindow>(
        CreateWidgetObject(CommonBlackTextWindow::RESOURCE, CommonBlackTextWindow::OBJECT_NAME,
                           false),
        CommonBlackTextWindow::RESOURCE);
    if (w) w->SetUp(text, x, y, isDelete);
    return w;
}

CommonBlackMask* Util::CreateBlackMask(int32_t fadeTime, int32_t waitTime) {
    auto* m = WidgetOf<CommonBlackMask>(
        CreateWidgetObject(CommonBlackMask::RESOURCE, CommonBlackMask::OBJECT_NAME, false),
        CommonBlackMask::RESOURCE);
    if (m == nullptr) return nullptr;
    // One negative time replaces both with the default: fade 30 and wait -1 become DEFAULT_TIME
    // each, while 0 is kept as given.
    if (fadeTime < 0 || waitTime < 0) {
        fadeTime = CommonBlackMask::DEFAULT_TIME;
        waitTime = CommonBlackMask::DEFAULT_TIME;
    }
    m->SetUp(fadeTime, waitTime);
    return m;
}

CommonBlackLargeTitleCanvas* Util::CreateBlackLargeTitle(const std::string& text,
                                                         int32_t textShowTime,
                                                         bool isBlackMaskShow) {
    auto* t = WidgetOf<CommonBlackLargeTitleCanvas>(
        CreateWidgetObject(CommonBlackLargeTitleCanvas::RESOURCE,
                           CommonBlackLargeTitleCanvas::OBJECT_NAME, true),
        CommonBlackLargeTitleCanvas::RESOURCE);
    if (t) t->SetUp(text, textShowTime, isBlackMaskShow);
    return t;
}

// Finds the shared manager by tag or makes it on demand, so a plain lookup can create an object;
// null means no world or a resource that could not be used.
TouchStateManager* Util::GetTouchStateManager() {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    if (Object* o = w->FindWithTag(TouchStateManager::TAG)) {
        // A tagged object without the component does not end the search; a new manager is made
        // instead.
        if (auto* t = o->GetComponent<TouchStateManager>()) return t;
    }
    if (Object* o = w->Instantiate(TouchStateManager::RESOURCE)) {
        o->SetName("TouchStateManager");
        return WidgetOf<TouchStateManager>(o, TouchStateManager::RESOURCE);
    }
    return nullptr;
}

void Util::SoundDucking(bool flag) {
    // Without a sound manager the request is dropped, not kept for later.
    if (SoundManager* s = SoundManager::Get()) s->SoundDucking(flag);
}
