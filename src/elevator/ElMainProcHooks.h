#pragma once
// What the elevator's driver and dispatcher ask of the cabin around them: the cabin view
// (ElevatorManager), the player's body and touch input (Player3DInput), the 3D arrows
// (Arrow3dManager), the event presentation objects and the outcome presentation. One table
// lives on the dispatcher (ElActionManager::m_cabin); the driver (ElMainProc) fills it in when
// it starts and empties it when it ends, so it never outlives the scene. An empty hook does
// nothing, like an absent object, so the turn loop also runs (and is tested) on a world without
// the 3D cabin.
//
// The arrows keep a plain board of their own here when no Arrow3dManager answers: the driver
// saves and restores the arrow states and reads the touched arrow through the same calls either
// way.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/debug/EnumNames.h"

class Object;
class ElActionResultProc;

class ElMainProcHooks {
  public:
    // The 3D arrow buttons (Arrow3dProc.ARROW_TYPE).
    enum class ARROW_TYPE : int32_t {
        NONE = 0,
        ELEVATOR_PANEL = 1,
        ELEVATOR_DOOR = 2,
        HAND_RAIL = 3,
        SHIKANO = 4,
        WOOD_PANEL = 5,
        TYPE_NUM = 6,
    };
    enum class DOOR_STATE : int32_t { OPEN = 0, SLIGHTLY_OPEN = 1, CLOSE = 2 };
    enum class HAND_RAIL_STATE : int32_t { HIDE = 0, BEFORE_QWAKE = 1, AFTER_QWAKE = 2 };
    // Player3DInput's status.
    enum class INPUT_STATUS : int32_t { POSSIBLE = 0, DISABLE = 1, REST_MODE = 2 };
    // The body's animation (Player3DInput).
    enum class BODY_ANIME : int32_t { NONE = 0, SAGYOU_DOOR = 1, SAGYOU_TESURI = 2 };
    // Scripted placements of the player (Player3DInput).
    enum class PLAYER_POSITION : int32_t {
        SHIKANO_SYOKAI = 0,  // at the door, meeting Shikano
        TENJOU_PANEL = 1,    // under the ceiling panel
        KAKOGAWA_KAIWA = 2,  // at the intercom
        SHIKANO_KAIWA = 3,   // at the door gap
    };
    static constexpr int32_t PLAYER_CAMERA = 0;
    // The floor display after the quake.
    static constexpr int32_t FLOOR_AFTER_QWAKE = 8;
    static constexpr int32_t FLOOR_BEFORE_QWAKE = 1;

    // ---- cabin view
    std::function<void(bool afterQwake)> SetCabinQwake;
    std::function<void(bool on)> ElevatorLight;
    std::function<void(DOOR_STATE state, bool immediate)> SetDoor;
    std::function<void(int32_t floor)> FloorDisp;
    std::function<void(HAND_RAIL_STATE state)> SetHandRail;
    std::function<void(bool show)> WoodPanelDisp;
    std::function<void(bool show)> WaterSurface;
    std::function<void(int32_t camera)> CameraChange;

    // ---- player input and body
    std::function<void()> ResetInput;
    std::function<void(INPUT_STATUS status)> SetInputStatus;
    std::function<void(BODY_ANIME anime)> SetBodyAnime;
    std::function<void(bool on)> PlayerLight;
    std::function<void(bool enable)> SakebuBtnEnable;
    // The on-screen cross keys, shout, stand/squat and shortcut buttons together.
    std::function<void(bool enable)> InputBtnEnable;
    std::function<void(PLAYER_POSITION pos)> MovePlayer;
    std::function<void(bool on)> JisinShake;
    std::function<void()> ShowSumahoShortCutBtn;

    // ---- arrows (the stand-in board answers when these are empty or answer nullopt)
    std::function<bool(ARROW_TYPE type, bool enable)> ArrowEnable;  // true: handled
    std::function<std::optional<bool>(ARROW_TYPE type)> IsArrowEnable;
    // The arrow touched since the last call, reset to NONE by the call.
    std::function<std::optional<ARROW_TYPE>()> TakeArrowTouch;

    // ---- event objects and the outcome presentation
    // An event object (ElEventParent) has reported m_isDone; an object without a hook is done.
    std::function<bool(Object& event)> IsEventDone;
    // The smoke overlay's fade: in (show) or out, immediate with soon.
    std::function<void(Object& eff, bool show, bool soon)> KajiEffFade;
    // The dead-phone menu: enable/disable, and initialise with its wait counter.
    std::function<void(Object& ui, bool enable)> BatteryZeroUiEnable;
    std::function<void(Object& ui, int32_t waitCounter)> BatteryZeroUiInit;
    // The outcome's presentation has reached RESULT_FINISH. Without a presentation the outcome
    // is applied at once and reads as finished.
    std::function<bool(ElActionResultProc& result)> IsResultFinish;

    // ---- the arrow calls the driver and dispatcher use
    void SetArrowEnable(ARROW_TYPE type, bool enable);
    bool GetArrowEnable(ARROW_TYPE type) const;
    ARROW_TYPE TakeTouch();
    // Turns every arrow off.
    void ArrowBtnOff();
    // Stand-in board: a touch of an arrow (what Arrow3dManager.m_TouchType holds in the scene).
    void TouchArrowStandIn(ARROW_TYPE type) { m_standInTouch = type; }

  private:
    std::array<bool, 6> m_standInEnable{};
    ARROW_TYPE m_standInTouch = ARROW_TYPE::NONE;
};

SHINDO7_ENUM_NAMES(ElMainProcHooks::ARROW_TYPE, "NONE", "ELEVATOR_PANEL", "ELEVATOR_DOOR",
                   "HAND_RAIL", "SHIKANO", "WOOD_PANEL", "TYPE_NUM");
SHINDO7_ENUM_NAMES(ElMainProcHooks::DOOR_STATE, "OPEN", "SLIGHTLY_OPEN", "CLOSE");
SHINDO7_ENUM_NAMES(ElMainProcHooks::HAND_RAIL_STATE, "HIDE", "BEFORE_QWAKE", "AFTER_QWAKE");
SHINDO7_ENUM_NAMES(ElMainProcHooks::INPUT_STATUS, "POSSIBLE", "DISABLE", "REST_MODE");
SHINDO7_ENUM_NAMES(ElMainProcHooks::BODY_ANIME, "NONE", "SAGYOU_DOOR", "SAGYOU_TESURI");
SHINDO7_ENUM_NAMES(ElMainProcHooks::PLAYER_POSITION, "SHIKANO_SYOKAI", "TENJOU_PANEL",
                   "KAKOGAWA_KAIWA", "SHIKANO_KAIWA");
