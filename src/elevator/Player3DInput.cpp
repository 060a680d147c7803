/*
 * Turns the cross keys, drags and the pose button into movement of the player's body and camera,
 * and plays the rest, work and quake sequences on the same body. Start remembers the layout's
 * placement and Init returns everything to it. Each Update takes the keys, runs the branch chosen
 * by m_status, then applies the walk bob, the pose change and the quake shake, which all write the
 * camera's height. m_totalAddY mirrors the camera's pitch for the limits, so code that sets the
 * pitch directly must set it too.
 */
#include "elevator/Player3DInput.h"

#include <cmath>

#include "data/GameData.h"
#include "data/SettingData.h"
#include "elevator/ElevatorManager.h"
#include "platform/engine/Math3d.h"
#include "platform/engine/Object.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"
#include "sound/SoundManager.h"
#include "util/Util.h"
#include "widgets/TouchStateManager.h"

namespace {
using STATUS = Player3DInput::STATUS;
using ANIME = Player3DInput::CHARA_3D_ANIME_STATUS;
using JUUJI = Player3DInput::INPUT_JUUJI;
using POSE = Player3DInput::TATI_SUWARI_STATUS;

// The game's coordinates mirror the engine's depth axis: positions keep x and y and flip z,
// turns and pitches flip sign.
Vec3 GameToEngine(Vec3 p) {
    // Flipping twice gives the first value back, so GetBodyPosition uses the same function for the
    // way from engine to game: a z of 0.12 becomes -0.12 and then 0.12 again.
    return {p.x, p.y, -p.z};
}

// Colliders with these names do not count as walls in PlayerMove.
bool IsArrowColliderName(const std::string& name) {
    return name == "ArrowArea" || name == "Arrow" || name == "yajirusiCollider";
}

// The settings sit on the object tagged "GameData". With no world, object or component the result
// is nullptr, which ReadReverseSettings takes as both reversals off.
SettingData* FindSettingData() {
    World* w = Util::GetWorld();
    Object* o = w ? w->FindWithTag("GameData") : nullptr;
    return o ? o->GetComponent<SettingData>() : nullptr;
}

// Each Update counts as one sixtieth of a second, whatever time really passed, so PlayerMove's
// speeds are units per second at 60 updates a second.
constexpr float kDeltaTime = 1.0f / 60.0f;
}  // namespace

Player3DInput* Player3DInput::Get() {
    World* w = Util::GetWorld();
    Object* o = w ? w->Find(OBJECT_NAME) : nullptr;
    return o ? o->GetComponent<Player3DInput>() : nullptr;
}

// Only binds parts and listeners. The placement is read later, in Start, and the state is set by
// Init.
void Player3DInput::Awake() {
    Object& self = GetObject();
    Object* player = GetWorld().Find("PlayerObj");
    if (player == nullptr)
        throw LayoutError(self.GetSourceFile(), self.GetPath(), "no object \"PlayerObj\"");
    m_PlayerObj = player->GetRef();
    m_playerObjTransform = &player->GetTransform();
    m_ElevatorCameraScript = player->RequireChildComponent<Camera>("ElevatorCamera");
    m_ElevatorCameraObj = m_ElevatorCameraScript->GetObject().GetRef();
    m_ElevatorCameraTrm = &m_ElevatorCameraScript->GetObject().GetTransform();
    m_animator = player->RequireChildComponent<Animator>("Model");
    m_boxCollider = player->GetComponent<BoxCollider>();
    if (m_boxCollider == nullptr)
        throw LayoutError(self.GetSourceFile(), player->GetPath(), "no BoxCollider");
    m_HandRail_SagyouDoor = player->RequireChild("HandRailSagyouDoor")->GetRef();

    static constexpr const char* kKeys[] = {"Juuji/Up", "Juuji/Down", "Juuji/Left", "Juuji/Right"};
    static constexpr JUUJI kKeyKinds[] = {JUUJI::UP, JUUJI::DOWN, JUUJI::LEFT, JUUJI::RIGHT};
    for (size_t i = 0; i < 4; ++i) {
        m_InputBtns[i] = self.RequireChildComponent<Button>(kKeys[i]);
        const JUUJI kind = kKeyKinds[i];
        // The listeners hold a Ref and test it on each press instead of keeping a bare pointer, so
        // a button that outlives this component does nothing.
        Ref<Player3DInput> me = GetRefAs<Player3DInput>();
        m_InputBtns[i]->AddOnDown([me, kind] {
            if (Player3DInput* p = me.Get()) {
                // Marks the press as a touch. Otherwise KeyboardKeys would find the matching arrow
                // key up and release the direction on the next frame.
                p->m_isKeyboardJuuji = false;
                p->InputJuujiKey(kind);
            }
        });
        m_InputBtns[i]->AddOnUp([me] {
            if (Player3DInput* p = me.Get()) p->PointerUpJuujiKey();
        });
    }
    Ref<Player3DInput> me = GetRefAs<Player3DInput>();
    m_SakebuBtn = self.RequireChildComponent<Button>("SakebuBtn");
    m_SakebuBtn->AddOnClick([me] {
        if (Player3DInput* p = me.Get()) p->OnTouchSakebuBtn();
    });
    m_SumahoShortCutBtn = self.RequireChildComponent<Button>("SumahoShortCutBtn");
    m_TatiSuwariBtn = self.RequireChildComponent<Button>("TatiSuwariBtn");
    m_TatiSuwariImage = self.RequireChildComponent<Image>("TatiSuwariBtn");
    m_TatiSuwariBtn->AddOnClick([me] {
        if (Player3DInput* p = me.Get()) p->OnTouchTatiSuwariBtn();
    });
    // Index 0 is the picture for standing and index 1 the one for crouching; Init and
    // TatiSuwariBtn rely on that order.
    m_TatiSuwariSprits = {"images/elevator/btn_tati", "images/elevator/btn_suwari"};
}

