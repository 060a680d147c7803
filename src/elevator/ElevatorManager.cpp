/*
 * Works the cabin's moving and switchable parts on request. Awake binds the parts once; later
 * calls either switch something at once or set m_status and leave the rest to Update, which
 * advances one step per frame until the motion ends and NONE is put back. The doors and the rest
 * camera's sway share that single m_status, so starting one motion replaces whichever is running.
 * Both work on the live transforms, so a motion begins from wherever the part stands.
 */
#include "elevator/ElevatorManager.h"

#include <cmath>

#include "elevator/Player3DInput.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"

namespace {
// Returns the direct children in index order, without grandchildren. The list is a snapshot, so a
// child added to the parent later is not in it.
std::vector<Ref<Object>> ChildrenOf(Object* parent) {
    std::vector<Ref<Object>> out;
    for (size_t i = 0; i < parent->GetChildCount(); ++i)
        out.push_back(parent->GetChild(i)->GetRef());
    return out;
}

// Without a sound manager the doors still move, only silently.
void PlaySe(const char* name) {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE(name);
}

// The sway direction outlives the scene: the first sway of a run of the application goes
// down, and each later one starts the way the last one ended.
bool s_isUpShake = false;
}  // namespace

// The lookup runs anew on each call and gives nullptr when the world, the tagged object or its
// component is missing, so callers test the result.
ElevatorManager* ElevatorManager::Get() {
    World* w = Util::GetWorld();
    if (w == nullptr) return nullptr;
    Object* o = w->FindWithTag(TAG);
    return o ? o->GetComponent<ElevatorManager>() : nullptr;
}

// Binds first and sets the starting look last, since the Show calls need the references. Door
// positions, lights, building and rubble are not touched here and keep what the layout gives them.
void ElevatorManager::Awake() {
    Object& o = GetObject();
    m_objLights = ChildrenOf(o.RequireChild("Lights"));
    m_spotLights = ChildrenOf(o.RequireChild("SpotLights"));
    m_DoorInner = o.RequireChild("Door/Inner")->GetRef();
    m_DoorOuter = o.RequireChild("Door/Outer")->GetRef();
    m_DoorCollider = o.RequireChild("Door/Collider")->GetRef();
    m_objLED = o.RequireChildComponent<MeshRenderer>("Panel/LED");
    m_LEDshader.clear();
    // The names run from led_1 to led_8 and land at index 0 to 7, which is why the indicator calls
    // subtract 1.
    for (int32_t i = 1; i <= LED_NUM; ++i)
        m_LEDshader.push_back("images/elevator/led_" + std::to_string(i));
    m_HandRailRobj = {o.RequireChild("HandRail/Before")->GetRef(),
                      o.RequireChild("HandRail/After")->GetRef()};
    m_SuimenObj = o.RequireChild("Suimen")->GetRef();
    m_YumeNoNakaCollider = o.RequireChild("YumeNoNakaCollider")->GetRef();
    m_BillLight = o.RequireChild("Outside/BillLight")->GetRef();
    m_SotoElLedObj.clear();
    Object* soto = o.RequireChild("Outside/SotoLed");
    // A child without a MeshRenderer is passed over, so the list can be shorter than the child
    // count.
    for (size_t i = 0; i < soto->GetChildCount(); ++i) {
        if (auto* m = soto->GetChild(i)->GetComponent<MeshRenderer>()) m_SotoElLedObj.push_back(m);
    }
    m_YumeNoNakaRoukaObj = o.RequireChild("Outside/Rouka")->GetRef();
    m_BillObjects = ChildrenOf(o.RequireChild("Outside/Bill"));
    m_RubbleObjects = ChildrenOf(o.RequireChild("Outside/Rubble"));
    m_WoodPanel = o.RequireChild("WoodPanel")->GetRef();

    // The cameras sit where their shots need them: the player's own camera rides on the
    // player's body, the others on the cabin. The scene names them in CAMERA_KIND order.
    m_CameraObjs.clear();
    // RestCameraShake and its update take the rest camera by the fixed index 1, so this order
    // matters to the sway as well as to CameraChange.
    static constexpr const char* kCameraPaths[] = {
        "PlayerObj/ElevatorCamera", "ElevatorObj/Cameras/RestCamera",
        "ElevatorObj/Cameras/TesuriCamera", "ElevatorObj/Cameras/DoorCamera",
        "ElevatorObj/Cameras/SukimaCamera"};
    m_CameraObjTransForms.clear();
    for (const char* path : kCameraPaths) {
        Object* cam = GetWorld().Find(path);
        if (cam == nullptr)
            throw LayoutError(o.GetSourceFile(), o.GetPath(),
                              std::string("no camera \"") + path + "\"");
        m_CameraObjs.push_back(cam->GetRef());
        m_CameraObjTransForms.push_back(&cam->GetTransform());
    }
    // The input object is optional, unlike the cameras: without it m_3dInput stays empty and
    // OnEnable does nothing.
    if (Object* input = GetWorld().Find("Player3DInput")) {
        if (auto* p = input->GetComponent<Player3DInput>())
            m_3dInput = p->GetRefAs<Player3DInput>();
    }

    m_status = STATUS::NONE;
    m_nShakeCounter = 0;
    m_nowCounter = 0;
    m_innerDoorTransform = &m_DoorInner->GetTransform();
    m_outerDoorTransform = &m_DoorOuter->GetTransform();
    DispChangeHandRail(HAND_RAIL_DISP_TYPE::BEFORE_EARTH_QUAKE);
    Show(m_YumeNoNakaCollider, false);
    Show(m_YumeNoNakaRoukaObj, false);
    Show(m_DoorCollider, true);
}

