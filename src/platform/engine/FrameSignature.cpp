/*
 * Decides whether a frame differs from the last by writing what would be drawn into a byte buffer
 * and comparing it with the previous one. Update fills next_ through Writer, compares, then swaps
 * the buffers so that both keep their memory. A value that affects the picture but is not written
 * here would let a changed frame pass as unchanged.
 */
#include "platform/engine/FrameSignature.h"

#include <cstring>
#include <string>

#include "platform/engine/DrawList.h"
#include "platform/engine/Scene3d.h"

namespace {
class Writer {
  public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) { out_.clear(); }
    // Copies the object's bytes as they lie in memory, so it suits single numbers, flags and
    // enums, not structs that may have padding or pointers.
    template <typename T>
    void Raw(const T& value) {
        const auto* p = reinterpret_cast<const uint8_t*>(&value);
        out_.insert(out_.end(), p, p + sizeof(T));
    }
    void Bytes(const void* data, size_t size) {
        const auto* p = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), p, p + size);
    }
    // The length goes first so that neighbouring strings cannot run together: "ab" then "c" would
    // otherwise equal "a" then "bc".
    void Str(const std::string& s) {
        Raw(s.size());
        Bytes(s.data(), s.size());
    }
    void Col(const Color& c) { Raw(c.r), Raw(c.g), Raw(c.b), Raw(c.a); }
    void V3(const Vec3& v) { Raw(v.x), Raw(v.y), Raw(v.z); }

  private:
    std::vector<uint8_t>& out_;
};

void Meshes(Writer& w, const std::vector<MeshDraw>& meshes) {
    w.Raw(meshes.size());
    for (const MeshDraw& m : meshes) {
        w.Bytes(m.world.m.data(), sizeof(float) * m.world.m.size());
        w.Raw(m.alpha);
        w.Raw(m.mesh->m_shape);
        w.Col(m.mesh->m_color);
        w.Raw(m.mesh->m_unlit);
        w.Str(m.mesh->m_texture);
    }
}
}  // namespace

bool FrameSignature::Update(const DrawList& list, const Scene3dDraw& scene, int32_t atlasGeneration,
                            size_t spriteCount) {
    Writer w(next_);
    w.Raw(list.framebufferWidth), w.Raw(list.framebufferHeight);
    // Texture contents are not compared; these two numbers stand for them.
    w.Raw(atlasGeneration), w.Raw(spriteCount);
    // Field by field: padding bytes would make equal frames differ.
    w.Raw(list.vertices.size());
    for (const DrawVertex& v : list.vertices) {
        w.Raw(v.x), w.Raw(v.y), w.Raw(v.u), w.Raw(v.v), w.Raw(v.r), w.Raw(v.g), w.Raw(v.b),
            w.Raw(v.a);
    }
    w.Raw(list.batches.size());
    for (const DrawBatch& b : list.batches) {
        w.Raw(b.texture), w.Raw(b.sprite), w.Raw(b.first), w.Raw(b.count);
        w.Raw(b.clip.has_value());
        if (b.clip) w.Raw(b.clip->x), w.Raw(b.clip->y), w.Raw(b.clip->w), w.Raw(b.clip->h);
    }
    const Camera* cam = scene.camera;
    // Without a camera only this flag is written, so changes to lights or meshes do not count.
    w.Raw(cam != nullptr);
    if (cam != nullptr) {
        w.Raw(cam->m_fieldOfView), w.Raw(cam->m_near), w.Raw(cam->m_far);
        w.Col(cam->m_background);
        w.Bytes(scene.view.m.data(), sizeof(float) * scene.view.m.size());
        w.Col(scene.ambient);
        w.Raw(scene.lights.size());
        for (const LightDraw& l : scene.lights) {
            w.V3(l.position), w.V3(l.direction);
            w.Raw(l.light->m_type), w.Col(l.light->m_color), w.Raw(l.light->m_intensity);
            w.Raw(l.light->m_range), w.Raw(l.light->m_spotAngle);
        }
        Meshes(w, scene.opaque);
        Meshes(w, scene.transparent);
    }
    const bool changed = !valid_ || next_ != last_;
    last_.swap(next_);
    valid_ = true;
    return changed;
}