// Everything Init restores has to be read here first, while the layout's values are still
// untouched. The crouching camera height is derived from the standing one, so moving the camera in
// the layout moves both.
void Player3DInput::Start() {
    m_vecPlayerInitPos = m_playerObjTransform->localPosition;
    m_vecPlayerInitRotate = m_playerObjTransform->localRotation;
    m_vecCameraInitPos = m_ElevatorCameraTrm->localPosition;
    m_vecCameraInitRotate = m_ElevatorCameraTrm->localRotation;
    m_DefalutCameraFieldView = m_ElevatorCameraScript->m_fieldOfView;
    TATI_CAMERA_Y_POS = m_vecCameraInitPos.y;
    SUWARI_CAMERA_Y_POS = TATI_CAMERA_Y_POS - SUWARI_CAMERA_DOWN;
    m_VecCollider = m_boxCollider->m_size;
    m_vecColliderCenter = m_boxCollider->m_center;
    m_cameraDefalutX = m_vecCameraInitPos.x;
    m_cameraDefalutY = m_vecCameraInitPos.y;
    // Set before the call below, because Init returns at once while this is false.
    m_isStarted = true;
    Init();
}

void Player3DInput::Init() {
    if (!m_isStarted) return;  // Start remembers the placement first and then runs this
    // The game data is looked up only while it is still missing, but the sound and touch managers
    // are fetched again on each Init.
    if (m_gameData == nullptr) m_gameData = Util::GetGameData();
    m_soundManager = SoundManager::Get();
    m_touchStateManager = Util::GetTouchStateManager();
    m_isCalcTiming = false;
    m_juujiStatus = JUUJI::NONE;
    m_isKeyboardJuuji = false;
    m_isCameraShake = false;
    m_bCameraShakeDown = false;
    m_isJisinShake = false;
    m_tatiSuwariSuatus = POSE::TATI;
    m_isTatiSuwariMove = false;
    m_isSllowTatiSuwari = false;
    m_fSuwariSllowNum = 0;
    m_nSubStep = 0;
    m_animeStatus = ANIME::NONE;
    m_animator->SetInteger(static_cast<int>(ANIME::NONE));  // the "stop" state
    m_TatiSuwariImage->SetSprite(m_TatiSuwariSprits[0]);
    m_TatiSuwariBtn->m_interactable = true;
    m_playerObjTransform->localPosition = m_vecPlayerInitPos;
    m_playerObjTransform->localRotation = m_vecPlayerInitRotate;
    m_ElevatorCameraTrm->localPosition = m_vecCameraInitPos;
    m_ElevatorCameraTrm->localRotation = m_vecCameraInitRotate;
    m_ElevatorCameraScript->m_fieldOfView = m_DefalutCameraFieldView;
    m_boxCollider->m_size = m_VecCollider;
    m_boxCollider->m_center = m_vecColliderCenter;
    if (Object* rail = m_HandRail_SagyouDoor.Get()) rail->SetActive(false);
    // The pitch total is taken from the rotation restored above, so this has to follow it. The
    // empty turn after it changes no angle but fits the field of view to that pitch.
    m_totalAddY = GetCameraPitch();
    AddCameraRotation(0, 0);
    m_status = STATUS::POSSIBLE;
    m_isShowJuuji = true;
    UpdateInputBtnsVisible();
    m_walkSeKind = WALK_SE_KIND::SE_01;
    m_nWalkSeCounter = 0;
    CameraRimitReset();
    // Footsteps are silent while the play status is YUME_NO_NAKA. Without game data they are
    // heard.
    m_isWalkSound =
        m_gameData == nullptr || m_gameData->GetPlayStatus() != GameData::PLAY_STATUS::YUME_NO_NAKA;
    ReadReverseSettings();
}

bool Player3DInput::IsShortCutOn() const {
    return m_gameData != nullptr &&
           m_gameData->IsEventFlag(GameData::EVENT_FLAG::SUMAHO_SHORTCUT_TUTORIAL);
}

// The shortcut button follows the cross keys but also needs its event flag, so showing the keys
// does not reveal it too early.
void Player3DInput::UpdateInputBtnsVisible() {
    for (Button* b : m_InputBtns) b->GetObject().SetActive(m_isShowJuuji);
    m_SumahoShortCutBtn->GetObject().SetActive(m_isShowJuuji && IsShortCutOn());
}

