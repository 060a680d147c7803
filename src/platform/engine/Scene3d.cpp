/*
 * Computes the 3D scene on the CPU: world matrices, camera views and rays, box bounds and hits,
 * trigger events, keyframed poses and the list of things to draw. World matrices are rebuilt from
 * the parent chain at each call, so a changed transform shows in the next query with nothing to
 * invalidate. Scene-wide queries share one walk over the active objects, and its order settles
 * ties. The trigger check compares the present overlaps with those the World kept from the last
 * call. The animator writes its object's local transform, which later queries then read.
 */
#include "platform/engine/Scene3d.h"

#include <algorithm>

#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace {
// Every live object whose whole chain is active, parents first.
void ForEachActive(World& world, const std::function<void(Object&)>& fn) {
    // A named std::function, because a lambda held in an auto variable cannot call itself. An
    // inactive or dying object returns before its children are visited, so its whole branch drops
    // out.
    std::function<void(Object*)> walk = [&](Object* o) {
        if (!o->IsActiveSelf() || !o->IsAlive()) return;
        fn(*o);
        for (size_t i = 0; i < o->GetChildCount(); ++i) walk(o->GetChild(i));
    };
    for (size_t i = 0; i < world.GetRootCount(); ++i) walk(world.GetRoot(i));
}
}  // namespace

namespace Transform3d {
Mat4 WorldMatrix(const Object& o) {
    const Transform& t = o.GetTransform();
    // Points are scaled first, then rotated, then moved, and the parent's matrix comes last.
    // Without rotation, x = 1 under scale 2 and position 5 lands at 7.
    const Mat4 local = Mat4::Translation(t.localPosition) * Mat4::Rotation(t.localRotation) *
                       Mat4::Scale(t.localScale);
    return o.GetParent() ? WorldMatrix(*o.GetParent()) * local : local;
}
Vec3 WorldPosition(const Object& o) {
    return WorldMatrix(o).TransformPoint({0, 0, 0});
}
}  // namespace Transform3d

// ---- camera

void Camera::LoadLayout(LayoutReader& r) {
    r.Read("fieldOfView", m_fieldOfView);
    r.Read("near", m_near);
    r.Read("far", m_far);
    r.Read("depth", m_depth);
    r.Read("background", m_background);
    r.Finish();
}

Mat4 Camera::View() const {
    // The camera looks down its own -z with +y up; its scale does not distort the view.
    const Object& o = GetObject();
    Mat4 w = Transform3d::WorldMatrix(o);
    // Columns 0 to 2 hold the object's axes in world space; bringing them to unit length strips
    // the scale of the whole parent chain. Column 3, the position, stays as it is.
    for (int c = 0; c < 3; ++c) {
        const Vec3 axis = Normalize({w.At(0, c), w.At(1, c), w.At(2, c)});
        w.At(0, c) = axis.x;
        w.At(1, c) = axis.y;
        w.At(2, c) = axis.z;
    }
    return w.InverseAffine();
}

Mat4 Camera::Projection(float aspect) const {
    return Mat4::Perspective(m_fieldOfView, aspect > 0 ? aspect : 1, std::max(0.001f, m_near),
                             std::max(m_near + 0.01f, m_far));
}

void Camera::ScreenRay(float sx, float sy, float aspect, Vec3& origin, Vec3& direction) const {
    // Converts to radians and halves in one step. At 60 degrees t is tan(30) = 0.577, half the
    // height of the view one unit ahead. The screen's centre (0.5, 0.5) gives local (0, 0, -1),
    // and the top-left corner at aspect 1 gives (-0.577, 0.577, -1).
    const float t = std::tan(m_fieldOfView * 3.14159265358979f / 360.0f);
    const Vec3 local{(sx * 2 - 1) * t * aspect, (1 - sy * 2) * t, -1};
    // Inverting the view gives the camera's pose without its scale, so the ray agrees with what
    // View shows.
    const Mat4 w = View().InverseAffine();
    origin = w.TransformPoint({0, 0, 0});
    direction = Normalize(w.TransformDirection(local));
}

Camera* Camera::GetActive(World& world) {
    Camera* best = nullptr;
    // The strict depth comparison leaves a tie with the camera met first in the walk.
    ForEachActive(world, [&](Object& o) {
        if (auto* c = o.GetComponent<Camera>();
            c && c->IsEnabled() && (!best || c->m_depth > best->m_depth))
            best = c;
    });
    return best;
}

// ---- meshes and lights

