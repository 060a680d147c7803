// Touch input in the cabin on the real scene layout: drag look with its limits and reverse
// settings, walking with the wall ray, squatting, footsteps and the arrows.
#include <cmath>

#include "CabinTestWorld.h"
#include "elevator/ColliderStatusCheck.h"
#include "platform/engine/Math3d.h"
#include "platform/engine/Ui.h"
#include "widgets/TouchStateManager.h"

using JUUJI = Player3DInput::INPUT_JUUJI;
using ANIME = Player3DInput::CHARA_3D_ANIME_STATUS;
using ARROW_TYPE = Arrow3dProc::ARROW_TYPE;

namespace {
// One drag sample: a finger put down at `from`, held a frame, then moved to `to`.
void Drag(World& w, Vec2 from, Vec2 to) {
    w.GetInput().QueueTouch(0, Input::Phase::Began, from);
    w.Tick();
    w.GetInput().QueueTouch(0, Input::Phase::Moved, to);
    w.Tick();
    w.GetInput().QueueTouch(0, Input::Phase::Ended, to);
    w.Tick();
}

struct ReverseCase {
    bool reverseX, reverseY;
    float turnSign, pitchSign;  // of a drag to the right and upwards
};
}  // namespace

class InputReverseTest : public CabinTestWorld,
                         public ::testing::WithParamInterface<ReverseCase> {};