// The factors multiply the drag in DragLook. The plain setting is 1 sideways but -1 up and down,
// so the reversed flags give -1 and 1.
void Player3DInput::ReadReverseSettings() {
    const SettingData* s = FindSettingData();
    m_nCameraReverseX = (s != nullptr && s->m_isCameraXreverse) ? -1 : 1;
    m_nCameraReverseY = (s != nullptr && s->m_isCameraYreverse) ? 1 : -1;
}

// Besides the state it hides the cross keys for work, rest and disabled, and sets the sub step to
// 0, which RestModeUpdate needs to begin at its first step. The reverse settings are read again
// here, so a changed option takes effect with the next state.
void Player3DInput::SetStatus(STATUS status) {
    m_status = status;
    m_isShowJuuji =
        !(status == STATUS::SAGYOU || status == STATUS::REST_MODE || status == STATUS::DISABLE);
    UpdateInputBtnsVisible();
    m_nSubStep = 0;
    ReadReverseSettings();
}

// Changes the state alone: unlike SetStatus it leaves the buttons, the sub step and the reverse
// settings as they are.
void Player3DInput::SetPlayerInputPossible(bool b) {
    m_status = b ? STATUS::POSSIBLE : STATUS::DISABLE;
}

// Also governs the keyboard, since KeyboardKeys takes no new press while the cross keys are
// hidden.
void Player3DInput::EnableInputBtns(bool b) {
    m_isShowJuuji = b;
    UpdateInputBtnsVisible();
}

// ---- angles

float Player3DInput::GetBodyTurn() const {
    // The transform holds the negated angle: SetBodyTurn(90) stores -90 and this gives 90 back.
    // Going through these accessors keeps the sign in one place.
    return -m_playerObjTransform->localRotation.y;
}
void Player3DInput::SetBodyTurn(float deg) {
    m_playerObjTransform->localRotation.y = -deg;
}
// Positive pitch looks down and negative looks up.
float Player3DInput::GetCameraPitch() const {
    return -m_ElevatorCameraTrm->localRotation.x;
}
void Player3DInput::SetCameraPitch(float deg) {
    m_ElevatorCameraTrm->localRotation.x = -deg;
}
float Player3DInput::GetCameraFieldOfView() const {
    return m_ElevatorCameraScript->m_fieldOfView;
}
float Player3DInput::GetCameraY() const {
    return m_ElevatorCameraTrm->localPosition.y;
}
Vec3 Player3DInput::GetBodyPosition() const {
    return GameToEngine(m_playerObjTransform->localPosition);
}

// Lifts the downward lock and forgets the sideways sum that led to it. Init, a frame without
// touches and a look far enough up call this.
void Player3DInput::CameraRimitReset() {
    m_isRimitBottom = false;
    m_totalXbottomMove = 0;
    m_totalYupMove = 0;
}

// Turns the body by x and pitches the camera by y, both in degrees. The result tells only whether
// the pitch was accepted, which QwakeShockUpdate uses to notice the limit; the sideways turn is
// applied either way.
bool Player3DInput::AddCameraRotation(float x, float y) {
    // While locked, downward movement is dropped and upward movement is added up until it passes 5
    // degrees. Two moves of -3 give -6 and free the view.
    if (m_isRimitBottom) {
        if (y > 0) y = 0;
        m_totalYupMove += y;
        if (m_totalYupMove < -5) CameraRimitReset();
    }
    const bool isSuwari = m_tatiSuwariSuatus == POSE::SUWARI;
    const float downLimit = isSuwari ? 25.0f : 45.0f;
    if (m_totalAddY > downLimit) {
        // Turning sideways while looking far down lifts the view, so the player does not end up
        // staring at the floor after a sweep.
        m_totalXbottomMove += x;
        // The sum is signed, so movements left and right cancel out. Once it passes 15 either way,
        // a sideways move of 2 lifts the view by 4 degrees when standing and by 6 when crouching.
        // This lift comes after the sum above and so does not count towards unlocking.
        if (m_totalXbottomMove > 15 || m_totalXbottomMove < -15) {
            m_isRimitBottom = true;
            y -= std::fabs(x) * (isSuwari ? 3.0f : 2.0f);
        }
    }
    bool applied = false;
    // A step that would reach or cross a limit is refused whole, not shortened, so the view can
    // stop a little before the limit.
    const float next = m_totalAddY + y;
    if (next > CAMERA_MAX_TOP && next < CAMERA_MAX_BOTTOM) {
        m_totalAddY = next;
        SetCameraPitch(GetCameraPitch() + y);
        applied = true;
    }
    // The field of view narrows in proportion to the pitch, by up to a quarter at the lower limit
    // and 15 percent at the upper one. Halfway to the lower limit it is 1 - 0.5 * 0.25, or 87.5
    // percent of the default.
    if (m_totalAddY > 0) {
        m_ElevatorCameraScript->m_fieldOfView =
            m_DefalutCameraFieldView * (1 - m_totalAddY / CAMERA_MAX_BOTTOM * 0.25f);
    } else {
        m_ElevatorCameraScript->m_fieldOfView =
            m_DefalutCameraFieldView *
            (1 - std::fabs(m_totalAddY) / std::fabs(CAMERA_MAX_TOP) * 0.15f);
    }
    SetBodyTurn(GetBodyTurn() + x);
    return applied;
}

