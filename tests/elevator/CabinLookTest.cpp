// The cabin's look on the real scene layout: what lights it once the power fails, what may
// glow in the dark, that its decoration never stands in the player's way, and that the arrow
// markers are blended rather than drawn as black squares.
#include <functional>
#include <set>

#include "CabinTestWorld.h"
#include "elevator/Arrow3dProc.h"

namespace {
// The cabin's inside in engine space (the layout's depth axis points away from the doors).
struct Box3 {
    Vec3 lo, hi;
    bool Contains(Vec3 p) const {
        return p.x > lo.x && p.x < hi.x && p.y > lo.y && p.y < hi.y && p.z > lo.z && p.z < hi.z;
    }
    bool Overlaps(Vec3 a, Vec3 b) const {
        return a.x < hi.x && b.x > lo.x && a.y < hi.y && b.y > lo.y && a.z < hi.z && b.z > lo.z;
    }
    Box3 Shrunk(float d) const {
        return {{lo.x + d, lo.y + d, lo.z + d}, {hi.x - d, hi.y - d, hi.z - d}};
    }
};
// Walls at x = +-0.8, the back at 0.85 and the door wall at -0.8, floor 0, ceiling 2.3.
const Box3 kCabin{{-0.8f, 0.0f, -0.8f}, {0.8f, 2.3f, 0.85f}};

void ForEachObject(World& w, const std::function<void(Object&)>& fn) {
    std::function<void(Object*)> walk = [&](Object* o) {
        fn(*o);
        for (size_t i = 0; i < o->GetChildCount(); ++i) walk(o->GetChild(i));
    };
    for (size_t i = 0; i < w.GetRootCount(); ++i) walk(w.GetRoot(i));
}

std::set<std::string> LightNames(const Scene3dDraw& d) {
    std::set<std::string> out;
    for (const LightDraw& l : d.lights) out.insert(l.light->GetObject().GetName());
    return out;
}

// Names of the unlit meshes drawn inside the cabin: what glows whatever the lights do.
std::set<std::string> GlowingInside(const Scene3dDraw& d) {
    std::set<std::string> out;
    for (const auto* list : {&d.opaque, &d.transparent}) {
        for (const MeshDraw& m : *list) {
            if (m.mesh->m_unlit && kCabin.Contains(m.world.TransformPoint({0, 0, 0}))) {
                out.insert(m.mesh->GetObject().GetName());
            }
        }
    }
    return out;
}
}  // namespace

TEST_F(CabinTestWorld, CabinLookEmergencyLampLightsOnlyOnceThePowerFails) {
    const Scene3dDraw before = DrawScene3d(W());
    EXPECT_TRUE(LightNames(before).count("Lamp"));
    EXPECT_FALSE(LightNames(before).count("EmergencyLight"));
    EXPECT_FALSE(GlowingInside(before).count("EmergencyLamp"));

    // The cabin as every turn after the quake sets it: rubble outside, the power off.
    elevator->DispTypeChange(ElevatorManager::ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE);
    elevator->LightOnOff(false);
    const std::set<std::string> lights = LightNames(DrawScene3d(W()));
    EXPECT_TRUE(lights.count("EmergencyLight"));
    EXPECT_FALSE(lights.count("Lamp"));
    EXPECT_FALSE(lights.count("Spot"));
}

TEST_F(CabinTestWorld, CabinLookNothingGlowsInTheDarkButTheIndicatorAndTheEmergencyLamp) {
    elevator->DispTypeChange(ElevatorManager::ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE);
    elevator->LightOnOff(false);
    EXPECT_EQ(GlowingInside(DrawScene3d(W())),
              (std::set<std::string>{"LED", "EmergencyLamp", "EmergencyHalo"}));
    // With the power on the lamp covers glow too.
    elevator->LightOnOff(true);
    const std::set<std::string> lit = GlowingInside(DrawScene3d(W()));
    EXPECT_TRUE(lit.count("LeftStrip") && lit.count("RightStrip"));
}

TEST_F(CabinTestWorld, CabinLookDreamCorridorIsNotLeftBlack) {
    elevator->DispTypeChange(ElevatorManager::ELEVATOR_DISP_TYPE::AFTER_EARTH_QUAKE);
    elevator->LightOnOff(false);
    elevator->SetYumeNoNakaRoukaDisp();
    // The building's light is off and the emergency lamp went with the rubble; the corridor
    // keeps a light of its own.
    const std::set<std::string> lights = LightNames(DrawScene3d(W()));
    EXPECT_FALSE(lights.count("BillLight"));
    EXPECT_TRUE(lights.count("EndGlow"));
}

TEST_F(CabinTestWorld, CabinLookDecorationNeverStandsInTheWay) {
    // Whatever the cabin shows, the only solid boxes are the walls, the floor, the doors' own
    // collider and the arrows (which the walk ignores): none reaches into the cabin.
    int solids = 0;
    ForEachObject(W(), [&](Object& o) {
        for (const auto& c : o.GetComponents()) {
            auto* b = dynamic_cast<BoxCollider*>(c.get());
            if (b == nullptr || b->m_isTrigger || b->m_isBody || o.GetName() == "Arrow") continue;
            ++solids;
            Vec3 lo, hi;
            b->Bounds(lo, hi);
            EXPECT_FALSE(kCabin.Shrunk(0.004f).Overlaps(lo, hi)) << o.GetPath();
        }
    });
    EXPECT_GT(solids, 5);
}

TEST_F(CabinTestWorld, CabinLookArrowsAreBlended) {
    arrows->EnableArrowBtn(Arrow3dProc::ARROW_TYPE::ELEVATOR_PANEL, true);
    Object* arrow = W().Find("Arrow3dManager/ElevatorPanel/ArrowArea/Arrow");
    ASSERT_NE(arrow, nullptr);
    arrow->GetComponent<Arrow3dProc>()->Enable(true);
    Ticks(3);
    const Scene3dDraw d = DrawScene3d(W());
    auto drawn = [&](const std::vector<MeshDraw>& list) {
        for (const MeshDraw& m : list) {
            if (&m.mesh->GetObject() == arrow) return true;
        }
        return false;
    };
    EXPECT_TRUE(drawn(d.transparent));
    EXPECT_FALSE(drawn(d.opaque));
}