TEST_P(InputReverseTest, DragRightAndUpTurnsAndPitchesByTheSettings) {
    const ReverseCase& c = GetParam();
    Settings().m_isCameraXreverse = c.reverseX;
    Settings().m_isCameraYreverse = c.reverseY;
    input->Init();
    const float turn0 = input->GetBodyTurn(), pitch0 = input->m_totalAddY;
    // Right by 20 px and up by 10 px (screen y grows downwards).
    Drag(W(), {300, 700}, {320, 690});
    EXPECT_NEAR(input->GetBodyTurn() - turn0, c.turnSign * 10.0f, 1e-3f);
    EXPECT_NEAR(input->m_totalAddY - pitch0, c.pitchSign * 5.0f, 1e-3f);
    EXPECT_NEAR(input->GetCameraPitch(), input->m_totalAddY, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Settings, InputReverseTest,
                         ::testing::Values(ReverseCase{false, false, -1, 1},
                                           ReverseCase{true, false, 1, 1},
                                           ReverseCase{false, true, -1, -1},
                                           ReverseCase{true, true, 1, -1}));

TEST_F(CabinTestWorld, InputPitchStaysStrictlyInsideItsLimits) {
    // A long drag upwards looks down: it stops short of 55 and a sample that would cross is
    // dropped.
    for (int i = 0; i < 30; ++i) Drag(W(), {360, 700}, {360, 690});
    EXPECT_LT(input->m_totalAddY, Player3DInput::CAMERA_MAX_BOTTOM);
    EXPECT_GT(input->m_totalAddY, Player3DInput::CAMERA_MAX_BOTTOM - 5.0f);
    input->CameraRimitReset();
    const float before = input->m_totalAddY;
    EXPECT_FALSE(input->AddCameraRotation(0, 55.0f - before));  // exactly at the limit is refused
    EXPECT_FLOAT_EQ(input->m_totalAddY, before);
    // Looking down narrows the view, at most to three quarters of its default.
    EXPECT_LT(input->GetCameraFieldOfView(), input->m_DefalutCameraFieldView);
    EXPECT_GE(input->GetCameraFieldOfView(), input->m_DefalutCameraFieldView * 0.75f);
    for (int i = 0; i < 60; ++i) Drag(W(), {360, 690}, {360, 700});
    EXPECT_GT(input->m_totalAddY, Player3DInput::CAMERA_MAX_TOP);
    EXPECT_LT(input->m_totalAddY, Player3DInput::CAMERA_MAX_TOP + 5.0f);
}

TEST_F(CabinTestWorld, InputWalkStopsShortOfTheDoorsWithTheIdleAnimation) {
    input->InputJuujiKey(JUUJI::UP);
    Ticks(240);
    // The closed doors stand at 0.82 in front of the cabin's middle; the ray stops 0.55 short.
    const float z = input->GetBodyPosition().z;
    EXPECT_NEAR(z, 0.82f - 0.55f, 0.02f);
    EXPECT_EQ(input->GetAnimeStatus(), ANIME::NONE);
    input->PointerUpJuujiKey();
}

TEST_F(CabinTestWorld, InputArrowColliderDoesNotBlockTheWay) {
    // An arrow's touch box straight ahead, nearer than the blocking distance.
    Object* arrow = W().CreateObject("Arrow");
    const Vec3 body = Transform3d::WorldPosition(*W().Find("PlayerObj"));
    arrow->GetTransform().localPosition = {body.x, 1.0f, body.z - 0.3f};
    arrow->GetTransform().localScale = {0.3f, 0.3f, 0.05f};
    arrow->AddComponent<BoxCollider>();
    const float z0 = input->GetBodyPosition().z;
    input->InputJuujiKey(JUUJI::UP);
    Ticks(10);
    EXPECT_GT(input->GetBodyPosition().z, z0 + 0.07f);
    EXPECT_EQ(input->GetAnimeStatus(), ANIME::WALK);
    // The same box under another name is a wall.
    arrow->SetName("Crate");
    Ticks(2);
    const float z1 = input->GetBodyPosition().z;
    Ticks(10);
    EXPECT_FLOAT_EQ(input->GetBodyPosition().z, z1);
    EXPECT_EQ(input->GetAnimeStatus(), ANIME::NONE);
}

TEST_F(CabinTestWorld, InputSquattingSlowsTheWalkAndLowersTheCamera) {
    // In the middle of the cabin, with room all round.
    W().Find("PlayerObj")->GetTransform().localPosition = {0, 0, -0.1f};
    const float standY = input->GetCameraY();
    auto walked = [&](JUUJI key) {
        const Vec3 p0 = input->GetBodyPosition();
        input->InputJuujiKey(key);
        Ticks(60);
        input->PointerUpJuujiKey();
        W().Tick();
        const Vec3 p1 = input->GetBodyPosition();
        return std::sqrt((p1.x - p0.x) * (p1.x - p0.x) + (p1.z - p0.z) * (p1.z - p0.z));
    };
    const float standBack = walked(JUUJI::DOWN);
    const float standSide = walked(JUUJI::RIGHT);
    input->OnTouchTatiSuwariBtn();
    Ticks(30);
    EXPECT_EQ(input->GetTatiSuwari(), Player3DInput::TATI_SUWARI_STATUS::SUWARI);
    EXPECT_NEAR(input->GetCameraY(), standY - 0.75f, 1e-4f);
    const float squatBack = walked(JUUJI::DOWN);
    const float squatSide = walked(JUUJI::LEFT);
    EXPECT_NEAR(standBack, 0.5f, 0.01f);
    EXPECT_NEAR(standSide, 0.2f, 0.01f);
    EXPECT_NEAR(squatBack / standBack, 0.3f, 0.01f);
    EXPECT_NEAR(squatSide / standSide, 0.5f, 0.01f);
}

TEST_F(CabinTestWorld, InputFootstepsAreSpacedAndOnlyForStandingStepsUnlessFlooded) {
    W().Find("PlayerObj")->GetTransform().localPosition = {0, 0, -0.25f};
    audio->ClearPlayLog();
    input->InputJuujiKey(JUUJI::DOWN);
    Ticks(65);  // sounds at the first step and 60 frames later, alternating
    input->PointerUpJuujiKey();
    EXPECT_EQ(Played("walk_se_01"), 1);
    EXPECT_EQ(Played("walk_se_02"), 1);
    Ticks(70);
    audio->ClearPlayLog();
    input->InputJuujiKey(JUUJI::LEFT);
    Ticks(100);
    input->PointerUpJuujiKey();
    EXPECT_EQ(Played("walk_se_01") + Played("walk_se_02"), 0);
    Game().SetRoomCondition(ParamDef::ROOM_CONDITION::FLOOD);
    Ticks(70);
    input->InputJuujiKey(JUUJI::RIGHT);
    Ticks(100);
    input->PointerUpJuujiKey();
    EXPECT_EQ(Played("walk_se_flood_01") + Played("walk_se_flood_02"), 2);
}

TEST_F(CabinTestWorld, InputQuakeJoltThrowsTheViewDownThenCrouches) {
    input->TouchEnable(false);
    input->StartQwakeShock();
    int frames = 0;
    while (input->GetStatus() == Player3DInput::STATUS::QWAKE_SHOCK && frames < 100) {
        W().Tick();
        ++frames;
    }
    EXPECT_GT(input->m_totalAddY, 50.0f);
    EXPECT_LT(input->m_totalAddY, 55.0f);
    EXPECT_EQ(input->GetStatus(), Player3DInput::STATUS::POSSIBLE);
    EXPECT_TRUE(Util::GetTouchStateManager()->m_isPossible);
    EXPECT_EQ(input->GetTatiSuwari(), Player3DInput::TATI_SUWARI_STATUS::SUWARI);
    EXPECT_FALSE(input->m_TatiSuwariBtn->m_interactable);
}

TEST_F(CabinTestWorld, InputRestSequencePlacesTheBodyAndEndsOnTheRestCamera) {
    input->SetStatus(Player3DInput::STATUS::REST_MODE);
    EXPECT_FALSE(input->m_InputBtns[0]->GetObject().IsActiveSelf());
    Ticks(1);
    EXPECT_EQ(Camera::GetActive(W()), nullptr);
    int frames = 1;
    while (!input->IsRestSequenceEnd() && frames < 400) {
        W().Tick();
        ++frames;
    }
    EXPECT_TRUE(input->IsRestSequenceEnd());
    EXPECT_EQ(&Camera::GetActive(W())->GetObject(), elevator->m_CameraObjs[1].Get());
    EXPECT_NEAR(input->GetBodyPosition().x, -0.57f, 1e-4f);
    EXPECT_NEAR(input->GetBodyTurn(), 90.0f, 1e-4f);
}

// ---- arrows

namespace {
Arrow3dProc* ArrowOf(Arrow3dManager& m, ARROW_TYPE t) {
    return m.m_arrowObjs[static_cast<size_t>(t) - 1]
        ->FindChild("ArrowArea/Arrow")
        ->GetComponent<Arrow3dProc>();
}
}  // namespace

TEST_F(CabinTestWorld, InputArrowGrowsNearItsThingAndShrinksAwayAfterLeaving) {
    Arrow3dProc* rail = ArrowOf(*arrows, ARROW_TYPE::HAND_RAIL);
    EXPECT_EQ(rail->m_status, Arrow3dProc::STATUS::DISIBLE);
    // Next to the right-hand rail.
    W().Find("PlayerObj")->GetTransform().localPosition = {0.5f, 0, 0.05f};
    Ticks(3);
    EXPECT_EQ(rail->m_status, Arrow3dProc::STATUS::SHOW);
    const int growFrames =
        static_cast<int>(std::ceil(rail->m_defult_scale.x / Arrow3dProc::ADD_SCALE_NUM));
    Ticks(growFrames);
    EXPECT_EQ(rail->m_status, Arrow3dProc::STATUS::IDLE);
    EXPECT_FLOAT_EQ(rail->GetScale(), rail->m_defult_scale.x);

    W().Find("PlayerObj")->GetTransform().localPosition = {-0.5f, 0, 0.6f};
    int frames = 0;
    while (rail->m_status == Arrow3dProc::STATUS::IDLE && frames < 20) {
        W().Tick();
        ++frames;
    }
    EXPECT_GE(frames, 4);
    EXPECT_LE(frames, 6);
    EXPECT_EQ(rail->m_status, Arrow3dProc::STATUS::HIDE);
    Ticks(growFrames);
    EXPECT_EQ(rail->m_status, Arrow3dProc::STATUS::DISIBLE);
    EXPECT_FALSE(rail->GetObject().IsActiveSelf());
}

TEST_F(CabinTestWorld, InputTouchedArrowIsReadOnce) {
    // Next to the right-hand rail, turned to it and looking down at its arrow: a tap must land
    // inside the view the cabin is drawn in.
    W().Find("PlayerObj")->GetTransform().localPosition = {0.25f, 0, 0.05f};
    W().Find("PlayerObj")->GetTransform().localRotation = {0, -90, 0};
    input->AddCameraRotation(0, 30);
    Ticks(20);
    // Tap where the rail's arrow is drawn on screen.
    Arrow3dProc* rail = ArrowOf(*arrows, ARROW_TYPE::HAND_RAIL);
    Camera* cam = Camera::GetActive(W());
    ASSERT_NE(cam, nullptr);
    const Vec3 p = cam->View().TransformPoint(Transform3d::WorldPosition(rail->GetObject()));
    ASSERT_LT(p.z, 0) << "the arrow is behind the camera";
    const float t = std::tan(cam->m_fieldOfView * 3.14159265f / 360.0f);
    const float aspect = W().GetScreen().GetWidth() / W().GetScreen().GetHeight();
    const Vec2 px{(0.5f + p.x / -p.z / (t * aspect) / 2) * W().GetScreen().GetWidth(),
                  (0.5f - p.y / -p.z / t / 2) * W().GetScreen().GetHeight()};
    audio->ClearPlayLog();
    W().GetInput().QueueTouch(0, Input::Phase::Began, px);
    W().Tick();
    W().GetInput().QueueTouch(0, Input::Phase::Ended, px);
    W().Tick();
    EXPECT_EQ(Played("select"), 1);
    EXPECT_EQ(arrows->GetTouchArrowBtnType(), ARROW_TYPE::HAND_RAIL);
    EXPECT_EQ(arrows->GetTouchArrowBtnType(), ARROW_TYPE::NONE);

    // With touches locked the same tap does nothing.
    Util::GetTouchStateManager()->m_isPossible = false;
    W().GetInput().QueueTouch(0, Input::Phase::Began, px);
    W().Tick();
    W().GetInput().QueueTouch(0, Input::Phase::Ended, px);
    W().Tick();
    EXPECT_EQ(arrows->GetTouchArrowBtnType(), ARROW_TYPE::NONE);
}

TEST_F(CabinTestWorld, InputArrowAreasSwitchByType) {
    arrows->EnableArrowBtnAll(false);
    for (int t = 1; t <= 5; ++t) EXPECT_FALSE(arrows->IsEnable(static_cast<ARROW_TYPE>(t)));
    arrows->EnableArrowBtn(ARROW_TYPE::SHIKANO, true);
    EXPECT_TRUE(arrows->IsEnable(ARROW_TYPE::SHIKANO));
    EXPECT_FALSE(arrows->IsEnable(ARROW_TYPE::ELEVATOR_DOOR));
    arrows->EnableArrowBtn(ARROW_TYPE::TYPE_NUM, true);  // out of range: nothing
    EXPECT_FALSE(arrows->IsEnable(ARROW_TYPE::TYPE_NUM));
    EXPECT_FALSE(arrows->IsEnable(ARROW_TYPE::NONE));
}