void MeshRenderer::LoadLayout(LayoutReader& r) {
    // ReadChoice works on a list index, so the order of the names has to match the Shape values:
    // "plane" is index 1 and so is Shape::Plane.
    int shape = static_cast<int>(m_shape);
    r.ReadChoice("shape", {"box", "plane", "quad"}, shape);
    m_shape = static_cast<Shape>(shape);
    r.Read("color", m_color);
    r.Read("texture", m_texture);
    if (!m_texture.empty() && !r.GetWorld().GetResources().Exists(m_texture + ".png")) {
        r.Fail("no texture \"" + m_texture + "\"");
    }
    r.Read("unlit", m_unlit);
    r.Finish();
}

void Light::LoadLayout(LayoutReader& r) {
    int type = static_cast<int>(m_type);
    r.ReadChoice("lightType", {"ambient", "point", "spot"}, type);
    m_type = static_cast<Type>(type);
    r.Read("color", m_color);
    r.Read("intensity", m_intensity);
    r.Read("range", m_range);
    r.Read("spotAngle", m_spotAngle);
    r.Finish();
}

// ---- colliders

void BoxCollider::LoadLayout(LayoutReader& r) {
    r.Read("center", m_center);
    r.Read("size", m_size);
    r.Read("isTrigger", m_isTrigger);
    r.Read("isBody", m_isBody);
    r.Finish();
}

// Encloses the eight transformed corners, so a rotated box gets the larger upright box around it:
// a unit cube turned 45 degrees about y becomes about 1.414 wide in x and z. The start values are
// inverted so that the first corner replaces them.
void BoxCollider::Bounds(Vec3& lo, Vec3& hi) const {
    const Mat4 w = Transform3d::WorldMatrix(GetObject());
    lo = {1e30f, 1e30f, 1e30f};
    hi = {-1e30f, -1e30f, -1e30f};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sides: i = 5 (binary 101) is +x, -y, +z.
        const Vec3 corner{m_center.x + ((i & 1) ? 0.5f : -0.5f) * m_size.x,
                          m_center.y + ((i & 2) ? 0.5f : -0.5f) * m_size.y,
                          m_center.z + ((i & 4) ? 0.5f : -0.5f) * m_size.z};
        const Vec3 p = w.TransformPoint(corner);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
}