// ---- per frame

void Player3DInput::Update() {
    if (m_nWalkSeCounter > 0) --m_nWalkSeCounter;
    // Runs before the state's branch, so a key pressed this frame already moves the player in it.
    KeyboardKeys();
    switch (m_status) {
        case STATUS::POSSIBLE:
            DragLook();
            PlayerMove();
            break;
        case STATUS::REST_MODE:
            RestModeUpdate();
            break;
        case STATUS::QWAKE_SHOCK:
            QwakeShockUpdate();
            break;
        case STATUS::CAMERA_ONLY:
            DragLook();
            break;
        // Work and disabled states end up here: they take no look or walk input, but the camera
        // motions below still run to their end.
        default:
            break;
    }
    // These follow the branch so that a bob started by PlayerMove takes its first step in the same
    // frame.
    WalkShakeUpdate();
    TatiSuwariMoveUpdate();
    JisinShakeUpdate();
    // With no finger down the lock goes, so each new drag starts with a fresh sideways sum.
    if (GetWorld().GetInput().GetTouchCount() == 0) CameraRimitReset();
}

void Player3DInput::KeyboardKeys() {
    // The desktop's arrow keys stand in for the on-screen cross keys.
    static constexpr Input::Key kKeys[] = {Input::Key::Up, Input::Key::Down, Input::Key::Left,
                                           Input::Key::Right};
    static constexpr JUUJI kKinds[] = {JUUJI::UP, JUUJI::DOWN, JUUJI::LEFT, JUUJI::RIGHT};
    const Input& in = GetWorld().GetInput();
    if (m_isKeyboardJuuji && m_juujiStatus != JUUJI::NONE) {
        // Relies on JUUJI having NONE at 0 and then up, down, left and right in the order of
        // kKeys: UP is 1 and gives index 0.
        const auto i = static_cast<size_t>(m_juujiStatus) - 1;
        // Only a direction begun on the keyboard is released here; a touched key is released by
        // its own button. The test stands before the visibility check so that a held key still
        // ends after the cross keys are hidden.
        if (!in.GetKey(kKeys[i])) {
            PointerUpJuujiKey();
        }
    }
    if (!m_isShowJuuji) return;
    for (size_t i = 0; i < 4; ++i) {
        // One direction at a time: a second key pressed while the first is held is ignored and has
        // to be pressed again later.
        if (in.GetKeyDown(kKeys[i]) && m_juujiStatus == JUUJI::NONE) {
            InputJuujiKey(kKinds[i]);
            m_isKeyboardJuuji = true;
        }
    }
}

void Player3DInput::DragLook() {
    // The touch state is read before its own update of this frame would run.
    if (m_touchStateManager != nullptr) m_touchStateManager->RefreshTouchState();
    const TouchStateManager::TouchState t =
        m_touchStateManager ? m_touchStateManager->getTouch() : TouchStateManager::TouchState{};
    // A finger lifted this frame is no longer a drag: its last place must not start the next one.
    const bool isDown = t._touch_flag && t._touch_phase != Input::Phase::Ended &&
                        t._touch_phase != Input::Phase::Canceled;
    // A held cross key stops the look. Clearing the flag makes the next drag start from its own
    // first place instead of jumping from an old one.
    if (!isDown || m_juujiStatus != JUUJI::NONE) {
        m_isCalcTiming = false;
        return;
    }
    // Screen pixels grow downwards; the drag rule counts upwards as growing, as phones report.
    const Vec2 pos{t._touch_position.x, GetWorld().GetScreen().GetHeight() - t._touch_position.y};
    if (!m_isCalcTiming) {
        m_oldVector2 = pos;
        m_isCalcTiming = true;
        return;
    }
    // A drag is measured between two calls: the first stores the place, the second applies the
    // difference and clears the flag. On a screen 1000 high, a touch going from y 600 to 590 is
    // 400 and then 410, so the difference is -10 and the plain factor of -1 makes it 10 times
    // DRAG_RATE.
    const Vec2 d{m_oldVector2.x - pos.x, m_oldVector2.y - pos.y};
    m_isCalcTiming = false;
    // Counts moves of the finger, even those whose pitch is refused at a limit.
    if (d.x != 0 || d.y != 0) ++m_nTriedLookFrames;
    AddCameraRotation(d.x * DRAG_RATE * static_cast<float>(m_nCameraReverseX),
                      d.y * DRAG_RATE * static_cast<float>(m_nCameraReverseY));
}

// The first key wins until it is released.
void Player3DInput::InputJuujiKey(INPUT_JUUJI key) {
    if (m_juujiStatus != JUUJI::NONE) return;
    m_juujiStatus = key;
}

void Player3DInput::PointerUpJuujiKey() {
    m_juujiStatus = JUUJI::NONE;
    m_isKeyboardJuuji = false;
}

