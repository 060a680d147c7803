#pragma once
// The office's carousel of co-workers: one plate per co-worker (the plate's index is the
// co-worker's id), dragged sideways by a finger or the mouse and snapping back so that one plate
// stands in the centre. The office reads the centred id; it switches dragging off while anything
// else is on screen.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "util/EnumNames.h"

class CommonImgAlphaDisp;
class Image;
class Object;

class OfficePeopleSelectManager : public Component {
    SHINDO7_COMPONENT(OfficePeopleSelectManager)
  public:
    enum class STATUS : int32_t { DISABLE = 0, POSSIBLE = 1 };
    enum class DIRECTION : int32_t { NONE = 0, RIGHT = 1, LEFT = 2 };
    static constexpr const char* PLATE_RESOURCE = "prefab/office/ShainPlate";
    // A plate's sprite: this + the co-worker id in two digits.
    static constexpr const char* PLATE_SPRITE = "images/office/shain_plate_";
    // Layout units of a finger's movement to plate units.
    static constexpr float SLIDE_CALC_RATIO = 0.01f;
    // Plate units to layout units (the inverse of the ratio above).
    static constexpr float LAYOUT_PER_UNIT = 100.0f;
    // Distance between two plates, in plate units.
    static constexpr float PLATE_SPACE = 4.6f;
    // The plate in the centre when the scene starts; the last one when there are fewer plates.
    static constexpr int32_t START_CENTER_INDEX = 10;
    // Plates farther than this from the centre are not drawn.
    static constexpr int32_t ACTIVE_RANGE = 5;
    static constexpr float SNAP_RANGE = 0.05f;
    static constexpr float SNAP_RATE = 0.1f;
    // A frame's movement beyond this gives the drag its direction.
    static constexpr float DIRECTION_MOVE = 0.1f;
    // The tint of an accepted co-worker's plate: black at half alpha, a shadow of the plate
    // against the office behind it.
    static constexpr Color DARK_COLOR{0.0f, 0.0f, 0.0f, 0.5f};

    struct Plate {
        Ref<Object> obj;
        Image* img = nullptr;
        CommonImgAlphaDisp* alpha = nullptr;
        float x = 0;  // plate units from the centre
    };
    std::vector<Plate> m_ShainPlate;
    int32_t m_touchId = -1;  // the finger of the drag in progress
    float m_touchPositionX = 0;
    bool m_isStanby = false;
    int32_t m_nCenterIndex = START_CENTER_INDEX;
    bool m_isShowed = false;
    STATUS m_status = STATUS::DISABLE;
    DIRECTION m_direction = DIRECTION::NONE;

    int32_t GetCenterIndex() const { return m_nCenterIndex; }
    int32_t GetPlateNum() const { return static_cast<int32_t>(m_ShainPlate.size()); }
    bool IsShowed() const { return m_isShowed; }
    void SetStatus(STATUS s) { m_status = s; }
    // Re-centres on the nearest plate and ends any drag.
    void ReCenter();
    void EndDrag();
    // Bound to controls around the carousel: 1 stops dragging, anything else allows it.
    void HokaBtnTouch(int32_t num);
    // Normal colour, or darkened for a co-worker already accepted.
    void SetPlateDark(int32_t index, bool dark);
    Object* GetPlateObject(int32_t index) const;

    template <class V>
    void VisitFields(V& v) {
        v("m_nCenterIndex", m_nCenterIndex);
        v("m_isShowed", m_isShowed);
        v("m_isStanby", m_isStanby);
        v("m_status", m_status);
        v("m_direction", m_direction);
    }

  protected:
    void Start() override;
    void Update() override;

  private:
    void MovePlate(float diffX);
    void Snap();
    void ApplyPositions();
};

SHINDO7_ENUM_NAMES(OfficePeopleSelectManager::STATUS, "DISABLE", "POSSIBLE");
SHINDO7_ENUM_NAMES(OfficePeopleSelectManager::DIRECTION, "NONE", "RIGHT", "LEFT");