namespace {
void Colliders(World& world, std::vector<BoxCollider*>& out) {
    ForEachActive(world, [&](Object& o) {
        for (const auto& c : o.GetComponents()) {
            if (auto* b = dynamic_cast<BoxCollider*>(c.get()); b && b->IsEnabled() && b->IsAlive())
                out.push_back(b);
        }
    });
}

// Slab test; the distance along a unit direction, or nothing.
std::optional<float> RayBox(Vec3 o, Vec3 d, Vec3 lo, Vec3 hi) {
    // Starting tmin at 0 rejects boxes behind the origin and makes an origin inside a box yield 0.
    // From x = 0 along +x, a box from 2 to 3 gives 2, while one from -3 to -2 pulls tmax down to
    // -2, below tmin.
    float tmin = 0, tmax = 1e30f;
    const float os[3] = {o.x, o.y, o.z}, ds[3] = {d.x, d.y, d.z}, los[3] = {lo.x, lo.y, lo.z},
                his[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        // The ray runs parallel to this pair of faces, so there is no useful crossing to divide
        // for; the origin must simply lie between them.
        if (std::fabs(ds[a]) < 1e-9f) {
            if (os[a] < los[a] || os[a] > his[a]) return std::nullopt;
            continue;
        }
        float t1 = (los[a] - os[a]) / ds[a], t2 = (his[a] - os[a]) / ds[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    return tmin;
}

}  // namespace

std::optional<Physics::Hit> Physics::Raycast(World& world, Vec3 origin, Vec3 direction,
                                             float maxDistance, bool includeTriggers) {
    std::vector<BoxCollider*> all;
    Colliders(world, all);
    // RayBox measures in lengths of d, so d needs unit length for the distance and maxDistance to
    // be in world units.
    const Vec3 d = Normalize(direction);
    std::optional<Hit> best;
    for (BoxCollider* c : all) {
        if (c->m_isTrigger && !includeTriggers) continue;
        if (c->m_isBody) continue;  // the player's own body never blocks its view
        Vec3 lo, hi;
        c->Bounds(lo, hi);
        if (auto t = RayBox(origin, d, lo, hi);
            t && *t <= maxDistance && (!best || *t < best->distance)) {
            best = Hit{c, *t, origin + d * *t};
        }
    }
    return best;
}

// Builds the present set of trigger and body pairs, compares it with the last set in both
// directions and only then calls back, all enters before all exits. A collider that is disabled or
// whose object went inactive is not gathered, so its pairs count as left and give an exit.
void Physics::UpdateTriggers(World& world) {
    std::vector<BoxCollider*> all;
    Colliders(world, all);
    auto& before = world.GetTriggerOverlaps();
    // Weak handles: a destroyed collider reads as absent, and a new one at the same address
    // is never taken for it.
    auto wasOverlapping = [&](const BoxCollider* t, const BoxCollider* b) {
        return std::any_of(before.begin(), before.end(), [&](const auto& p) {
            return p.first.Get() == t && p.second.Get() == b;
        });
    };
    std::vector<std::pair<Ref<Component>, Ref<Component>>> now;
    std::vector<std::pair<BoxCollider*, BoxCollider*>> entered, exited;
    // Each body's bounds once, not once per trigger: a tick runs this over the whole cabin.
    struct Body {
        BoxCollider* collider;
        Vec3 lo, hi;
    };
    std::vector<Body> bodies;
    for (BoxCollider* b : all) {
        if (!b->m_isBody) continue;
        bodies.push_back({b, {}, {}});
        b->Bounds(bodies.back().lo, bodies.back().hi);
    }
    for (BoxCollider* t : all) {
        if (!t->m_isTrigger || bodies.empty()) continue;
        Vec3 tlo, thi;
        t->Bounds(tlo, thi);
        for (const Body& body : bodies) {
            BoxCollider* b = body.collider;
            if (b == t) continue;
            const Vec3 &blo = body.lo, &bhi = body.hi;
            const bool overlap = tlo.x <= bhi.x && thi.x >= blo.x && tlo.y <= bhi.y &&
                                 thi.y >= blo.y && tlo.z <= bhi.z && thi.z >= blo.z;
            if (!overlap) continue;
            now.push_back({t->GetRefAs<Component>(), b->GetRefAs<Component>()});
            if (!wasOverlapping(t, b)) entered.push_back({t, b});
        }
    }
    for (const auto& p : before) {
        auto* t = dynamic_cast<BoxCollider*>(p.first.Get());
        auto* b = dynamic_cast<BoxCollider*>(p.second.Get());
        // A pair with a destroyed side is dropped without an exit callback, since there is no
        // collider left to hand over.
        if (t == nullptr || b == nullptr) continue;
        const bool still = std::any_of(now.begin(), now.end(), [&](const auto& q) {
            return q.first.Get() == t && q.second.Get() == b;
        });
        if (!still) exited.push_back({t, b});
    }
    // Stored before the callbacks, so the World already holds the new set when they run.
    // wasOverlapping reads the old set and must not be used after this point.
    before = std::move(now);
    for (auto& [t, b] : entered) {
        const auto cbs = t->onEnter_;
        for (const auto& cb : cbs) cb(*t, *b);
    }
    for (auto& [t, b] : exited) {
        const auto cbs = t->onExit_;
        for (const auto& cb : cbs) cb(*t, *b);
    }
}

// ---- animator

void Animator::LoadLayout(LayoutReader& r) {
    if (const auto* states = r.ReadRaw("states")) {
        if (!states->is_array()) r.Fail("field \"states\" must be a list");
        for (const auto& s : *states) {
            State st;
            if (!s.is_object() || !s.contains("name") || !s["name"].is_string())
                r.Fail("a state needs a \"name\"");
            st.name = s["name"].get<std::string>();
            if (s.contains("param") && s["param"].is_number_integer())
                st.param = s["param"].get<int>();
            if (s.contains("loop") && s["loop"].is_boolean()) st.loop = s["loop"].get<bool>();
            if (s.contains("keys")) {
                if (!s["keys"].is_array())
                    r.Fail("state \"" + st.name + "\": \"keys\" must be a list");
                for (const auto& k : s["keys"]) {
                    // Fields left out take Key's defaults, not the previous key's values: a key
                    // without "scale" brings the object back to scale 1.
                    Key key;
                    auto v3 = [&](const char* f, Vec3& out) {
                        if (!k.contains(f)) return;
                        const auto& a = k[f];
                        if (!a.is_array() || a.size() != 3)
                            r.Fail("state \"" + st.name + "\": \"" + f + "\" must be [x, y, z]");
                        out = {a[0].get<float>(), a[1].get<float>(), a[2].get<float>()};
                    };
                    if (!k.contains("time") || !k["time"].is_number())
                        r.Fail("state \"" + st.name + "\": a key needs a \"time\"");
                    key.time = k["time"].get<float>();
                    v3("position", key.position);
                    v3("rotation", key.rotation);
                    v3("scale", key.scale);
                    // Apply searches from the front and needs ascending times. Equal times pass
                    // and make a jump, since Apply then moves on to the later key.
                    if (!st.keys.empty() && key.time < st.keys.back().time) {
                        r.Fail("state \"" + st.name + "\": keys must be in time order");
                    }
                    st.keys.push_back(key);
                }
            }
            states_.push_back(std::move(st));
        }
    }
    r.Read("param", param_);
    r.Finish();
}

void Animator::SetInteger(int value) {
    param_ = value;
}

const std::string& Animator::GetCurrentStateName() const {
    static const std::string kNone;
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].name : kNone;
}

float Animator::GetNormalizedTime() const {
    if (current_ < 0) return 0;
    const auto& keys = states_[static_cast<size_t>(current_)].keys;
    const float len = keys.empty() ? 0 : keys.back().time;
    // time_ is neither wrapped nor capped, so 3 seconds into a 2 second clip gives 1.5. A clip
    // without length counts as finished.
    return len > 0 ? time_ / len : 1;
}

void Animator::Enter(int index) {
    current_ = index;
    time_ = 0;
}

// Blends the two keys around the clip time. With keys at 0, 1 and 2 seconds and time 1.5, a is the
// second key, b the third and f is 0.5. A state without keys leaves the transform alone.
void Animator::Apply() {
    if (current_ < 0) return;
    const State& s = states_[static_cast<size_t>(current_)];
    if (s.keys.empty()) return;
    const float len = s.keys.back().time;
    float t = time_;
    if (s.loop && len > 0) t = std::fmod(t, len);
    // Past the end of a clip that does not loop, t stays at the last key; a and b are then the
    // same key and f is 0, which holds the final pose.
    t = std::min(t, len);
    size_t i = 0;
    while (i + 1 < s.keys.size() && s.keys[i + 1].time <= t) ++i;
    const Key& a = s.keys[i];
    const Key& b = s.keys[std::min(i + 1, s.keys.size() - 1)];
    const float span = b.time - a.time;
    const float f = span > 0 ? (t - a.time) / span : 0;
    Transform& tr = GetObject().GetTransform();
    tr.localPosition = a.position + (b.position - a.position) * f;
    // Euler angles are blended number by number, not along the shortest turn: halfway from 350 to
    // 10 degrees is 180.
    tr.localRotation = a.rotation + (b.rotation - a.rotation) * f;
    tr.localScale = a.scale + (b.scale - a.scale) * f;
}

// The first state whose param matches wins; without a match the object keeps its last pose. The
// clip restarts only when the state changes, so setting the same integer again does not rewind it.
// Applying before the time moves on makes a new state show its clip at time 0 first.
void Animator::Update() {
    int wanted = -1;
    for (size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].param == param_) {
            wanted = static_cast<int>(i);
            break;
        }
    }
    if (wanted != current_) Enter(wanted);
    Apply();
    time_ += 1.0f / 60;
}

