/*
 * Turns finger taps into a chosen 3D arrow. Update pairs the start and end of each touch, TouchAt
 * casts an accepted tap into the cabin, and the arrow it meets writes its type back into
 * m_TouchType. The choice waits there until GetTouchArrowBtnType takes it; a later tap on an arrow
 * overwrites one not yet read.
 */
#include "elevator/Arrow3dManager.h"

#include <cmath>

#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "util/Util.h"
#include "widgets/TouchStateManager.h"

Arrow3dManager* Arrow3dManager::Get() {
    World* w = Util::GetWorld();
    Object* o = w ? w->Find(OBJECT_NAME) : nullptr;
    return o ? o->GetComponent<Arrow3dManager>() : nullptr;
}

void Arrow3dManager::Awake() {
    // The order must follow ARROW_TYPE from 1 up, because the other methods index m_arrowObjs with
    // type - 1: HAND_RAIL is 3, so "HandRail" stands at index 2.
    static constexpr const char* kAreas[] = {"ElevatorPanel", "ElevatorDoor", "HandRail", "Shikano",
                                             "WoodPanel"};
    for (size_t i = 0; i < m_arrowObjs.size(); ++i)
        m_arrowObjs[i] = GetObject().RequireChild(kAreas[i])->GetRef();
    m_TouchType = ARROW_TYPE::NONE;
}

void Arrow3dManager::EnableArrowBtn(ARROW_TYPE type, bool b) {
    // NONE gives -1 and TYPE_NUM gives 5, both outside the five slots, so either is ignored.
    const int i = static_cast<int>(type) - 1;
    if (i < 0 || i >= static_cast<int>(m_arrowObjs.size())) return;
    if (Object* o = m_arrowObjs[static_cast<size_t>(i)].Get()) o->SetActive(b);
}

void Arrow3dManager::EnableArrowBtnAll(bool b) {
    for (int t = 1; t <= 5; ++t) EnableArrowBtn(static_cast<ARROW_TYPE>(t), b);
}

Arrow3dManager::ARROW_TYPE Arrow3dManager::GetTouchArrowBtnType() {
    // Reading consumes the choice, so one tap is not acted on twice.
    const ARROW_TYPE t = m_TouchType;
    if (t != ARROW_TYPE::NONE) m_TouchType = ARROW_TYPE::NONE;
    return t;
}

bool Arrow3dManager::IsEnable(ARROW_TYPE type) const {
    const int i = static_cast<int>(type) - 1;
    if (i < 0 || i >= static_cast<int>(m_arrowObjs.size())) return false;
    const Object* o = m_arrowObjs[static_cast<size_t>(i)].Get();
    return o != nullptr && o->IsActiveSelf();
}

bool Arrow3dManager::TouchAt(Vec2 px) {
    World& w = GetWorld();
    Camera* cam = Camera::GetActive(w);
    if (cam == nullptr) return false;
    // The cabin is drawn into the letterboxed 720 x 1280 layout area, not the whole window, so
    // the ray is cast through the layout point the finger is on.
    const Vec2 l = w.GetScreen().ScreenToLayout(px);
    if (l.x < 0 || l.y < 0 || l.x > Screen::kLayoutWidth || l.y > Screen::kLayoutHeight)
        return false;
    Vec3 origin, dir;
    cam->ScreenRay(l.x / Screen::kLayoutWidth, l.y / Screen::kLayoutHeight,
                   Screen::kLayoutWidth / Screen::kLayoutHeight, origin, dir);
    auto hit = Physics::Raycast(w, origin, dir, cam->m_far);
    if (!hit) return false;
    // The collider may sit on a child of the arrow, so the search goes up through the parents.
    Arrow3dProc* arrow = hit->collider->GetObject().GetComponentInParent<Arrow3dProc>();
    if (arrow == nullptr || !arrow->IsTouchable()) return false;
    arrow->OnTouch();
    return true;
}

void Arrow3dManager::Update() {
    World& w = GetWorld();
    TouchStateManager* tsm = Util::GetTouchStateManager();
    for (const Input::Event& e : w.GetInput().GetFrameEvents()) {
        if (e.phase == Input::Phase::Began) {
            m_touchBegan[e.id] = e.position;
            continue;
        }
        if (e.phase != Input::Phase::Ended && e.phase != Input::Phase::Canceled) continue;
        auto it = m_touchBegan.find(e.id);
        // A touch whose start was not recorded here cannot be measured and is dropped.
        if (it == m_touchBegan.end()) continue;
        const Vec2 began = it->second;
        // Erased before the checks below, so a cancelled or rejected touch leaves no stale start
        // behind.
        m_touchBegan.erase(it);
        if (e.phase == Input::Phase::Canceled) continue;
        if (tsm != nullptr && !tsm->m_isPossible) continue;
        const float dx = e.position.x - began.x, dy = e.position.y - began.y;
        // Only the two end points count: 15 by 18 pixels is about 23.4 and still a tap, 20 by 20
        // is about 28.3 and not.
        if (std::sqrt(dx * dx + dy * dy) > TAP_SLOP_PX) continue;
        // A tap on a screen button belongs to the button.
        if (w.GetUi().HitTest(w.GetScreen().ScreenToLayout(e.position)) != nullptr) continue;
        TouchAt(e.position);
    }
}
