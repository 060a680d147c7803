#pragma once
// The player inside the cabin: dragging a finger looks around, four on-screen direction keys
// walk, a button toggles standing and squatting, and a short ray keeps the body out of the
// walls. It also plays the rest sequence and the quake jolt, shakes the camera while the
// ground moves, and puts the body in place for the scripted scenes.
//
// Angles follow the game's own convention, whatever the engine's axes: the body's turn grows
// clockwise seen from above and the camera's pitch grows looking down (55 is near the floor,
// -60 near the ceiling). The conversion to the engine's transforms lives in one place here.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/debug/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Animator;
class BoxCollider;
class Button;
class Camera;
class GameData;
class Image;
class Object;
class SoundManager;
class TouchStateManager;
struct Transform;

class Player3DInput : public Component {
    SHINDO7_COMPONENT(Player3DInput)
  public:
    enum class STATUS : int32_t {
        NONE = 0,
        POSSIBLE = 1,
        REST_MODE = 2,
        DISABLE = 3,
        QWAKE_SHOCK = 4,
        SAGYOU = 5,
        CAMERA_ONLY = 6,
    };
    enum class CHARA_3D_ANIME_STATUS : int32_t {
        NONE = 0,
        WALK = 1,
        SQUAT_STOP = 2,
        SQUAT_WALK = 3,
        SLIDE_WALK = 4,
        SLIDE_SQUAT_WALK_LEFT = 5,
        SLIDE_SQUAT_WALK_RIGHT = 6,
        REST_START = 7,
        SAGYOU_TESURI = 8,
        SAGYOU_DOOR = 9,
    };
    enum class INPUT_JUUJI : int32_t { NONE = 0, UP = 1, DOWN = 2, LEFT = 3, RIGHT = 4 };
    enum class TATI_SUWARI_STATUS : int32_t { TATI = 0, SUWARI = 1 };
    enum class WALK_SE_KIND : int32_t { SE_01 = 0, SE_02 = 1 };

    static constexpr float CAMERA_MAX_TOP = -60.0f;
    static constexpr float CAMERA_MAX_BOTTOM = 55.0f;
    static constexpr float ADD_PLAYER_MOVE_Z = 0.5f;
    static constexpr float ADD_PLAYER_MOVE_X = 0.2f;
    static constexpr float SUWARI_CAMERA_DOWN = 0.75f;
    static constexpr float TATI_SUWARI_MOVE_NUM = 0.05f;
    static constexpr float WALK_SHAKE_NUM = 0.002f;
    static constexpr float WALK_SHAKE_RANGE = 0.05f;
    static constexpr int32_t WALK_SE_WAIT = 60;
    static constexpr float WALL_RAY_LENGTH = 10.0f;
    static constexpr float DRAG_RATE = 0.5f;
    static constexpr int32_t REST_WAIT_SUB_STEP = 10;
    static constexpr const char* OBJECT_NAME = "Player3DInput";

    // ---- services and scene parts (bound at Awake)
    GameData* m_gameData = nullptr;
    SoundManager* m_soundManager = nullptr;
    TouchStateManager* m_touchStateManager = nullptr;
    Ref<Object> m_PlayerObj;
    Transform* m_playerObjTransform = nullptr;
    Ref<Object> m_ElevatorCameraObj;
    Transform* m_ElevatorCameraTrm = nullptr;
    Camera* m_ElevatorCameraScript = nullptr;
    Animator* m_animator = nullptr;
    std::array<Button*, 4> m_InputBtns{};  // up, down, left, right
    Button* m_SakebuBtn = nullptr;
    Button* m_SumahoShortCutBtn = nullptr;
    Button* m_TatiSuwariBtn = nullptr;
    Image* m_TatiSuwariImage = nullptr;
    std::array<std::string, 2> m_TatiSuwariSprits;
    Ref<Object> m_HandRail_SagyouDoor;
    BoxCollider* m_boxCollider = nullptr;

    // ---- state
    STATUS m_status = STATUS::NONE;
    Vec2 m_oldVector2;
    bool m_isCalcTiming = false;
    float m_totalAddY = 0;
    INPUT_JUUJI m_juujiStatus = INPUT_JUUJI::NONE;
    bool m_isCameraShake = false;
    bool m_bCameraShakeDown = false;
    bool m_bCameraShakeX = false;
    float m_cameraDefalutX = 0;
    float m_cameraDefalutY = 0;
    TATI_SUWARI_STATUS m_tatiSuwariSuatus = TATI_SUWARI_STATUS::TATI;
    bool m_isTatiSuwariMove = false;
    bool m_isSllowTatiSuwari = false;
    float m_fSuwariSllowNum = 0;
    float TATI_CAMERA_Y_POS = 0;
    float SUWARI_CAMERA_Y_POS = 0;
    float m_DefalutCameraFieldView = 60;
    int32_t m_nSubStep = 0;
    Vec3 m_vecPlayerInitPos, m_vecPlayerInitRotate, m_vecCameraInitPos, m_vecCameraInitRotate;
    bool m_isJisinShake = false;
    Vec3 m_VecCollider, m_vecColliderCenter;
    bool m_isRimitBottom = false;
    float m_totalXbottomMove = 0;
    float m_totalYupMove = 0;
    int32_t m_nCameraReverseX = 1;
    int32_t m_nCameraReverseY = -1;
    WALK_SE_KIND m_walkSeKind = WALK_SE_KIND::SE_01;
    int32_t m_nWalkSeCounter = 0;
    bool m_isWalkSound = true;
    CHARA_3D_ANIME_STATUS m_animeStatus = CHARA_3D_ANIME_STATUS::NONE;
    bool m_isKeyboardJuuji = false;  // the held key came from the keyboard, not a finger
    bool m_isShowJuuji = true;
    // What the player has tried by hand, for the lines that ask for it: frames of looking round
    // by a drag, frames of walking, and a turn of the stand/crouch button.
    int32_t m_nTriedLookFrames = 0;
    int32_t m_nTriedWalkFrames = 0;
    bool m_isTriedTatiSuwari = false;
    static constexpr int32_t TRIED_LOOK_FRAMES = 5;
    static constexpr int32_t TRIED_WALK_FRAMES = 30;
    bool HasTriedLooking() const { return m_nTriedLookFrames >= TRIED_LOOK_FRAMES; }
    bool HasTriedWalking() const { return m_nTriedWalkFrames >= TRIED_WALK_FRAMES; }
    bool HasTriedTatiSuwari() const { return m_isTriedTatiSuwari; }

