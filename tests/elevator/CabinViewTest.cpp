// The cabin view on the real scene layout: doors, indicators, rails, cameras and the rest
// camera's sway.
#include "CabinTestWorld.h"

using CAMERA_KIND = ElevatorManager::CAMERA_KIND;

namespace {
// One row of the door test: the pose the door starts from, the move made, and where, when and how
// loudly it must end. The suite below fills the fields by position, so a new or moved field
// changes what the existing rows mean.
struct DoorCase {
    const char* name;
    bool startOpen;
    int move;  // 0 open, 1 close, 2 narrow gap
    // In the narrow gap row the outer end is the closed position, so only the inner leaf may end
    // away from where it began.
    float innerEnd, outerEnd;
    int frames;  // until status NONE
    // Closing is counted under the same sound name as opening, which is why the closing row
    // expects one "door_open" too; the narrow gap makes none.
    int doorSounds;
};
}  // namespace

class CabinDoorTest : public CabinTestWorld, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(CabinDoorTest, MovesToItsEndInTheDocumentedFramesAndStops) {
    const DoorCase& c = GetParam();
    // The start pose is placed at once, with no movement, so the frames counted below belong to
    // the tested move alone.
    if (c.startOpen) {
        elevator->DoorOpen(true);
    } else {
        elevator->DoorClose(true);
    }
    // Cleared after the placing, so that only sounds of the move itself are counted.
    audio->ClearPlayLog();
    switch (c.move) {
        case 0:
            elevator->DoorOpen(false);
            break;
        case 1:
            elevator->DoorClose(false);
            break;
        default:
            elevator->DoorMinOpen(false);
            break;
    }
    int frames = 0;
    // The status is read before each tick, so a result of 53 means the 53rd tick ended the move.
    // The limit of 500 makes a door that never stops fail the comparison below instead of hanging
    // the run.
    while (elevator->m_status != ElevatorManager::STATUS::NONE && frames < 500) {
        W().Tick();
        ++frames;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), c.innerEnd);
    EXPECT_FLOAT_EQ(elevator->GetOuterDoorX(), c.outerEnd);
    EXPECT_EQ(Played("door_open"), c.doorSounds);
    // Once there the leaves stay.
    Ticks(5);
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), c.innerEnd);
}

// The last argument names each test after its row, so row names must be unique and hold only
// characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(
    Doors, CabinDoorTest,
    ::testing::Values(DoorCase{"OpenFromClosed", false, 0, ElevatorManager::DOOR_INNER_OPEN_X,
                               ElevatorManager::DOOR_OUTER_OPEN_X, 53, 1},
                      DoorCase{"CloseFromOpen", true, 1, ElevatorManager::DOOR_INNER_CLOSE_X,
                               ElevatorManager::DOOR_OUTER_CLOSE_X, 53, 1},
                      DoorCase{"NarrowGapFromClosed", false, 2,
                               ElevatorManager::DOOR_INNNER_MIN_OPEN,
                               ElevatorManager::DOOR_OUTER_CLOSE_X, 57, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CabinTestWorld, CabinDoorPlacedAtOnceMakesNoSound) {
    audio->ClearPlayLog();
    elevator->DoorOpen(true);
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), ElevatorManager::DOOR_INNER_OPEN_X);
    EXPECT_FLOAT_EQ(elevator->GetOuterDoorX(), ElevatorManager::DOOR_OUTER_OPEN_X);
    // Called on a fully open door, so the narrow gap is an absolute pose that also brings the
    // outer leaf back in, not an offset from where the leaves stand.
    elevator->DoorMinOpen(true);
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), -0.05f);
    EXPECT_FLOAT_EQ(elevator->GetOuterDoorX(), -0.29f);
    EXPECT_EQ(elevator->m_status, ElevatorManager::STATUS::NONE);
    EXPECT_EQ(Played("door_open"), 0);
}