void ElevatorManager::OnEnable() {
    if (Player3DInput* p = m_3dInput.Get()) p->SetSuwariKyousei();
}

void ElevatorManager::OnDestroy() {}

// Each call moves by a fixed amount rather than by elapsed time, so the length of a motion is
// counted in frames.
void ElevatorManager::Update() {
    switch (m_status) {
        case STATUS::DOOR_OPEN:
        case STATUS::DOOR_CLOSE:
        case STATUS::DOOR_MIN_OPEN:
            DoorMove();
            break;
        case STATUS::REST_CAMERA_SHAKE:
            RestCameraShakeUpdate();
            break;
        case STATUS::NONE:
            break;
    }
}

void ElevatorManager::Show(const Ref<Object>& o, bool b) {
    if (Object* p = o.Get()) p->SetActive(b);
}

void ElevatorManager::ShowAll(const std::vector<Ref<Object>>& objs, bool b) {
    for (const auto& o : objs) Show(o, b);
}

// The immediate form writes both end positions and leaves m_status alone. Otherwise only the sound
// and the state are set here, and DoorMove does the travelling from the leaves' present positions.
void ElevatorManager::DoorOpen(bool isSoon) {
    if (isSoon) {
        m_innerDoorTransform->localPosition.x = DOOR_INNER_OPEN_X;
        m_outerDoorTransform->localPosition.x = DOOR_OUTER_OPEN_X;
        return;
    }
    PlaySe("door_open");
    m_status = STATUS::DOOR_OPEN;
}

void ElevatorManager::DoorClose(bool isSoon) {
    if (isSoon) {
        m_innerDoorTransform->localPosition.x = DOOR_INNER_CLOSE_X;
        m_outerDoorTransform->localPosition.x = DOOR_OUTER_CLOSE_X;
        return;
    }
    // The doors close with the same rumble they open with.
    PlaySe("door_open");
    m_status = STATUS::DOOR_CLOSE;
}

// Opens a gap with the inner leaf alone and plays no sound. It expects that leaf on the closed
// side of -0.05, because the step only lowers x: from 0.29 it takes 57 steps of 0.006 to cover
// 0.34.
void ElevatorManager::DoorMinOpen(bool isSoon) {
    if (isSoon) {
        m_innerDoorTransform->localPosition.x = DOOR_INNNER_MIN_OPEN;
        m_outerDoorTransform->localPosition.x = DOOR_OUTER_CLOSE_X;
        return;
    }
    m_status = STATUS::DOOR_MIN_OPEN;
}

