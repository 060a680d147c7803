#pragma once
// One 3D arrow marker over something the player can act on. It grows in while the player
// stands near its object and shrinks away when the player leaves; touching it tells the arrow
// manager which thing was chosen.
#include <cstdint>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class Arrow3dManager;

class Arrow3dProc : public Component {
    SHINDO7_COMPONENT(Arrow3dProc)
  public:
    enum class ARROW_TYPE : int32_t {
        NONE = 0,
        ELEVATOR_PANEL = 1,
        ELEVATOR_DOOR = 2,
        HAND_RAIL = 3,
        SHIKANO = 4,
        WOOD_PANEL = 5,
        TYPE_NUM = 6,
    };
    enum class STATUS : int32_t { DISIBLE = 0, IDLE = 1, SHOW = 2, HIDE = 3 };
    static constexpr float ADD_SCALE_NUM = 0.025f;

    ARROW_TYPE m_type = ARROW_TYPE::NONE;
    Vec3 m_defult_scale{1, 1, 1};
    STATUS m_status = STATUS::DISIBLE;
    Arrow3dManager* m_arrowManager = nullptr;

    void LoadLayout(LayoutReader& reader) override;
    void Enable(bool b);
    void OnTouch();
    // Whether a touch on it counts: it is on screen and not on its way out.
    bool IsTouchable() const { return m_status == STATUS::IDLE || m_status == STATUS::SHOW; }
    float GetScale() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_type", m_type);
        v("m_status", m_status);
    }

  protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

  private:
    float m_fScaleRate = 0;  // 0 hidden .. 1 at the scene's scale
    void ApplyScale();
};

SHINDO7_ENUM_NAMES(Arrow3dProc::ARROW_TYPE, "NONE", "ELEVATOR_PANEL", "ELEVATOR_DOOR", "HAND_RAIL",
                   "SHIKANO", "WOOD_PANEL", "TYPE_NUM");
SHINDO7_ENUM_NAMES(Arrow3dProc::STATUS, "DISIBLE", "IDLE", "SHOW", "HIDE");