    // The input of the scene, or nullptr.
    static Player3DInput* Get();

    void Init();
    void SetStatus(STATUS status);
    STATUS GetStatus() const { return m_status; }
    void SetPlayerInputPossible(bool b);
    void StartQwakeShock() { m_status = STATUS::QWAKE_SHOCK; }
    void EnableInputBtns(bool b);
    void Chara3DAnimeChange(CHARA_3D_ANIME_STATUS status);
    bool AddCameraRotation(float x, float y);
    void CameraRimitReset();
    void InputJuujiKey(INPUT_JUUJI key);
    void PointerUpJuujiKey();
    void OnTouchTatiSuwariBtn();
    void TatiSuwariBtn(bool isKyousei);
    void SetTatiSuwariKyousei(TATI_SUWARI_STATUS status, bool isKyousei, float suwariSppedDown);
    void SetSuwariKyousei();
    void StopAnimetion();
    void CameraPosInit();
    void SetJisinShakeFlag(bool b) { m_isJisinShake = b; }
    bool PlayerLightOnOff(bool b);
    void SakebuBtnEnable(bool b);
    void OnTouchSakebuBtn();
    // The shout button's report to the turn loop; the elevator's driver wires it when it starts.
    std::function<void()> m_onSakebu;
    void EnableSumahoShortCutBtn(bool b);
    void TouchEnable(bool b);
    void SetDoorKojiakeShikanoSyokaiPosition();
    void SetShikanoKaiwaPosition();
    void SetKakogawaKaiwaPosition();
    void SetTenjouPanelPosition();
    // One frame of walking with the key held (the scripted walk of the door scene uses it).
    void PlayerMove();
    bool IsRestSequenceEnd() const { return m_status == STATUS::REST_MODE && m_nSubStep >= 13; }

    // The game-convention angles and the body's place (see the header comment).
    float GetBodyTurn() const;
    void SetBodyTurn(float deg);
    float GetCameraPitch() const;
    void SetCameraPitch(float deg);
    float GetCameraFieldOfView() const;
    float GetCameraY() const;
    Vec3 GetBodyPosition() const;
    CHARA_3D_ANIME_STATUS GetAnimeStatus() const { return m_animeStatus; }
    TATI_SUWARI_STATUS GetTatiSuwari() const { return m_tatiSuwariSuatus; }

    template <class V>
    void VisitFields(V& v) {
        v("m_status", m_status);
        v("m_totalAddY", m_totalAddY);
        v("m_juujiStatus", m_juujiStatus);
        v("m_tatiSuwariSuatus", m_tatiSuwariSuatus);
        v("m_isTatiSuwariMove", m_isTatiSuwariMove);
        v("m_nSubStep", m_nSubStep);
        v("m_isJisinShake", m_isJisinShake);
        v("m_isRimitBottom", m_isRimitBottom);
        v("m_nWalkSeCounter", m_nWalkSeCounter);
        v("m_animeStatus", m_animeStatus);
    }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    bool m_isStarted = false;
    void ReadReverseSettings();
    void DragLook();
    void KeyboardKeys();
    void RestModeUpdate();
    void QwakeShockUpdate();
    void WalkShakeUpdate();
    void TatiSuwariMoveUpdate();
    void JisinShakeUpdate();
    void PlayWalkSe(bool isFlood);
    void SetScriptPosition(Vec3 gamePos, float turn, bool changePose, TATI_SUWARI_STATUS pose,
                           const char* animeParamName, float pitch, bool setPitch);
    float PoseCameraY(TATI_SUWARI_STATUS pose) const;
    bool IsShortCutOn() const;
    void UpdateInputBtnsVisible();
};

SHINDO7_ENUM_NAMES(Player3DInput::STATUS, "NONE", "POSSIBLE", "REST_MODE", "DISABLE", "QWAKE_SHOCK",
                   "SAGYOU", "CAMERA_ONLY");
SHINDO7_ENUM_NAMES(Player3DInput::CHARA_3D_ANIME_STATUS, "NONE", "WALK", "SQUAT_STOP", "SQUAT_WALK",
                   "SLIDE_WALK", "SLIDE_SQUAT_WALK_LEFT", "SLIDE_SQUAT_WALK_RIGHT", "REST_START",
                   "SAGYOU_TESURI", "SAGYOU_DOOR");
SHINDO7_ENUM_NAMES(Player3DInput::INPUT_JUUJI, "NONE", "UP", "DOWN", "LEFT", "RIGHT");
SHINDO7_ENUM_NAMES(Player3DInput::TATI_SUWARI_STATUS, "TATI", "SUWARI");
SHINDO7_ENUM_NAMES(Player3DInput::WALK_SE_KIND, "SE_01", "SE_02");
