/*
 * Checks the 3D side of the engine: matrix math, parented transforms, ray casts, trigger
 * callbacks, animation, and the choice and sorting of what is drawn. Most tests place objects in a
 * small world, query it directly or after some ticks, and compare positions worked out by hand.
 * The callbacks and the animator advance only with Tick, while ray casts and the draw list are
 * read on demand.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"

namespace {
class Scene3dTest : public ::testing::Test {
  protected:
    World world;
    // Makes a root object with a box collider centred on pos. The flags mark it as a trigger zone
    // or as a moving body; with both false it is a solid box.
    Object* Box(const std::string& name, Vec3 pos, Vec3 size, bool trigger = false,
                bool body = false) {
        Object* o = world.CreateObject(name);
        o->GetTransform().localPosition = pos;
        auto* c = o->AddComponent<BoxCollider>();
        c->m_size = size;
        c->m_isTrigger = trigger;
        c->m_isBody = body;
        return o;
    }
};

TEST(Math3dTest, TransformsComposeAndInvert) {
    const Mat4 m =
        Mat4::Translation({1, 2, 3}) * Mat4::Rotation({0, 90, 0}) * Mat4::Scale({2, 2, 2});
    const Vec3 p = m.TransformPoint({1, 0, 0});  // scaled to 2, turned a quarter about y: -z
    // The rightmost matrix applies first: (1, 0, 0) becomes (2, 0, 0), then (0, 0, -2), and the
    // translation brings it to (1, 2, 1).
    EXPECT_NEAR(p.x, 1, 1e-5);
    EXPECT_NEAR(p.y, 2, 1e-5);
    EXPECT_NEAR(p.z, 1, 1e-5);
    const Vec3 back = m.InverseAffine().TransformPoint(p);
    EXPECT_NEAR(back.x, 1, 1e-5);
    EXPECT_NEAR(back.y, 0, 1e-5);
    EXPECT_NEAR(back.z, 0, 1e-5);
}

TEST_F(Scene3dTest, WorldTransformFollowsParents) {
    Object* parent = world.CreateObject("Cabin");
    parent->GetTransform().localPosition = {0, 1, 0};
    parent->GetTransform().localScale = {2, 2, 2};
    Object* child = world.CreateObject("Panel", parent);
    child->GetTransform().localPosition = {1, 0, 0};
    const Vec3 p = Transform3d::WorldPosition(*child);
    // The parent's scale applies before its offset: x is 1 * 2 + 0 = 2 and y is 0 * 2 + 1 = 1.
    EXPECT_NEAR(p.x, 2, 1e-5);
    EXPECT_NEAR(p.y, 1, 1e-5);
}

TEST_F(Scene3dTest, RaycastHitsTheNearestSolidBoxOnly) {
    Box("far", {0, 0, -5}, {1, 1, 1});
    Box("near", {0, 0, -2}, {1, 1, 1});
    Box("zone", {0, 0, -1}, {1, 1, 1}, true);
    // The ray starts inside this box, yet it must not be hit, because it is a body.
    Box("player", {0, 0, 0}, {0.5f, 2, 0.5f}, false, true);
    auto hit = Physics::Raycast(world, {0, 0, 0}, {0, 0, -1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider->GetObject().GetName(), "near");
    // The box at z = -2 is one unit deep, so its front face lies at -1.5.
    EXPECT_NEAR(hit->distance, 1.5f, 1e-4);
    auto withTriggers = Physics::Raycast(world, {0, 0, 0}, {0, 0, -1}, 100, true);
    EXPECT_EQ(withTriggers->collider->GetObject().GetName(), "zone");
    // A reach of 1 stops short of that face, and the nearer zone is skipped as a trigger.
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 0, -1}, 1.0f));
    EXPECT_FALSE(Physics::Raycast(world, {0, 0, 0}, {0, 1, 0}, 100));
    world.Find("near")->SetActive(false);
    EXPECT_EQ(Physics::Raycast(world, {0, 0, 0}, {0, 0, -1}, 100)->collider->GetObject().GetName(),
              "far");
}

TEST_F(Scene3dTest, TriggersReportEnterOnceAndExit) {
    // Covers z from -4 to -2. The player is 0.5 deep, so at 0 it is well clear and at -2.5 it lies
    // wholly inside.
    Object* zone = Box("zone", {0, 0, -3}, {2, 2, 2}, true);
    Object* player = Box("player", {0, 0, 0}, {0.5f, 1, 0.5f}, false, true);
    std::vector<std::string> log;
    auto* trigger = zone->GetComponent<BoxCollider>();
    trigger->AddOnTriggerEnter(
        [&](BoxCollider&, BoxCollider& b) { log.push_back("enter " + b.GetObject().GetName()); });
    trigger->AddOnTriggerExit(
        [&](BoxCollider&, BoxCollider& b) { log.push_back("exit " + b.GetObject().GetName()); });
    world.Tick();
    EXPECT_TRUE(log.empty());
    player->GetTransform().localPosition = {0, 0, -2.5f};
    world.Tick();
    // A second tick inside the zone must not report another enter.
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enter player"}));
    player->GetTransform().localPosition = {0, 0, 3};
    world.Tick();
    EXPECT_EQ(log, (std::vector<std::string>{"enter player", "exit player"}));
    // A destroyed body leaves without a callback on a dangling collider.
    player->GetTransform().localPosition = {0, 0, -3};
    world.Tick();
    player->Destroy();
    world.Tick();
    world.Tick();
    // Enter, exit and the second enter; destroying the player adds no exit.
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(Scene3dTest, AnimatorFollowsItsParameterAndInterpolates) {
    Object* door = world.CreateObject("Door");
    auto* anim = door->AddComponent<Animator>();
    anim->AddState({"Close", 0, false, {{0, {0, 0, 0}, {}, {1, 1, 1}}}});
    // The state is chosen by the integer parameter, here 1. Its keys move x from 0 to 0.6 over one
    // second.
    anim->AddState(
        {"Open", 1, false, {{0, {0, 0, 0}, {}, {1, 1, 1}}, {1, {0.6f, 0, 0}, {}, {1, 1, 1}}}});
    world.Tick();
    EXPECT_TRUE(anim->IsInState("Close"));
    anim->SetInteger(1);
    for (int i = 0; i < 31; ++i) world.Tick();  // half a second into the one-second clip
    EXPECT_TRUE(anim->IsInState("Open"));
    // Halfway gives 0.6 * 0.5 = 0.3. One tick moves the door about 0.01, so the tolerance allows
    // for a tick either way.
    EXPECT_NEAR(door->GetTransform().localPosition.x, 0.3f, 0.02f);
    for (int i = 0; i < 60; ++i) world.Tick();
    EXPECT_NEAR(door->GetTransform().localPosition.x, 0.6f, 1e-5);  // holds its last key
    EXPECT_GE(anim->GetNormalizedTime(), 1.0f);
}

TEST_F(Scene3dTest, ActiveCameraAndDrawListSortTransparentFarToNear) {
    Object* a = world.CreateObject("CamA");
    a->AddComponent<Camera>()->m_depth = 0;
    Object* b = world.CreateObject("CamB");
    b->AddComponent<Camera>()->m_depth = 5;
    // The camera with the greater depth wins until it is switched off.
    EXPECT_EQ(Camera::GetActive(world), b->GetComponent<Camera>());
    b->SetActive(false);
    EXPECT_EQ(Camera::GetActive(world), a->GetComponent<Camera>());

    // Created out of depth order, so the draw list has to sort them to -8, -4, -2. The alpha of
    // 0.5 is what makes them transparent.
    for (float z : {-2.0f, -8.0f, -4.0f}) {
        Object* w = world.CreateObject("Water");
        w->GetTransform().localPosition = {0, 0, z};
        w->AddComponent<MeshRenderer>()->m_color = {0.2f, 0.4f, 1, 0.5f};
    }
    world.CreateObject("Wall")->AddComponent<MeshRenderer>();
    Object* amb = world.CreateObject("Ambient");
    auto* l = amb->AddComponent<Light>();
    l->m_type = Light::Type::Ambient;
    l->m_color = {0.5f, 0.5f, 0.5f, 1};
    l->m_intensity = 0.5f;
    const Scene3dDraw d = DrawScene3d(world);
    ASSERT_EQ(d.camera, a->GetComponent<Camera>());
    EXPECT_EQ(d.opaque.size(), 1u);
    ASSERT_EQ(d.transparent.size(), 3u);
    EXPECT_NEAR(d.transparent[0].world.TransformPoint({}).z, -8, 1e-5);
    EXPECT_NEAR(d.transparent[2].world.TransformPoint({}).z, -2, 1e-5);
    // Colour times intensity, 0.5 * 0.5. An ambient light goes into this sum and not into the list
    // of lights.
    EXPECT_NEAR(d.ambient.r, 0.25f, 1e-5);
    EXPECT_TRUE(d.lights.empty());

    // The ray through the centre of the screen is the camera's forward.
    Vec3 o, dir;
    a->GetComponent<Camera>()->ScreenRay(0.5f, 0.5f, 720.0f / 1280, o, dir);
    EXPECT_NEAR(dir.z, -1, 1e-5);
}
}  // namespace