TEST_F(CabinTestWorld, CabinIndicatorTakesOnlyFloorsOneToEight) {
    elevator->ChangeLEDpanelDisp(5);
    EXPECT_EQ(elevator->m_objLED->m_texture, "images/elevator/led_5");
    // The values just outside the range are ignored, not clamped: a clamped 9 would show led_8 and
    // a clamped 0 led_1, but led_5 has to stay.
    elevator->ChangeLEDpanelDisp(0);
    elevator->ChangeLEDpanelDisp(9);
    EXPECT_EQ(elevator->m_objLED->m_texture, "images/elevator/led_5");
    elevator->ChangeSotoLEDpanelDisp(8);
    // Without this check an empty list would let the loop below pass having compared nothing.
    ASSERT_FALSE(elevator->m_SotoElLedObj.empty());
    for (auto* m : elevator->m_SotoElLedObj) EXPECT_EQ(m->m_texture, "images/elevator/led_8");
    // The indicators outside and the one in the cabin are set separately: 8 outside leaves 5
    // inside.
    EXPECT_EQ(elevator->m_objLED->m_texture, "images/elevator/led_5");
}

TEST_F(CabinTestWorld, CabinHandRailAndSceneryFollowTheQuake) {
    // Reads the object's own switch only, so a hidden parent does not count as hidden here.
    auto shown = [](const Ref<Object>& o) { return o->IsActiveSelf(); };
    EXPECT_TRUE(shown(elevator->m_HandRailRobj[0]));
    EXPECT_FALSE(shown(elevator->m_HandRailRobj[1]));
    elevator->DispChangeHandRail(ElevatorManager::HAND_RAIL_DISP_TYPE::AFTER_EARTH_QUAKE);
    EXPECT_FALSE(shown(elevator->m_HandRailRobj[0]));
    EXPECT_TRUE(shown(elevator->m_HandRailRobj[1]));
    // NONE hides both rails, the whole and the changed one, rather than leaving the last choice
    // standing.
    elevator->DispChangeHandRail(ElevatorManager::HAND_RAIL_DISP_TYPE::NONE);
    EXPECT_FALSE(shown(elevator->m_HandRailRobj[0]));
    EXPECT_FALSE(shown(elevator->m_HandRailRobj[1]));

    elevator->DispTypeChange(ElevatorManager::ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE);
    for (const auto& o : elevator->m_BillObjects) EXPECT_FALSE(shown(o));
    for (const auto& o : elevator->m_RubbleObjects) EXPECT_TRUE(shown(o));
    elevator->LightOnOff(false);
    EXPECT_FALSE(elevator->IsLightOn());
    for (const auto& o : elevator->m_spotLights) EXPECT_FALSE(shown(o));
}

TEST_F(CabinTestWorld, CabinCameraChangeLeavesOneCameraDrawing) {
    for (int k = 0; k < static_cast<int>(CAMERA_KIND::NUM); ++k) {
        elevator->CameraChange(static_cast<CAMERA_KIND>(k));
        Camera* active = Camera::GetActive(W());
        ASSERT_NE(active, nullptr);
        // The kind's number is the index into m_CameraObjs, so the enum and the scene's camera
        // list must keep the same order.
        EXPECT_EQ(&active->GetObject(), elevator->m_CameraObjs[static_cast<size_t>(k)].Get()) << k;
    }
    elevator->CameraOff();
    // With every camera off there is no active one, so code that asks for it has to expect null.
    EXPECT_EQ(Camera::GetActive(W()), nullptr);
}

TEST_F(CabinTestWorld, CabinRestCameraSwayReturnsToItsStart) {
    Transform& rest = elevator->m_CameraObjs[1]->GetTransform();
    // A copy of the rotation, while rest is a reference that follows the camera as it sways.
    const Vec3 start = rest.localRotation;
    elevator->RestCameraShake(0);
    int frames = 0;
    while (elevator->m_status == ElevatorManager::STATUS::REST_CAMERA_SHAKE && frames < 200) {
        W().Tick();
        ++frames;
    }
    // Even a sway of no requested length makes one full dip of 4 degrees before it settles.
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 40);
    // Compared exactly: the sway must put the starting rotation back, so repeated sways cannot add
    // up to a tilt.
    EXPECT_EQ(rest.localRotation, start);

    elevator->RestCameraShake(60);
    float lo = start.x, hi = start.x;
    frames = 0;
    while (elevator->m_status == ElevatorManager::STATUS::REST_CAMERA_SHAKE && frames < 500) {
        W().Tick();
        lo = std::min(lo, rest.localRotation.x);
        hi = std::max(hi, rest.localRotation.x);
        ++frames;
    }
    // The requested length is a minimum: a sway of 60 runs on past frame 60 until it has settled.
    EXPECT_GT(frames, 60);
    EXPECT_LT(frames, 500);
    // The swing must pass 3.5 degrees on both sides of the start, a little under the 4 degrees of
    // a full dip.
    EXPECT_LT(lo, start.x - 3.5f);
    EXPECT_GT(hi, start.x + 3.5f);
    EXPECT_EQ(rest.localRotation, start);
}