// Walks one frame in the held direction, or stands still when a wall is too close. A held key is
// counted as an attempt even if the wall then stops it.
void Player3DInput::PlayerMove() {
    const bool isSuwari = m_tatiSuwariSuatus == POSE::SUWARI;
    // b is the sideways speed, d the forward speed and c the clearance to a wall that the
    // direction needs: 0.55 forward, 0.38 sideways and 0.1 backward.
    float b = 0, d = 0, c = 0;
    ANIME tati = ANIME::NONE, suwari = ANIME::SQUAT_STOP;
    if (m_juujiStatus != JUUJI::NONE) ++m_nTriedWalkFrames;
    switch (m_juujiStatus) {
        case JUUJI::NONE:
            Chara3DAnimeChange(isSuwari ? ANIME::SQUAT_STOP : ANIME::NONE);
            return;
        case JUUJI::UP:
            d = ADD_PLAYER_MOVE_Z;
            c = 0.55f;
            tati = ANIME::WALK;
            suwari = ANIME::SQUAT_WALK;
            break;
        case JUUJI::DOWN:
            d = -ADD_PLAYER_MOVE_Z;
            c = 0.1f;
            tati = ANIME::WALK;
            suwari = ANIME::SQUAT_WALK;
            break;
        case JUUJI::LEFT:
            b = -ADD_PLAYER_MOVE_X;
            c = 0.38f;
            tati = ANIME::SLIDE_WALK;
            suwari = ANIME::SLIDE_SQUAT_WALK_LEFT;
            break;
        case JUUJI::RIGHT:
            b = ADD_PLAYER_MOVE_X;
            c = 0.38f;
            tati = ANIME::SLIDE_WALK;
            suwari = ANIME::SLIDE_SQUAT_WALK_RIGHT;
            break;
    }
    // Crouching halves the sideways speed and leaves 30 percent of the forward and backward speed.
    // The wall clearance stays the same.
    if (isSuwari) {
        b *= 0.5f;
        d *= 0.3f;
    }
    // The move is given relative to the body and turned by its rotation. The result keeps the
    // speed as its length, so a separate unit vector is made for the ray.
    const Vec3 dir = Mat4::Rotation(m_playerObjTransform->localRotation)
                         .TransformDirection(GameToEngine({b, 0, d}));
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y + dir.z * dir.z);
    if (len > 0) {
        const Vec3 unit{dir.x / len, dir.y / len, dir.z / len};
        Vec3 origin = Transform3d::WorldPosition(*m_PlayerObj.Get());
        // The ray starts 1 above the body's own position instead of at its base.
        origin.y += 1;
        // The arrows' own colliders sit in the way of the walls behind them; look past them.
        float travelled = 0;
        // The fixed count ends the loop even if a ray keeps meeting arrow colliders.
        for (int guard = 0; guard < 16; ++guard) {
            auto hit = Physics::Raycast(GetWorld(), origin, unit, WALL_RAY_LENGTH - travelled);
            if (!hit) break;
            if (IsArrowColliderName(hit->collider->GetObject().GetName())) {
                // Starts the next ray just past the surface that was hit, so it does not meet it
                // again. The travelled part is added back when the wall is judged: an arrow at 0.2
                // and a wall 0.3 beyond give 0.201 + 0.3 = 0.501, which is under 0.55 and blocks a
                // forward step.
                const float step = hit->distance + 0.001f;
                travelled += step;
                origin = {origin.x + unit.x * step, origin.y + unit.y * step,
                          origin.z + unit.z * step};
                continue;
            }
            if (travelled + hit->distance < c) {
                // A blocked step returns before the sound, the movement and the bob, and the
                // figure stands still.
                Chara3DAnimeChange(isSuwari ? ANIME::SQUAT_STOP : ANIME::NONE);
                return;
            }
            break;
        }
    }
    if (m_nWalkSeCounter <= 0 && m_isWalkSound) {
        const bool isFlood = m_gameData != nullptr &&
                             m_gameData->GetRoomCondition() == ParamDef::ROOM_CONDITION::FLOOD;
        // In a flood each direction and pose makes a sound. Otherwise only walking forward or
        // backward upright does, so crouching and sidestepping are silent.
        if (isFlood || (!isSuwari && (m_juujiStatus == JUUJI::UP || m_juujiStatus == JUUJI::DOWN)))
            PlayWalkSe(isFlood);
    }
    Chara3DAnimeChange(isSuwari ? suwari : tati);
    Transform& t = *m_playerObjTransform;
    t.localPosition = {t.localPosition.x + dir.x * kDeltaTime,
                       t.localPosition.y + dir.y * kDeltaTime,
                       t.localPosition.z + dir.z * kDeltaTime};
    // A running bob is left to finish, so holding a key gives one dip after another instead of
    // restarting the first.
    if (!m_isCameraShake) {
        m_isCameraShake = true;
        m_bCameraShakeDown = true;
    }
}

