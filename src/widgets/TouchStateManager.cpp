/*
 * Samples finger 0 into fields that getTouch copies out; without a touch, position and phase keep
 * their last values.
 */
#include "widgets/TouchStateManager.h"

#include "platform/engine/World.h"

void TouchStateManager::RefreshTouchState() {
    _touch_flag = false;
    if (!m_isPossible) return;
    const Input& in = GetWorld().GetInput();
    if (in.GetTouchCount() < 1) return;
    const Input::Touch& t = in.GetTouch(0);
    _touch_position = t.position;
    _touch_phase = t.phase;
    _touch_flag = true;
}

TouchStateManager::TouchState TouchStateManager::getTouch() const {
    // The lock is checked again, since Enable(false) may come after this frame's refresh.
    TouchState s{_touch_flag && m_isPossible, _touch_position, _touch_phase};
    return s;
}
