#pragma once
// The visible state of the 3D cabin: the two sliding door leaves, the floor indicators inside
// and outside, the lights, the two versions of the hand rail, the ceiling's wood panel, the
// flood water, the building or rubble seen through the doors, the cameras (one shown at a
// time), the rest camera's sway and the dream corridor. It holds no game rules: the scene
// driver and the event sequences call it to match the cabin to the run.
//
// It sits on the scene's object tagged "ElevatorObj" and binds its parts by child name in
// Awake, so a layout that lacks one fails loudly with its file and path.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Object;
class MeshRenderer;
class Player3DInput;
struct Transform;

class ElevatorManager : public Component {
    SHINDO7_COMPONENT(ElevatorManager)
  public:
    enum class STATUS : int32_t {
        NONE = 0,
        DOOR_OPEN = 1,
        DOOR_CLOSE = 2,
        DOOR_MIN_OPEN = 3,
        REST_CAMERA_SHAKE = 4
    };
    enum class CAMERA_KIND : int32_t {
        PLAYER_CAMERA = 0,
        REST_CAMERA = 1,
        TESURI_CAMERA = 2,
        DOOR_CAMERA = 3,
        SUKIMA_NOZOKU_CAMERA = 4,
        NUM = 5,
    };
    enum class ELEVATOR_DISP_TYPE : int32_t { BEFORE_EARTH_QUAKE = 0, AFTER_EARTH_QUAKE = 1 };
    enum class HAND_RAIL_DISP_TYPE : int32_t {
        BEFORE_EARTH_QUAKE = 0,
        AFTER_EARTH_QUAKE = 1,
        NONE = 2
    };

    static constexpr const char* TAG = "ElevatorObj";
    static constexpr float DOOR_INNER_CLOSE_X = 0.29f;
    static constexpr float DOOR_INNER_OPEN_X = -0.7618592f;
    static constexpr float DOOR_OUTER_CLOSE_X = -0.29f;
    static constexpr float DOOR_OUTER_OPEN_X = -0.8143259f;
    static constexpr float DOOR_INNNER_MIN_OPEN = -0.05f;
    static constexpr float DOOR_MOVE_NUM = 0.02f;
    static constexpr float DOOR_MIN_OPEN_MOVE_NUM = 0.006f;
    static constexpr float SHAKE_ADD_NUM = 0.3f;
    static constexpr float SHAKE_RANGE = 4.0f;
    static constexpr float SHAKE_END_RANGE = 0.1f;
    static constexpr int32_t LED_NUM = 8;

    // ---- scene references (children of the elevator object, bound in Awake)
    std::vector<Ref<Object>> m_objLights;
    std::vector<Ref<Object>> m_spotLights;
    Ref<Object> m_DoorInner, m_DoorOuter;
    MeshRenderer* m_objLED = nullptr;
    // The eight indicator looks, floor 1 to 8.
    std::vector<std::string> m_LEDshader;
    std::vector<Ref<Object>> m_HandRailRobj;  // [0] before the quake, [1] after it
    Ref<Object> m_SuimenObj;
    Ref<Object> m_YumeNoNakaCollider;
    Ref<Object> m_BillLight;
    std::vector<MeshRenderer*> m_SotoElLedObj;
    Ref<Object> m_YumeNoNakaRoukaObj;
    Ref<Object> m_DoorCollider;
    Ref<Player3DInput> m_3dInput;
    std::vector<Ref<Object>> m_CameraObjs;  // indexed by CAMERA_KIND
    std::vector<Ref<Object>> m_BillObjects;
    std::vector<Ref<Object>> m_RubbleObjects;
    Ref<Object> m_WoodPanel;

    // ---- state
    STATUS m_status = STATUS::NONE;
    int32_t m_nShakeCounter = 0;
    int32_t m_nowCounter = 0;
    Vec3 m_InitVector3;
    bool m_isUpShake = false;
    std::vector<Transform*> m_CameraObjTransForms;
    Transform* m_innerDoorTransform = nullptr;
    Transform* m_outerDoorTransform = nullptr;
    int32_t m_nLedNum = 1;      // what the inner indicator shows
    int32_t m_nSotoLedNum = 1;  // what the outer indicators show

    // The manager of the scene, or nullptr.
    static ElevatorManager* Get();

    void DoorOpen(bool isSoon);
    void DoorClose(bool isSoon);
    void DoorMinOpen(bool isSoon);
    void ChangeLEDpanelDisp(int32_t num);
    void ChangeSotoLEDpanelDisp(int32_t num);
    void DispTypeChange(ELEVATOR_DISP_TYPE type);
    void LightOnOff(bool flag);
    void DispChangeHandRail(HAND_RAIL_DISP_TYPE type);
    void EnableWoodPanel(bool b);
    void EnableSuimenObj(bool b);
    void EnableYumeNoNakaCollider(bool b);
    void CameraChange(CAMERA_KIND kind);
    void CameraOff();
    void RestCameraShake(int32_t time);
    void SetYumeNoNakaRoukaDisp();

    float GetInnerDoorX() const;
    float GetOuterDoorX() const;
    bool IsLightOn() const;

    template <class V>
    void VisitFields(V& v) {
        v("m_status", m_status);
        v("m_nShakeCounter", m_nShakeCounter);
        v("m_nowCounter", m_nowCounter);
        v("m_isUpShake", m_isUpShake);
        v("m_nLedNum", m_nLedNum);
        v("m_nSotoLedNum", m_nSotoLedNum);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

  private:
    void DoorMove();
    void RestCameraShakeUpdate();
    static void ShowAll(const std::vector<Ref<Object>>& objs, bool b);
    static void Show(const Ref<Object>& o, bool b);
};

SHINDO7_ENUM_NAMES(ElevatorManager::STATUS, "NONE", "DOOR_OPEN", "DOOR_CLOSE", "DOOR_MIN_OPEN",
                   "REST_CAMERA_SHAKE");
SHINDO7_ENUM_NAMES(ElevatorManager::CAMERA_KIND, "PLAYER_CAMERA", "REST_CAMERA", "TESURI_CAMERA",
                   "DOOR_CAMERA", "SUKIMA_NOZOKU_CAMERA", "NUM");
SHINDO7_ENUM_NAMES(ElevatorManager::ELEVATOR_DISP_TYPE, "BEFORE_EARTH_QUAKE", "AFTER_EARTH_QUAKE");
SHINDO7_ENUM_NAMES(ElevatorManager::HAND_RAIL_DISP_TYPE, "BEFORE_EARTH_QUAKE", "AFTER_EARTH_QUAKE",
                   "NONE");