// Alternates two sounds, walk_se_01 and walk_se_02, or walk_se_flood_01 and walk_se_flood_02 in
// water. The counter set at the end spaces them, and Update counts it down even while the player
// stands.
void Player3DInput::PlayWalkSe(bool isFlood) {
    const bool first = m_walkSeKind == WALK_SE_KIND::SE_01;
    const std::string name =
        std::string(isFlood ? "walk_se_flood_0" : "walk_se_0") + (first ? "1" : "2");
    // Looked up again here in case Init found no sound manager.
    if (m_soundManager == nullptr) m_soundManager = SoundManager::Get();
    if (m_soundManager != nullptr) m_soundManager->PlaySE(name);
    m_walkSeKind = first ? WALK_SE_KIND::SE_02 : WALK_SE_KIND::SE_01;
    m_nWalkSeCounter = WALK_SE_WAIT;
}

float Player3DInput::PoseCameraY(POSE pose) const {
    return pose == POSE::SUWARI ? SUWARI_CAMERA_Y_POS : TATI_CAMERA_Y_POS;
}

// Plays one dip of the camera, down past WALK_SHAKE_RANGE and back up to the height of the pose.
// Releasing the key turns it upwards early, so the camera does not keep sinking after the player
// stops.
void Player3DInput::WalkShakeUpdate() {
    if (!m_isCameraShake) return;
    // The quake shake moves the same height and shares the direction flag, so the bob gives way to
    // it.
    if (m_isJisinShake) {
        m_isCameraShake = false;
        return;
    }
    float target = m_cameraDefalutY;
    if (m_tatiSuwariSuatus == POSE::SUWARI) target -= TATI_CAMERA_Y_POS - SUWARI_CAMERA_Y_POS;
    Vec3& p = m_ElevatorCameraTrm->localPosition;
    if (m_bCameraShakeDown) {
        p.y -= WALK_SHAKE_NUM;
        if (p.y < target - WALK_SHAKE_RANGE || m_juujiStatus == JUUJI::NONE)
            m_bCameraShakeDown = false;
    } else {
        p.y += WALK_SHAKE_NUM;
        if (p.y >= target) {
            p.y = target;
            m_isCameraShake = false;
        }
    }
}

// Shakes the camera by random steps. The height bounces upwards from the pose's height, and a
// camera left below it by a bob is put back on it first; x stays within 0.015 of its default.
void Player3DInput::JisinShakeUpdate() {
    if (!m_isJisinShake) return;
    Random& r = GetWorld().GetPresentationRandom();
    Vec3& p = m_ElevatorCameraTrm->localPosition;
    const float target = PoseCameraY(m_tatiSuwariSuatus);
    const float vy = r.RangeFloat(0.01f, 0.1f);
    if (m_bCameraShakeDown) {
        p.y -= vy;
        if (p.y <= target) {
            p.y = target;
            m_bCameraShakeDown = false;
        }
    } else {
        p.y += vy;
        // The top is only tested, not clamped: a step of up to 0.1 from just below it can carry
        // the camera almost 0.2 above the pose's height.
        if (p.y >= target + 0.1f) m_bCameraShakeDown = true;
    }
    const float vx = r.RangeFloat(0.005f, 0.01f);
    if (m_bCameraShakeX) {
        p.x -= vx;
        if (p.x <= m_cameraDefalutX - 0.015f) {
            p.x = m_cameraDefalutX - 0.015f;
            m_bCameraShakeX = false;
        }
    } else {
        p.x += vx;
        if (p.x >= m_cameraDefalutX + 0.015f) {
            p.x = m_cameraDefalutX + 0.015f;
            m_bCameraShakeX = true;
        }
    }
}

void Player3DInput::QwakeShockUpdate() {
    // Pitches down 3 degrees a frame. A refused step means the lower limit is reached, and only
    // then does the code below run.
    if (AddCameraRotation(0, 3)) return;
    // The jolt has thrown the view to the floor: the player crouches and may act again.
    TouchEnable(true);
    m_status = STATUS::POSSIBLE;
    // The forced change also locks the pose button, and the slow amount makes the camera sink more
    // gently than on a press.
    SetTatiSuwariKyousei(POSE::SUWARI, true, 0.045f);
}

// ---- pose

void Player3DInput::OnTouchTatiSuwariBtn() {
    // The sound plays on each click, even when the state or a running change makes the click have
    // no effect.
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
    if (m_status == STATUS::POSSIBLE) m_isTriedTatiSuwari = true;
    TatiSuwariBtn(false);
}

// Switches to the other pose. The pose, animation and picture change at once, while the camera
// follows over several frames in TatiSuwariMoveUpdate. Forcing skips the state check but not the
// wait for a change that is still running.
void Player3DInput::TatiSuwariBtn(bool isKyousei) {
    if (!isKyousei && m_status != STATUS::POSSIBLE) return;
    if (m_isTatiSuwariMove) return;
    if (m_tatiSuwariSuatus == POSE::SUWARI) {
        m_tatiSuwariSuatus = POSE::TATI;
        Chara3DAnimeChange(ANIME::NONE);
        m_TatiSuwariImage->SetSprite(m_TatiSuwariSprits[0]);
    } else {
        m_tatiSuwariSuatus = POSE::SUWARI;
        Chara3DAnimeChange(ANIME::SQUAT_STOP);
        m_TatiSuwariImage->SetSprite(m_TatiSuwariSprits[1]);
    }
    m_isTatiSuwariMove = true;
    // The amount has to be set before this call, as SetTatiSuwariKyousei does. It goes back to 0
    // when a change ends, so a following plain press runs at normal speed.
    m_isSllowTatiSuwari = m_fSuwariSllowNum != 0;
}

