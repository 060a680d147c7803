// A finger on a 3D arrow, through the real input path: in each state of the run where an arrow
// is shown, the player walks up to its thing with the cross keys as a player would, the arrow
// grows in, and a tap where the arrow is drawn on screen reaches the driver as that arrow.
#include <cmath>

#include "ElMainProcWorld.h"
#include "elevator/Player3DInput.h"
#include "platform/engine/Scene3d.h"

namespace {
using ARROW = Arrow3dProc::ARROW_TYPE;
using JUUJI = Player3DInput::INPUT_JUUJI;

enum class STATE { PANEL_AND_DOOR, HAND_RAIL, SHIKANO_MET, DREAM };

struct TapCase {
    const char* name;
    STATE state;
    ARROW arrow;
    // Where the player stands (cabin metres: x right, z towards the doors; nothing for the
    // dream, where the player walks straight out towards the doors until the walk stops); the
    // body then turns and the camera pitches to face the arrow.
    bool walk;
    float x, z;
    ElActionManager::ACTION_KIND expected;
    // A window much taller than the layout (9:32), the cabin drawn letterboxed in its middle, and
    // the view turned a little past the arrow so that it is drawn off the centre.
    bool tallWindow = false;
};

class ArrowTapTest : public ElMainProcWorld, public ::testing::WithParamInterface<TapCase> {
  protected:
    void SetUpState(STATE s) {
        AfterFirstCall();
        switch (s) {
            case STATE::PANEL_AND_DOOR:
                break;
            case STATE::HAND_RAIL:
                Flags({F::CALL_SYOKAI_119_SUCCESE});
                break;
            case STATE::SHIKANO_MET:
                Flags({F::CALL_SYOKAI_119_SUCCESE, F::SHIKANO_KAIWA_SYOKAI});
                break;
            case STATE::DREAM:
                Game().SetPlayStatus(PS::YUME_NO_NAKA);
                break;
        }
        Restart();
        if (s == STATE::DREAM) {
            // The dream opens with a story; the walk is the player's once it is over.
            ASSERT_GT(TicksUntil(
                          [this] {
                              return Settled() && Engine() != nullptr &&
                                     Engine()->GetState() == VnEngine::STATE::IDLE;
                          },
                          20000),
                      0);
        }
    }
    Arrow3dProc* ArrowObj(ARROW type) {
        Arrow3dManager* m = Arrow3dManager::Get();
        Object* area = m ? m->m_arrowObjs[static_cast<size_t>(type) - 1].Get() : nullptr;
        Object* arrow = area ? area->FindChild("ArrowArea/Arrow") : nullptr;
        return arrow ? arrow->GetComponent<Arrow3dProc>() : nullptr;
    }
    // Where the arrow's centre is drawn, in screen pixels: the camera's projection into the
    // 720 x 1280 view the cabin is drawn in.
    bool Projected(const Object& o, Vec2& px) {
        Camera* cam = Camera::GetActive(W());
        if (cam == nullptr) return false;
        const Vec3 p = cam->View().TransformPoint(Transform3d::WorldPosition(o));
        if (p.z >= 0) return false;
        const float t = std::tan(cam->m_fieldOfView * 3.14159265f / 360.0f);
        const float aspect = Screen::kLayoutWidth / Screen::kLayoutHeight;
        const Vec2 layout{(0.5f + p.x / -p.z / (t * aspect) / 2) * Screen::kLayoutWidth,
                          (0.5f - p.y / -p.z / t / 2) * Screen::kLayoutHeight};
        if (layout.x < 0 || layout.y < 0 || layout.x > Screen::kLayoutWidth ||
            layout.y > Screen::kLayoutHeight) {
            return false;
        }
        px = W().GetScreen().LayoutToScreen(layout);
        return true;
    }
    // Touch down and up on two frames; true when the driver handed the dispatcher `kind` on
    // one of the frames after.
    bool TapReaches(Vec2 px, ElActionManager::ACTION_KIND kind) {
        W().GetInput().QueueTouch(0, Input::Phase::Began, px);
        W().Tick();
        W().GetInput().QueueTouch(0, Input::Phase::Ended, px);
        for (int i = 0; i < 3; ++i) {
            W().Tick();
            if (Mgr().m_actionKind == kind) return true;
        }
        return false;
    }
    int Played(const std::string& name) const {
        int n = 0;
        for (const auto& r : audio->GetPlayLog()) {
            if (r.resource.size() >= name.size() &&
                r.resource.compare(r.resource.size() - name.size(), name.size(), name) == 0) {
                ++n;
            }
        }
        return n;
    }
};

TEST_P(ArrowTapTest, ATapWhereTheArrowIsDrawnTouchesIt) {
    const TapCase& c = GetParam();
    if (c.tallWindow) W().GetScreen().SetSize(720, 2560);
    SetUpState(c.state);
    ASSERT_TRUE(Arrow(static_cast<A>(static_cast<int32_t>(c.arrow))))
        << "the state does not offer the arrow";
    Player3DInput* in = Player3DInput::Get();
    ASSERT_NE(in, nullptr);
    Object* body = W().Find("PlayerObj");
    ASSERT_NE(body, nullptr);
    if (c.walk) {
        // Up held until the body stops: at the doors the walk's ray meets the door's collider.
        in->InputJuujiKey(Player3DInput::INPUT_JUUJI::UP);
        float last = 1e9f;
        for (int i = 0; i < 600; ++i) {
            Tick();
            const float z = body->GetTransform().localPosition.z;
            if (i > 10 && std::fabs(z - last) < 1e-6f) break;
            last = z;
        }
        in->PointerUpJuujiKey();
    } else {
        body->GetTransform().localPosition = {c.x, body->GetTransform().localPosition.y, -c.z};
    }
    Arrow3dProc* arrow = ArrowObj(c.arrow);
    ASSERT_NE(arrow, nullptr);
    // Turned to face the arrow, as a player drags the view round to it: the portrait view is
    // narrow, and things off to the side are out of it.
    {
        const Vec3 a = Transform3d::WorldPosition(arrow->GetObject());
        const Vec3 b = body->GetTransform().localPosition;
        const Vec3 eye = Transform3d::WorldPosition(*W().Find("PlayerObj/ElevatorCamera"));
        const float yaw = std::atan2(a.x - b.x, -(a.z - b.z)) * 180.0f / 3.14159265f;
        const float down =
            std::atan2(eye.y - a.y, std::hypot(a.x - eye.x, a.z - eye.z)) * 180.0f / 3.14159265f;
        body->GetTransform().localRotation = {0, -(yaw + (c.tallWindow ? 20.0f : 0.0f)), 0};
        ASSERT_TRUE(in->AddCameraRotation(0, down - in->m_totalAddY))
            << "the view cannot pitch to the arrow";
    }
    ASSERT_GT(TicksUntil([arrow] { return arrow->m_status == Arrow3dProc::STATUS::IDLE; }, 120), 0)
        << "the arrow never grew in where the player stands (" << EnumToName(arrow->m_status)
        << ")";
    Vec2 px;
    ASSERT_TRUE(Projected(arrow->GetObject(), px)) << "the arrow is not in view";
    audio->ClearPlayLog();
    autoRead = false;
    EXPECT_TRUE(TapReaches(px, c.expected)) << "at " << px.x << "," << px.y;
    EXPECT_EQ(Played("select"), 1);
}

using K2 = ElActionManager::ACTION_KIND;
INSTANTIATE_TEST_SUITE_P(
    Cabin, ArrowTapTest,
    ::testing::Values(TapCase{"Panel", STATE::PANEL_AND_DOOR, ARROW::ELEVATOR_PANEL, false, 0.45f,
                              0.35f, K2::ELEVATOR_PANEL},
                      TapCase{"Door", STATE::PANEL_AND_DOOR, ARROW::ELEVATOR_DOOR, false, 0.0f,
                              0.3f, K2::ELEVATOR_DOOR},
                      TapCase{"HandRail", STATE::HAND_RAIL, ARROW::HAND_RAIL, false, 0.25f, -0.05f,
                              K2::HAND_RAIL},
                      TapCase{"ShikanoAtTheDoor", STATE::SHIKANO_MET, ARROW::SHIKANO, false, 0.2f,
                              0.3f, K2::SELECT_SHIKANO},
                      TapCase{"PanelOnceShikanoIsMet", STATE::SHIKANO_MET, ARROW::ELEVATOR_PANEL,
                              false, 0.45f, 0.35f, K2::ELEVATOR_PANEL},
                      TapCase{"CeilingPanel", STATE::SHIKANO_MET, ARROW::WOOD_PANEL, false, 0.0f,
                              -0.45f, K2::TENJOU_PANEL},
                      TapCase{"ShikanoInTheDream", STATE::DREAM, ARROW::SHIKANO, true, 0, 0,
                              K2::SELECT_SHIKANO},
                      TapCase{"ShikanoInTheDreamInATallWindow", STATE::DREAM, ARROW::SHIKANO, true,
                              0, 0, K2::SELECT_SHIKANO, true}),
    [](const ::testing::TestParamInfo<TapCase>& i) { return std::string(i.param.name); });
}  // namespace