void ElevatorManager::DoorMove() {
    float a = m_innerDoorTransform->localPosition.x;
    float b = m_outerDoorTransform->localPosition.x;
    // Counts the leaves standing at their end in this step. A leaf that arrives first is clamped
    // and counted again each frame while the other catches up. Opening from closed, the outer leaf
    // needs 27 steps of 0.02 for its 0.524 and the inner one 53 for its 1.052, so the state clears
    // on step 53.
    int32_t reached = 0;
    switch (m_status) {
        case STATUS::DOOR_OPEN:
            a -= DOOR_MOVE_NUM;
            b -= DOOR_MOVE_NUM;
            if (a <= DOOR_INNER_OPEN_X) {
                a = DOOR_INNER_OPEN_X;
                ++reached;
            }
            if (b <= DOOR_OUTER_OPEN_X) {
                b = DOOR_OUTER_OPEN_X;
                ++reached;
            }
            break;
        case STATUS::DOOR_MIN_OPEN:
            a -= DOOR_MIN_OPEN_MOVE_NUM;
            if (a <= DOOR_INNNER_MIN_OPEN) {
                a = DOOR_INNNER_MIN_OPEN;
                ++reached;
            }
            // The outer leaf only ever comes back to its closed place; one already there stays.
            b += DOOR_MIN_OPEN_MOVE_NUM;
            if (b >= DOOR_OUTER_CLOSE_X) {
                b = DOOR_OUTER_CLOSE_X;
                ++reached;
            }
            break;
        case STATUS::DOOR_CLOSE:
            a += DOOR_MOVE_NUM;
            b += DOOR_MOVE_NUM;
            if (a >= DOOR_INNER_CLOSE_X) {
                a = DOOR_INNER_CLOSE_X;
                ++reached;
            }
            if (b >= DOOR_OUTER_CLOSE_X) {
                b = DOOR_OUTER_CLOSE_X;
                ++reached;
            }
            break;
        default:
            return;
    }
    m_innerDoorTransform->localPosition.x = a;
    m_outerDoorTransform->localPosition.x = b;
    if (reached == 2) m_status = STATUS::NONE;
}

void ElevatorManager::RestCameraShakeUpdate() {
    Transform* t = m_CameraObjTransForms.size() > 1 ? m_CameraObjTransForms[1] : nullptr;
    if (t == nullptr) {
        m_status = STATUS::NONE;
        return;
    }
    const float x = t->localRotation.x;
    // The given time is a minimum: the sway ends after more than that many steps and only with the
    // angle back at its start. From angle 0 with a time of 10, the first swing turns at -4.2 after
    // 14 steps and is back at 0 after 28, and the next call ends it. Angles lie whole steps of 0.3
    // from the start, so the 0.1 range takes up rounding.
    if (m_nowCounter > m_nShakeCounter &&
        std::fabs(std::fabs(x) - std::fabs(m_InitVector3.x)) <= SHAKE_END_RANGE) {
        // Writing the saved rotation back removes the rounding left by the repeated additions.
        t->localRotation = m_InitVector3;
        m_nShakeCounter = 0;
        m_nowCounter = 0;
        m_status = STATUS::NONE;
        return;
    }
    if (m_isUpShake) {
        t->localRotation.x = x + SHAKE_ADD_NUM;
        // The turn is tested after the step, so the swing passes the range a little: 13 steps from
        // the centre give 3.9, and the fourteenth gives 4.2 and turns it.
        if (t->localRotation.x > m_InitVector3.x + SHAKE_RANGE) m_isUpShake = false;
        s_isUpShake = m_isUpShake;
    } else {
        t->localRotation.x = x - SHAKE_ADD_NUM;
        if (t->localRotation.x < m_InitVector3.x - SHAKE_RANGE) m_isUpShake = true;
        s_isUpShake = m_isUpShake;
    }
    ++m_nowCounter;
}

// A number outside 1 to 8 is ignored and the old floor stays shown.
void ElevatorManager::ChangeLEDpanelDisp(int32_t num) {
    if (num < 1 || num > LED_NUM) return;
    m_nLedNum = num;
    if (m_objLED != nullptr) m_objLED->m_texture = m_LEDshader[static_cast<size_t>(num - 1)];
}