// ---- drawing

Scene3dDraw DrawScene3d(World& world) {
    Scene3dDraw d;
    Camera* cam = Camera::GetActive(world);
    if (cam == nullptr) return d;
    d.camera = cam;
    d.view = cam->View();
    d.cameraPosition = Transform3d::WorldPosition(cam->GetObject());
    bool ambientSet = false;
    ForEachActive(world, [&](Object& o) {
        for (const auto& c : o.GetComponents()) {
            if (!c->IsEnabled()) continue;
            if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) {
                MeshDraw md{m, Transform3d::WorldMatrix(o), m->m_color.a};
                (md.alpha < 1 ? d.transparent : d.opaque).push_back(md);
            } else if (auto* l = dynamic_cast<Light*>(c.get())) {
                if (l->m_type == Light::Type::Ambient) {
                    // The first ambient light replaces the default grey, and further ones add to
                    // the first: contributions of 0.1 and 0.3 give 0.4.
                    const Color base = ambientSet ? d.ambient : Color{0, 0, 0, 1};
                    d.ambient = {base.r + l->m_color.r * l->m_intensity,
                                 base.g + l->m_color.g * l->m_intensity,
                                 base.b + l->m_color.b * l->m_intensity, 1};
                    ambientSet = true;
                } else {
                    const Mat4 w = Transform3d::WorldMatrix(o);
                    d.lights.push_back({l, w.TransformPoint({0, 0, 0}),
                                        Normalize(w.TransformDirection({0, -1, 0}))});
                }
            }
        }
    });
    const Vec3 eye = d.cameraPosition;
    // Blending needs the farthest mesh drawn first. Distance is measured to the mesh's origin, not
    // its nearest point, and equal distances keep the walk's order.
    std::stable_sort(d.transparent.begin(), d.transparent.end(),
                     [&](const MeshDraw& a, const MeshDraw& b) {
                         return Length(a.world.TransformPoint({0, 0, 0}) - eye) >
                                Length(b.world.TransformPoint({0, 0, 0}) - eye);
                     });
    return d;
}

void RegisterScene3dComponents() {
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<MeshRenderer>();
    ComponentRegistry::Register<Light>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<Animator>();
}
