#pragma once
// The 3D side of the engine: world transforms, the camera, meshes, lights, box colliders with
// ray casts and trigger callbacks, and a small animator. Like the UI, all of it runs and is
// tested without a GPU; the desktop renderer draws what DrawScene3d collects.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Layout.h"
#include "platform/engine/Math3d.h"

class Object;
class World;

namespace Transform3d {
// Local to world: the chain of parents' position, rotation (Euler degrees) and scale.
Mat4 WorldMatrix(const Object& o);
Vec3 WorldPosition(const Object& o);
}  // namespace Transform3d

// The view into the 3D scene. The enabled camera with the highest depth is the one drawn.
class Camera : public Component {
    SHINDO7_COMPONENT(Camera)
  public:
    float m_fieldOfView = 60;  // vertical, degrees
    float m_near = 0.05f, m_far = 100;
    int m_depth = 0;
    Color m_background{0, 0, 0, 1};
    void LoadLayout(LayoutReader& r) override;
    Mat4 View() const;
    Mat4 Projection(float aspect) const;
    // The ray from the camera through a point of the screen (0..1 across, 0..1 down).
    void ScreenRay(float sx, float sy, float aspect, Vec3& origin, Vec3& direction) const;
    static Camera* GetActive(World& world);
};

// A box, a plane (1 x 1 in x and z, facing up) or a quad (1 x 1 in x and y, facing -z), sized by
// the object's scale; a colour, an optional texture and its alpha.
class MeshRenderer : public Component {
    SHINDO7_COMPONENT(MeshRenderer)
  public:
    enum class Shape : int32_t { Box = 0, Plane = 1, Quad = 2 };
    Shape m_shape = Shape::Box;
    Color m_color;
    std::string m_texture;  // "images/..." without extension; empty for colour only
    bool m_unlit = false;   // glows at its own colour (lamps, the floor indicator)
    void LoadLayout(LayoutReader& r) override;
};

class Light : public Component {
    SHINDO7_COMPONENT(Light)
  public:
    enum class Type : int32_t { Ambient = 0, Point = 1, Spot = 2 };
    Type m_type = Type::Point;
    Color m_color;
    float m_intensity = 1;
    float m_range = 5;
    float m_spotAngle = 60;  // full cone, degrees; the spot points down its object's -y
    void LoadLayout(LayoutReader& r) override;
};

// An axis-aligned box in the object's space (rotation is ignored for hits, kept simple on
// purpose: the cabin is built square). Triggers call back when a body enters or leaves them.
class BoxCollider : public Component {
    SHINDO7_COMPONENT(BoxCollider)
  public:
    Vec3 m_center;
    Vec3 m_size{1, 1, 1};
    bool m_isTrigger = false;
    bool m_isBody = false;  // a moving body (the player) that triggers report
    void LoadLayout(LayoutReader& r) override;
    // World-space bounds.
    void Bounds(Vec3& lo, Vec3& hi) const;
    using TriggerCallback = std::function<void(BoxCollider& trigger, BoxCollider& body)>;
    void AddOnTriggerEnter(TriggerCallback cb) { onEnter_.push_back(std::move(cb)); }
    void AddOnTriggerExit(TriggerCallback cb) { onExit_.push_back(std::move(cb)); }

  private:
    friend class Physics;
    std::vector<TriggerCallback> onEnter_, onExit_;
};

class Physics {
  public:
    struct Hit {
        BoxCollider* collider = nullptr;
        float distance = 0;
        Vec3 point;
    };
    // The nearest non-trigger collider the ray meets within maxDistance.
    static std::optional<Hit> Raycast(World& world, Vec3 origin, Vec3 direction, float maxDistance,
                                      bool includeTriggers = false);
    // Compares trigger and body overlaps with the last check and calls enter and exit callbacks.
    // The world runs this once a tick, right after the updates.
    static void UpdateTriggers(World& world);
};

// States with keyframed transforms, chosen by an integer parameter `Param`: each state names
// the parameter value that selects it. The object's transform follows the current clip.
class Animator : public Component {
    SHINDO7_COMPONENT(Animator)
  public:
    struct Key {
        float time = 0;
        Vec3 position, rotation, scale{1, 1, 1};
    };
    struct State {
        std::string name;
        int param = 0;
        bool loop = false;
        std::vector<Key> keys;
    };
    void LoadLayout(LayoutReader& r) override;
    void SetInteger(int value);
    int GetInteger() const { return param_; }
    const std::string& GetCurrentStateName() const;
    bool IsInState(const std::string& name) const { return GetCurrentStateName() == name; }
    // 0 at the start of the state's clip, 1 (or more, looping) at its end.
    float GetNormalizedTime() const;
    void AddState(State s) { states_.push_back(std::move(s)); }

  protected:
    void Update() override;

  private:
    std::vector<State> states_;
    int param_ = 0;
    int current_ = -1;
    float time_ = 0;
    void Enter(int index);
    void Apply();
};

// One mesh to draw, with its world matrix, for the renderer.
struct MeshDraw {
    const MeshRenderer* mesh = nullptr;
    Mat4 world;
    float alpha = 1;
};
struct LightDraw {
    const Light* light = nullptr;
    Vec3 position;
    Vec3 direction;  // spots
};
struct Scene3dDraw {
    const Camera* camera = nullptr;
    Mat4 view;
    Vec3 cameraPosition;
    std::vector<MeshDraw> opaque, transparent;  // transparent sorted far to near
    std::vector<LightDraw> lights;
    Color ambient{0.2f, 0.2f, 0.2f, 1};
};
Scene3dDraw DrawScene3d(World& world);

void RegisterScene3dComponents();
