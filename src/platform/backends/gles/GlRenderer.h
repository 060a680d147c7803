#pragma once
// Draws a frame with OpenGL ES 3 (the desktop) or WebGL 2 (the browser), which share this code:
// the engine's 2D draw list (its batches of quads, the glyph atlas and the decoded sprites are
// uploaded as they appear) over the 3D pass, the active camera's view of meshes lit by ambient,
// point and spot lights.
#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "platform/engine/DrawList.h"
#include "platform/engine/FrameSignature.h"

class World;
struct Scene3dDraw;

class GlRenderer {
  public:
    bool Init(const std::string& fontPath, std::string& error);
    void Shutdown();
    // Draws one frame of the world into the current framebuffer of the given size. Unless
    // forced, a frame that would look exactly like the last one drawn is not drawn: false, and
    // the framebuffer still holds the last picture (not to be swapped again).
    bool Render(World& world, int framebufferWidth, int framebufferHeight, bool force = false);
    // The picture on screen was lost (a window exposed again): the next frame is drawn.
    void Invalidate() { signature_.Invalidate(); }
    // Reads the framebuffer back (RGBA, top row first).
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    int GetDrawCalls() const { return drawCalls_; }
    int GetMeshesDrawn() const { return meshesDrawn_; }

  private:
    DrawListBuilder builder_;
    FrameSignature signature_;
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint uScreen_ = -1, uTex_ = -1, uMode_ = -1;
    GLuint white_ = 0, atlas_ = 0;
    int atlasSize_ = 0;            // the side the atlas texture was allocated with
    std::vector<GLuint> sprites_;  // by sprite index
    int drawCalls_ = 0;
    float scale_ = 1, offX_ = 0, offY_ = 0;  // layout units to pixels

    // Sends the sprites decoded and the glyphs rasterised since the last upload.
    void Upload();
    GLuint SpriteTexture(World& world, const std::string& name);
    // After a scene load: frees the textures the new scene's first frame does not draw.
    void FreeUnusedSprites(World& world, const DrawList& list, const Scene3dDraw& scene);
    int64_t sceneLoads_ = -1;

    GLuint program3d_ = 0, vao3d_ = 0, vbo3d_ = 0;
    GLint u3dMvp_ = -1, u3dModel_ = -1, u3dColor_ = -1, u3dAmbient_ = -1, u3dLightCount_ = -1,
          u3dLightPos_ = -1, u3dLightColor_ = -1, u3dLightDir_ = -1, u3dLightParams_ = -1,
          u3dUnlit_ = -1, u3dTex_ = -1;
    int boxFirst_ = 0, boxCount_ = 0, planeFirst_ = 0, planeCount_ = 0, quadFirst_ = 0,
        quadCount_ = 0;
    bool Init3d(std::string& error);
    void Render3d(World& world, const Scene3dDraw& scene, int fbW, int fbH);
    int meshesDrawn_ = 0;
};