// Keeps its own number, so the outer indicators can differ from the inner one.
void ElevatorManager::ChangeSotoLEDpanelDisp(int32_t num) {
    if (num < 1 || num > LED_NUM) return;
    m_nSotoLedNum = num;
    for (MeshRenderer* m : m_SotoElLedObj) m->m_texture = m_LEDshader[static_cast<size_t>(num - 1)];
}

// Building and rubble exclude each other. The hand rail is not switched here; it has its own call.
void ElevatorManager::DispTypeChange(ELEVATOR_DISP_TYPE type) {
    switch (type) {
        case ELEVATOR_DISP_TYPE::BEFORE_EARTH_QUAKE:
            ShowAll(m_BillObjects, true);
            ShowAll(m_RubbleObjects, false);
            break;
        case ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE:
            ShowAll(m_BillObjects, false);
            ShowAll(m_RubbleObjects, true);
            break;
    }
}

void ElevatorManager::LightOnOff(bool flag) {
    ShowAll(m_objLights, flag);
    ShowAll(m_spotLights, flag);
}

// Judges by m_objLights alone, since LightOnOff sets the spot lights along with them. One active
// lamp is enough, and an empty list counts as dark.
bool ElevatorManager::IsLightOn() const {
    for (const auto& o : m_objLights) {
        if (o && o->IsActiveSelf()) return true;
    }
    return false;
}

void ElevatorManager::DispChangeHandRail(HAND_RAIL_DISP_TYPE type) {
    if (m_HandRailRobj.size() < 2) return;
    switch (type) {
        case HAND_RAIL_DISP_TYPE::BEFORE_EARTH_QUAKE:
            Show(m_HandRailRobj[0], true);
            Show(m_HandRailRobj[1], false);
            break;
        case HAND_RAIL_DISP_TYPE::AFTER_EARTH_QUAKE:
            Show(m_HandRailRobj[0], false);
            Show(m_HandRailRobj[1], true);
            break;
        case HAND_RAIL_DISP_TYPE::NONE:
            Show(m_HandRailRobj[0], false);
            Show(m_HandRailRobj[1], false);
            break;
    }
}

void ElevatorManager::EnableWoodPanel(bool b) {
    Show(m_WoodPanel, b);
}
void ElevatorManager::EnableSuimenObj(bool b) {
    Show(m_SuimenObj, b);
}
void ElevatorManager::EnableYumeNoNakaCollider(bool b) {
    Show(m_YumeNoNakaCollider, b);
}

// Hides the whole list before showing one entry, so the previous camera does not stay on. NUM
// leaves them all off, and a negative number turns into a huge index and does the same.
void ElevatorManager::CameraChange(CAMERA_KIND kind) {
    CameraOff();
    const auto i = static_cast<size_t>(kind);
    if (i < m_CameraObjs.size()) Show(m_CameraObjs[i], true);
}

void ElevatorManager::CameraOff() {
    ShowAll(m_CameraObjs, false);
}

// Takes the rest camera's present angle as the centre of the swing and as the place it returns to.
void ElevatorManager::RestCameraShake(int32_t time) {
    m_nShakeCounter = time;
    m_nowCounter = 0;
    m_status = STATUS::REST_CAMERA_SHAKE;
    // After a first sway of 28 steps this is true, because the swing was on its way up when it
    // ended.
    m_isUpShake = s_isUpShake;
    if (m_CameraObjTransForms.size() > 1) m_InitVector3 = m_CameraObjTransForms[1]->localRotation;
}

// Sets up the corridor view with several switches at once. The doors jump open without sound and
// their collider goes off; within this class only Awake turns that collider on again.
void ElevatorManager::SetYumeNoNakaRoukaDisp() {
    ShowAll(m_RubbleObjects, false);
    DoorOpen(true);
    ShowAll(m_BillObjects, true);
    Show(m_BillLight, false);
    ChangeSotoLEDpanelDisp(8);
    Show(m_YumeNoNakaRoukaObj, true);
    Show(m_DoorCollider, false);
}

// Gives 0 until Awake has set the transform.
float ElevatorManager::GetInnerDoorX() const {
    return m_innerDoorTransform ? m_innerDoorTransform->localPosition.x : 0;
}
float ElevatorManager::GetOuterDoorX() const {
    return m_outerDoorTransform ? m_outerDoorTransform->localPosition.x : 0;
}