// Asks for a given pose instead of toggling, so asking for the present one moves nothing. The
// button is still updated: a forced call locks it, and an unforced one or Init frees it.
void Player3DInput::SetTatiSuwariKyousei(POSE status, bool isKyousei, float suwariSppedDown) {
    if (status != m_tatiSuwariSuatus) {
        m_fSuwariSllowNum = suwariSppedDown;
        TatiSuwariBtn(isKyousei);
    }
    m_TatiSuwariBtn->m_interactable = !isKyousei;
}

void Player3DInput::TatiSuwariMoveUpdate() {
    if (!m_isTatiSuwariMove) return;
    const float target = PoseCameraY(m_tatiSuwariSuatus);
    // The slow amount is subtracted, so a negative one speeds the change up. It has to stay below
    // TATI_SUWARI_MOVE_NUM, or the camera would never come nearer to its target.
    const float step = TATI_SUWARI_MOVE_NUM - (m_isSllowTatiSuwari ? m_fSuwariSllowNum : 0.0f);
    float& y = m_ElevatorCameraTrm->localPosition.y;
    if (y < target) {
        y = std::min(target, y + step);
    } else {
        y = std::max(target, y - step);
    }
    // An exact comparison works here because min and max return the target itself on the last
    // step.
    if (y == target) {
        m_isTatiSuwariMove = false;
        m_isSllowTatiSuwari = false;
        m_fSuwariSllowNum = 0;
    }
}

// Only sends the crouching animation again; pose and camera stay. The animator test covers a call
// made before Awake has bound it.
void Player3DInput::SetSuwariKyousei() {
    if (m_tatiSuwariSuatus == POSE::SUWARI && m_animator != nullptr) {
        m_animator->SetInteger(static_cast<int>(ANIME::SQUAT_STOP));
    }
}

// Goes through the common animation change, so the collider gets its full size back as well.
void Player3DInput::StopAnimetion() {
    Chara3DAnimeChange(m_tatiSuwariSuatus == POSE::SUWARI ? ANIME::SQUAT_STOP : ANIME::NONE);
}

// Undoes what a shake left in x and y, using the height of the present pose. The depth is not
// touched, and a shake still switched on moves the camera again on the next Update.
void Player3DInput::CameraPosInit() {
    m_ElevatorCameraTrm->localPosition.x = m_cameraDefalutX;
    m_ElevatorCameraTrm->localPosition.y = PoseCameraY(m_tatiSuwariSuatus);
}

// The one place where an animation also brings its collider, position, camera and state.
// PlayerMove calls it each frame, so the ordinary animations must only repeat settings without
// side effects.
void Player3DInput::Chara3DAnimeChange(ANIME status) {
    const bool isSagyou = status == ANIME::SAGYOU_TESURI || status == ANIME::SAGYOU_DOOR;
    if (status == ANIME::REST_START || isSagyou) {
        m_animeStatus = ANIME::NONE;
        m_animator->SetInteger(static_cast<int>(ANIME::NONE));
        // This can call back into the method with NONE, which goes no deeper as NONE is neither
        // rest nor work. It stands before the settings below so that the requested animation is
        // the one that remains.
        SetTatiSuwariKyousei(POSE::TATI, false, 0.045f);
    }
    if (isSagyou) {
        // For work the collider shrinks to 5 percent of its height and 0.05 in width and depth,
        // centred on the body. The next animation that is not work restores it.
        m_boxCollider->m_size = {0.05f, m_VecCollider.y * 0.05f, 0.05f};
        m_boxCollider->m_center = {0, m_vecColliderCenter.y, 0};
    } else {
        m_boxCollider->m_size = m_VecCollider;
        m_boxCollider->m_center = m_vecColliderCenter;
    }
    m_animeStatus = status;
    m_animator->SetInteger(static_cast<int>(status));
    ElevatorManager* elevator = ElevatorManager::Get();
    if (status == ANIME::SAGYOU_DOOR) {
        // The work poses put the body at a fixed place and turn, given in game coordinates.
        // Without an elevator manager the body still moves, but the camera stays.
        m_playerObjTransform->localPosition = GameToEngine({-0.0212f, -0.003332615f, 0.5145f});
        SetBodyTurn(103.382f);
        if (elevator) elevator->CameraChange(ElevatorManager::CAMERA_KIND::DOOR_CAMERA);
    } else if (status == ANIME::SAGYOU_TESURI) {
        m_playerObjTransform->localPosition = GameToEngine({0.43f, -0.003332794f, 0.12f});
        SetBodyTurn(95.41801f);
        if (elevator) elevator->CameraChange(ElevatorManager::CAMERA_KIND::TESURI_CAMERA);
    }
    if (isSagyou) {
        // Ends normal movement and hides the cross keys. The rail then shows for the door work and
        // is hidden for the hand rail work; other animations leave it as it is.
        SetStatus(STATUS::SAGYOU);
        if (Object* rail = m_HandRail_SagyouDoor.Get())
            rail->SetActive(status == ANIME::SAGYOU_DOOR);
    }
}