TEST_F(CabinTestWorld, CabinDreamCorridorOpensTheWayOut) {
    // The quake's look comes first, so the corridor has to clear the rubble and bring the building
    // back itself.
    elevator->DispTypeChange(ElevatorManager::ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE);
    elevator->SetYumeNoNakaRoukaDisp();
    EXPECT_FLOAT_EQ(elevator->GetInnerDoorX(), ElevatorManager::DOOR_INNER_OPEN_X);
    for (const auto& o : elevator->m_RubbleObjects) EXPECT_FALSE(o->IsActiveSelf());
    for (const auto& o : elevator->m_BillObjects) EXPECT_TRUE(o->IsActiveSelf());
    EXPECT_FALSE(elevator->m_BillLight->IsActiveSelf());
    EXPECT_TRUE(elevator->m_YumeNoNakaRoukaObj->IsActiveSelf());
    // Open leaves are not enough: the walk is stopped by this collider, so it must be off for the
    // player to get out.
    EXPECT_FALSE(elevator->m_DoorCollider->IsActiveSelf());
    EXPECT_EQ(elevator->m_nSotoLedNum, 8);
}

TEST_F(CabinTestWorld, CabinEveryElevatorLayoutBuildsWithoutFaults) {
    // Each layout builds on the cabin scene with its components bound; a missing child, sprite
    // or component is reported and fails here rather than in the middle of a run.
    for (const char* res :
         {"prefab/elevator/ELevatorSyokaiDisp", "prefab/elevator/ELevatorSyokaiDisp2",
          "prefab/elevator/ELevatorShikanoSyokaiDisp", "prefab/elevator/ELFloodStartDisp",
          "prefab/elevator/ElBatteryZeroSyokaiDisp", "prefab/elevator/BatteryZeroDispCanvas",
          "prefab/elevator/BatteryZeroUi", "prefab/elevator/KajiCanvas",
          "prefab/elevator/DustCanvas", "prefab/elevator/SamuiCanvas",
          "prefab/elevator/KakogawaSyokaiVoiceObj", "prefab/elevator/SumahoJisinSokuhouCanvas",
          "prefab/elevator/ActionResultObj", "prefab/ResultDispCanvas",
          "prefab/common/CommonAddParamNums"}) {
        // Errors pile up in the world, so the count is taken anew for each layout and a fault is
        // blamed on the one that caused it.
        const size_t before = W().GetErrors().size();
        Object* o = W().Instantiate(res, W().Find("GameMainObj"));
        EXPECT_NE(o, nullptr) << res;
        EXPECT_EQ(W().GetErrors().size(), before)
            << res << ": " << (W().GetErrors().empty() ? "" : W().GetErrors().back());
        if (o != nullptr) o->Destroy();
        // A frame passes before the next layout is built. An error raised here is not tied to a
        // layout by name, but still fails the test in TearDown.
        W().Tick();
    }
}

TEST_F(CabinTestWorld, CabinWellKnownObjectsAreFoundByTheirTags) {
    // Compared by address, so a second object with the same name or look would not pass.
    EXPECT_EQ(Util::GetElevatorObject(), &elevator->GetObject());
    ASSERT_NE(Util::GetPlayerObject(), nullptr);
    EXPECT_EQ(Util::GetPlayerObject(), W().Find("PlayerObj"));
    ASSERT_NE(Util::GetGameMainObj(), nullptr);
    EXPECT_EQ(Util::GetGameMainObj()->GetName(), "GameMainObj");
}
