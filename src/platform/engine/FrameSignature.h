#pragma once
// What a frame will show, as bytes: the 2D draw list, the 3D scene's camera, lights and meshes
// with everything a renderer reads of them, and the textures' state. Two frames with the same
// signature draw the same pixels, so a renderer can leave the last picture on screen instead of
// drawing it again (an idle screen then costs next to nothing, which on a phone is battery).
#include <cstddef>
#include <cstdint>
#include <vector>

struct DrawList;
struct Scene3dDraw;

class FrameSignature {
  public:
    // Records the frame's signature; true when it differs from the last one recorded (always for
    // the first frame and after Invalidate).
    bool Update(const DrawList& list, const Scene3dDraw& scene, int32_t atlasGeneration,
                size_t spriteCount);
    // The next Update reports a change: the picture on screen was lost (an exposed window).
    void Invalidate() { valid_ = false; }

  private:
    std::vector<uint8_t> last_, next_;
    bool valid_ = false;
};