// ---- rest

void Player3DInput::RestModeUpdate() {
    ElevatorManager* elevator = ElevatorManager::Get();
    // The first update of the rest turns all cameras off, and they stay off through the waiting
    // steps until step 11.
    if (m_nSubStep == 0 && elevator) elevator->CameraOff();
    if (m_nSubStep < REST_WAIT_SUB_STEP) {
        ++m_nSubStep;
        return;
    }
    // The cases begin at 10, so the wait above has to end on that number. Step 10 places the body
    // and starts the animation, step 11 shows the rest camera one update later, and step 12 waits
    // until the animation has played once. At 13 nothing matches, and the sequence holds there
    // until the sub step is set again.
    switch (m_nSubStep) {
        case 10:
            m_playerObjTransform->localPosition = GameToEngine({-0.57f, -0.0033327f, -0.1031175f});
            SetBodyTurn(90);
            Chara3DAnimeChange(ANIME::REST_START);
            ++m_nSubStep;
            break;
        case 11:
            if (elevator) elevator->CameraChange(ElevatorManager::CAMERA_KIND::REST_CAMERA);
            ++m_nSubStep;
            break;
        case 12:
            if (m_animator->GetNormalizedTime() >= 1) ++m_nSubStep;
            break;
        default:
            break;
    }
}

// ---- buttons and light

bool Player3DInput::PlayerLightOnOff(bool b) {
    // The light is taken as the camera's first child, so the order in the layout matters. False
    // means there was nothing to switch.
    Object* cam = m_ElevatorCameraObj.Get();
    if (cam == nullptr || cam->GetChildCount() == 0) return false;
    cam->GetChild(0)->SetActive(b);
    return true;
}

void Player3DInput::SakebuBtnEnable(bool b) {
    m_SakebuBtn->GetObject().SetActive(b);
}

void Player3DInput::OnTouchSakebuBtn() {
    if (SoundManager* s = SoundManager::Get()) s->PlaySE("select");
    // Without a listener the press gives only its sound.
    if (m_onSakebu) m_onSakebu();
}

// Sets the button directly, past the event flag. The next UpdateInputBtnsVisible applies the usual
// rule again.
void Player3DInput::EnableSumahoShortCutBtn(bool b) {
    m_SumahoShortCutBtn->GetObject().SetActive(b);
}

void Player3DInput::TouchEnable(bool b) {
    // The lookup here lets the call work even before Init has fetched the manager.
    if (m_touchStateManager == nullptr) m_touchStateManager = Util::GetTouchStateManager();
    if (m_touchStateManager != nullptr) m_touchStateManager->m_isPossible = b;
}

// ---- scripted placements

void Player3DInput::SetScriptPosition(Vec3 gamePos, float turn, bool changePose, POSE pose,
                                      const char* animeParamName, float pitch, bool setPitch) {
    // Takes position, turn and pitch in game terms. The body is always placed, while pose and
    // pitch change only when their flags ask for it.
    m_playerObjTransform->localPosition = GameToEngine(gamePos);
    SetBodyTurn(turn);
    if (changePose) {
        // A negative slow amount speeds the change up to 0.15 a frame, so the pose is reached
        // before the scene's first line.
        SetTatiSuwariKyousei(pose, true, -0.1f);
        // Sent directly as well, because the call above does nothing when the pose is already the
        // wanted one.
        m_animator->SetInteger(
            static_cast<int>(pose == POSE::SUWARI ? ANIME::SQUAT_STOP : ANIME::NONE));
        m_animeStatus = pose == POSE::SUWARI ? ANIME::SQUAT_STOP : ANIME::NONE;
    }
    (void)animeParamName;
    if (setPitch) {
        SetCameraPitch(pitch);
        // Without this the next look would measure its limits from the old pitch. The empty turn
        // after it then fits the field of view.
        m_totalAddY = pitch;
        AddCameraRotation(0, 0);
    }
}

// Moves and turns the body only; the pose and pitch given here are ignored because both flags are
// false.
void Player3DInput::SetDoorKojiakeShikanoSyokaiPosition() {
    SetScriptPosition({0.305f, -0.003332675f, -0.074f}, 1.145f, false, POSE::TATI, "", 0, false);
}

void Player3DInput::SetShikanoKaiwaPosition() {
    SetScriptPosition({0.237937f, -0.003332734f, 0.2788368f}, 9.241f, true, POSE::SUWARI,
                      "squat_stop", 15.5f, true);
}

void Player3DInput::SetKakogawaKaiwaPosition() {
    SetScriptPosition({0.198718f, -0.003332734f, 0.2321585f}, 35.001f, true, POSE::TATI, "stop",
                      11.5f, true);
}

// The pitch of 49.5 lies past the crouching limit of 25, but an empty turn has no sideways part
// and lifts nothing, so the view holds until a later sideways drag.
void Player3DInput::SetTenjouPanelPosition() {
    SetScriptPosition({0.3414172f, -0.003332734f, 0.2805328f}, 0.442f, true, POSE::SUWARI,
                      "squat_stop", 49.5f, true);
}
