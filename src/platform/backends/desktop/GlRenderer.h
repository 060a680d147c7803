#pragma once
// Draws the engine's draw lists with OpenGL ES 3: quads with tint and alpha, sprites with
// nine-slice borders and fill, clipping masks, and text from the font atlas with its colours,
// wrapping and alignment.
#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <vector>

#include "platform/backends/desktop/FontAtlas.h"
#include "platform/engine/Ui.h"

class World;

class GlRenderer {
public:
    bool Init(const std::string& fontPath, std::string& error);
    void Shutdown();
    // Draws one frame of the world into the current framebuffer of the given size.
    void Render(World& world, int framebufferWidth, int framebufferHeight);
    // Reads the framebuffer back (RGBA, top row first).
    std::vector<uint8_t> ReadPixels(int width, int height) const;
    int GetDrawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        float x, y, u, v, r, g, b, a;
    };
    struct Texture {
        GLuint id = 0;
        int w = 0, h = 0;
    };
    GLuint program_ = 0, vao_ = 0, vbo_ = 0;
    GLint uScreen_ = -1, uTex_ = -1, uMode_ = -1;
    Texture white_, atlas_;
    std::map<std::string, Texture> sprites_;
    FontAtlas font_;
    std::vector<Vertex> batch_;
    GLuint batchTex_ = 0;
    int batchMode_ = 0;
    int drawCalls_ = 0;
    float scale_ = 1, offX_ = 0, offY_ = 0;  // layout units to pixels
    int fbW_ = 0, fbH_ = 0;
    std::string assetsDir_;

    void Flush();
    void Quad(GLuint tex, int mode, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1,
              const Color& c);
    const Texture* Sprite(const std::string& name);
    void DrawImage(const DrawItem& item, const Image& image);
    void DrawText(const DrawItem& item, const Text& text);
    void SetClip(const std::optional<Rect>& clip);
    std::optional<Rect> clip_;

    // The 3D pass: the active camera's view of meshes lit by ambient, point and spot lights.
    GLuint program3d_ = 0, vao3d_ = 0, vbo3d_ = 0;
    GLint u3dMvp_ = -1, u3dModel_ = -1, u3dColor_ = -1, u3dAmbient_ = -1, u3dLightCount_ = -1, u3dLightPos_ = -1,
          u3dLightColor_ = -1, u3dLightDir_ = -1, u3dLightParams_ = -1, u3dUnlit_ = -1, u3dTex_ = -1;
    int boxFirst_ = 0, boxCount_ = 0, planeFirst_ = 0, planeCount_ = 0, quadFirst_ = 0, quadCount_ = 0;
    bool Init3d(std::string& error);
    void Render3d(World& world, int fbW, int fbH);
    int meshesDrawn_ = 0;

public:
    int GetMeshesDrawn() const { return meshesDrawn_; }
};
