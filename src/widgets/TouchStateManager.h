#pragma once
// The shared touch state: the first finger on the screen this frame, and the switch that
// screens turn off while nothing may be touched.
#include "platform/engine/Component.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"

class TouchStateManager : public Component {
    SHINDO7_COMPONENT(TouchStateManager)
  public:
    static constexpr const char* RESOURCE = "prefab/TouchStateManager";
    static constexpr const char* TAG = "TouchStateManager";

    struct TouchState {
        bool _touch_flag = false;
        Vec2 _touch_position;  // screen pixels
        Input::Phase _touch_phase = Input::Phase::Began;
    };

    bool _touch_flag = false;
    Vec2 _touch_position;
    Input::Phase _touch_phase = Input::Phase::Began;
    bool m_isPossible = true;

    void Enable(bool flag) { m_isPossible = flag; }
    bool IsPossible() const { return m_isPossible; }
    // Re-reads this frame's touches; a reader that must not wait for this frame's Update calls it.
    void RefreshTouchState();
    // A copy of the state; while touches are locked it reports no touch.
    TouchState getTouch() const;

    template <class V>
    void VisitFields(V& v) {
        v("_touch_flag", _touch_flag);
        v("_touch_position_x", _touch_position.x);
        v("_touch_position_y", _touch_position.y);
        v("m_isPossible", m_isPossible);
    }

  protected:
    void Update() override { RefreshTouchState(); }
};
