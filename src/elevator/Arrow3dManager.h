#pragma once
// Collects which 3D arrow the player touched. A tap (a touch that ends close to where it
// began, not on a screen button, while touches are allowed) is cast from the active camera
// into the cabin; an arrow it meets reports its type here, where the scene driver reads it.
#include <array>
#include <cstdint>
#include <map>

#include "elevator/Arrow3dProc.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Object;

class Arrow3dManager : public Component {
    SHINDO7_COMPONENT(Arrow3dManager)
  public:
    using ARROW_TYPE = Arrow3dProc::ARROW_TYPE;
    static constexpr const char* OBJECT_NAME = "Arrow3dManager";
    // Screen pixels a finger may wander and still tap.
    static constexpr float TAP_SLOP_PX = 24.0f;

    std::array<Ref<Object>, 5> m_arrowObjs;  // index = type - 1
    ARROW_TYPE m_TouchType = ARROW_TYPE::NONE;

    static Arrow3dManager* Get();

    void EnableArrowBtn(ARROW_TYPE type, bool b);
    void EnableArrowBtnAll(bool b);
    void SetTouchType(ARROW_TYPE type) { m_TouchType = type; }
    ARROW_TYPE GetTouchArrowBtnType();
    bool IsEnable(ARROW_TYPE type) const;
    // Casts a tap at a screen point (pixels) into the cabin; true when it met an arrow.
    bool TouchAt(Vec2 screenPx);

    template <class V>
    void VisitFields(V& v) {
        v("m_TouchType", m_TouchType);
    }

  protected:
    void Awake() override;
    void Update() override;

  private:
    std::map<int32_t, Vec2> m_touchBegan;
};
