/*
 * Turns a world into one OpenGL ES frame: a 3D pass inside the letterboxed layout area, then the
 * 2D batches blended over it. Init compiles both shader programs and builds the static geometry,
 * and has to succeed before anything is drawn. Render then drives a frame: it builds the draw list
 * and the scene, compares their signature with the last one, and goes on to upload and draw only
 * if something changed or the caller forces it. Textures are made lazily by Upload, and the table
 * of texture names is indexed by the sprite numbers the draw list builder hands out. The calls
 * need the GL context current, and the passes set the blend, depth and scissor state they depend
 * on.
 */
#include "platform/backends/gles/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include "platform/engine/AssetPath.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/World.h"

namespace {
// Positions arrive in pixels with y growing downwards, and clip space runs from -1 to 1 with y
// growing upwards, hence the flipped sign for y. On a 1280 by 720 screen the point (320, 180)
// becomes (-0.5, 0.5).
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
// The normal is turned by the model matrix itself, not its inverse transpose. The unit shapes have
// normals along their own axes, so scaling one before rotating it changes a normal's length but
// not its line, and the fragment shader normalizes it again.
const char* kVertex3d = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uMvp;
uniform mat4 uModel;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uModel) * aNormal;
    vUv = aUv;
    gl_Position = uMvp * vec4(aPos, 1.0);
}
)";
// highp: on a software renderer (no GPU, as on these machines) medium precision is emulated
// and costs about four times as much per pixel for the same picture.
const char* kFragment3d = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec3 uLightPos[8];
uniform vec3 uLightColor[8];
uniform vec3 uLightDir[8];
uniform vec3 uLightParams[8];  // range, cos(half angle) (-2 for a point light), intensity
uniform int uUnlit;
uniform sampler2D uTex;
out vec4 outColor;
void main() {
    vec4 base = uColor * texture(uTex, vUv);
    if (uUnlit == 1) { outColor = base; return; }
    vec3 n = normalize(vNormal);
    vec3 light = uAmbient;
    for (int i = 0; i < 8; ++i) {
        if (i >= uLightCount) break;
        vec3 toLight = uLightPos[i] - vWorld;
        float dist = length(toLight);
        vec3 l = toLight / max(dist, 0.0001);
        float fall = clamp(1.0 - dist / uLightParams[i].x, 0.0, 1.0);
        float cone = 1.0;
        if (uLightParams[i].y > -1.5) {
            float c = dot(-l, normalize(uLightDir[i]));
            cone = smoothstep(uLightParams[i].y, uLightParams[i].y + 0.1, c);
        }
        // Both faces of thin panels are lit, so the cabin reads from inside and outside.
        light += uLightColor[i] * uLightParams[i].z * abs(dot(n, l)) * fall * fall * cone;
    }
    outColor = vec4(base.rgb * light, base.a);
}
)";
// Mode 1 is for the glyph atlas, a one-channel texture whose red value is the coverage, so it
// scales the vertex alpha alone. In any other mode the texel multiplies the vertex colour, and a
// white texel leaves that colour as it is.
const char* kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
uniform int uMode;
out vec4 outColor;
void main() {
    vec4 t = texture(uTex, vUv);
    outColor = uMode == 1 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
}
)";

// Returns 0 on failure, which GL never uses as a shader name, and fills error with the compiler's
// log. On success error is left untouched and the caller owns the shader.
GLuint Compile(GLenum type, const char* src, std::string& error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Linear, clamped, no mipmaps: the one sampler state of every picture (the glyph atlas too).
void SetSamplerState() {
    // These parameters belong to the texture bound at the moment, so the caller binds first. The
    // minifying filter matters most: its default expects mipmaps, and a texture with a single
    // level would then count as incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// Whether a transform mirrors (an odd number of negative scales): its triangles' winding turns.
bool Mirrors(const Mat4& m) {
    // The determinant of the upper 3x3 part, which leaves translation out. A scale of (-1, 1, 1)
    // gives -1 and mirrors; (-1, -1, 1) gives 1 and is just a half turn. A scale of zero gives 0
    // and counts as not mirrored.
    const float det = m.At(0, 0) * (m.At(1, 1) * m.At(2, 2) - m.At(1, 2) * m.At(2, 1)) -
                      m.At(0, 1) * (m.At(1, 0) * m.At(2, 2) - m.At(1, 2) * m.At(2, 0)) +
                      m.At(0, 2) * (m.At(1, 0) * m.At(2, 1) - m.At(1, 1) * m.At(2, 0));
    return det < 0;
}

}  // namespace

// The font is loaded before any GL object is made, so a missing font file fails without touching
// GL. Each later step returns false with its reason in error.
bool GlRenderer::Init(const std::string& fontPath, std::string& error) {
    if (!builder_.LoadFont(fontPath)) {
        error = "cannot read the font " + fontPath;
        return false;
    }
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment, error);
    if (!fs) return false;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it: it lives on until the program that uses it is
    // deleted, so the shader names need no keeping.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "the UI shader did not link";
        return false;
    }
    // Locations are fixed by linking, so they are looked up once here and reused for each frame.
    uScreen_ = glGetUniformLocation(program_, "uScreen");
    uTex_ = glGetUniformLocation(program_, "uTex");
    uMode_ = glGetUniformLocation(program_, "uMode");

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    // The vertex array records the attribute layout together with the buffer bound when each
    // pointer is set, so both are bound before the first glVertexAttribPointer.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    // A vertex is eight floats: position at float 0, uv at 2 and colour at 4. These offsets have
    // to follow the field order of DrawVertex.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(DrawVertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));

    // Stands in wherever there is no picture: multiplying by white keeps the plain colour, so
    // untextured quads and meshes need no shader of their own.
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);
    // The sampler state every picture has (a software renderer compiles a shader variant for
    // each state it meets, and one pixel looks the same under any filter).
    SetSamplerState();

    if (!Init3d(error)) return false;
    glGenTextures(1, &atlas_);  // sized at the first upload, and again as the atlas grows
    return true;
}

// Builds the second program and one static vertex buffer holding three shapes end to end; the
// first/count pairs remember which stretch of vertices belongs to which shape, for the draw calls
// in Render3d.
bool GlRenderer::Init3d(std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex3d, error);
    if (!vs) return false;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragment3d, error);
    if (!fs) return false;
    program3d_ = glCreateProgram();
    glAttachShader(program3d_, vs);
    glAttachShader(program3d_, fs);
    glLinkProgram(program3d_);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program3d_, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = "the 3D shader did not link";
        return false;
    }
    u3dMvp_ = glGetUniformLocation(program3d_, "uMvp");
    u3dModel_ = glGetUniformLocation(program3d_, "uModel");
    u3dColor_ = glGetUniformLocation(program3d_, "uColor");
    u3dAmbient_ = glGetUniformLocation(program3d_, "uAmbient");
    u3dLightCount_ = glGetUniformLocation(program3d_, "uLightCount");
    u3dLightPos_ = glGetUniformLocation(program3d_, "uLightPos");
    u3dLightColor_ = glGetUniformLocation(program3d_, "uLightColor");
    u3dLightDir_ = glGetUniformLocation(program3d_, "uLightDir");
    u3dLightParams_ = glGetUniformLocation(program3d_, "uLightParams");
    u3dUnlit_ = glGetUniformLocation(program3d_, "uUnlit");
    u3dTex_ = glGetUniformLocation(program3d_, "uTex");

    // Unit shapes centred on the origin: position, normal, uv.
    std::vector<float> v;
    // Adds a rectangle as two triangles: c is its centre, u and w are its half edges, n its
    // normal. In each call below u cross w points along n, which gives all the faces the same
    // winding; the face culling of boxes relies on it. The uv's v is 0 at the +w edge, so the
    // first row of a picture lies there.
    auto face = [&](Vec3 c, Vec3 u, Vec3 w, Vec3 n) {
        const Vec3 p[4] = {c - u - w, c + u - w, c + u + w, c - u + w};
        const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (int i : {0, 1, 2, 0, 2, 3})
            v.insert(v.end(), {p[i].x, p[i].y, p[i].z, n.x, n.y, n.z, uv[i][0], uv[i][1]});
    };
    boxFirst_ = 0;
    face({0, 0, 0.5f}, {0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, 1});
    face({0, 0, -0.5f}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    face({0.5f, 0, 0}, {0, 0, -0.5f}, {0, 0.5f, 0}, {1, 0, 0});
    face({-0.5f, 0, 0}, {0, 0, 0.5f}, {0, 0.5f, 0}, {-1, 0, 0});
    face({0, 0.5f, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, 1, 0});
    face({0, -0.5f, 0}, {0.5f, 0, 0}, {0, 0, 0.5f}, {0, -1, 0});
    // Eight floats make a vertex and a face has six vertices, so the box takes 36. The plane then
    // starts at vertex 36 and the quad at 42.
    boxCount_ = static_cast<int>(v.size() / 8);
    planeFirst_ = boxCount_;
    face({0, 0, 0}, {0.5f, 0, 0}, {0, 0, -0.5f}, {0, 1, 0});
    planeCount_ = static_cast<int>(v.size() / 8) - planeFirst_;
    quadFirst_ = planeFirst_ + planeCount_;
    face({0, 0, 0}, {-0.5f, 0, 0}, {0, 0.5f, 0}, {0, 0, -1});
    quadCount_ = static_cast<int>(v.size() / 8) - quadFirst_;

    glGenVertexArrays(1, &vao3d_);
    glGenBuffers(1, &vbo3d_);
    glBindVertexArray(vao3d_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo3d_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(float)), v.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(6 * sizeof(float)));
    // Unbound so that later attribute calls cannot change this layout by accident.
    glBindVertexArray(0);
    return true;
}

// Draws the opaque meshes first and the translucent ones after, and leaves depth testing off and
// the viewport back at the full framebuffer for the 2D pass. The letterbox values come from the
// members that Render sets before calling.
void GlRenderer::Render3d(World& world, const Scene3dDraw& scene, int fbW, int fbH) {
    meshesDrawn_ = 0;
    // Without a camera no GL state has been touched yet, and the layout keeps the black that
    // Render cleared it to.
    if (scene.camera == nullptr) return;
    // The 3D view fills the layout area, letterboxed like the UI.
    const GLint vx = static_cast<GLint>(offX_),
                vw = static_cast<GLint>(Screen::kLayoutWidth * scale_);
    const GLint vh = static_cast<GLint>(Screen::kLayoutHeight * scale_);
    // GL measures the viewport from the bottom, while the layout offset is measured from the top.
    // With a framebuffer 800 high, an offset of 40 and a view of 700, the bottom edge lies at 800
    // - 40 - 700 = 60.
    const GLint vy = static_cast<GLint>(static_cast<float>(fbH) - offY_ - static_cast<float>(vh));
    glViewport(vx, vy, vw, vh);
    // glClear ignores the viewport but obeys the scissor; without it the camera's background
    // colour would spill into the letterbox bars.
    glEnable(GL_SCISSOR_TEST);
    glScissor(vx, vy, vw, vh);
    const Color& bg = scene.camera->m_background;
    glClearColor(bg.r, bg.g, bg.b, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glUseProgram(program3d_);
    glBindVertexArray(vao3d_);
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(u3dTex_, 0);
    glUniform3f(u3dAmbient_, scene.ambient.r, scene.ambient.g, scene.ambient.b);
    // Eight lights of three floats each, matching the array sizes in the fragment shader. The
    // lists are filled from the front, lights past the eighth are dropped, and the light count
    // keeps the shader from reading unused entries.
    float pos[24] = {}, col[24] = {}, dir[24] = {}, par[24] = {};
    int n = 0;
    for (const LightDraw& l : scene.lights) {
        if (n >= 8) break;
        const size_t i = static_cast<size_t>(n) * 3;
        pos[i] = l.position.x, pos[i + 1] = l.position.y, pos[i + 2] = l.position.z;
        col[i] = l.light->m_color.r, col[i + 1] = l.light->m_color.g,
        col[i + 2] = l.light->m_color.b;
        dir[i] = l.direction.x, dir[i + 1] = l.direction.y, dir[i + 2] = l.direction.z;
        // The shader divides the distance by the range, so a range of zero is lifted to a small
        // positive one. At distance 5 with range 10 the falloff is 0.5, squared to 0.25.
        par[i] = std::max(0.01f, l.light->m_range);
        // The angle is the full cone in degrees, so dividing by 360 instead of 180 also halves it:
        // 60 degrees gives cos(30 degrees), about 0.866, and the shader fades the cone in from
        // there to 0.966. No cosine reaches -2, which therefore marks a light without a cone.
        par[i + 1] = l.light->m_type == Light::Type::Spot
                         ? std::cos(l.light->m_spotAngle * 3.14159265f / 360.0f)
                         : -2.0f;
        par[i + 2] = l.light->m_intensity;
        ++n;
    }
    glUniform1i(u3dLightCount_, n);
    glUniform3fv(u3dLightPos_, 8, pos);
    glUniform3fv(u3dLightColor_, 8, col);
    glUniform3fv(u3dLightDir_, 8, dir);
    glUniform3fv(u3dLightParams_, 8, par);
    const Mat4 vp =
        scene.camera->Projection(Screen::kLayoutWidth / Screen::kLayoutHeight) * scene.view;
    // Draws one mesh with the program, vertex array and texture unit set above. The flag concerns
    // culling alone; blending and depth writes are the caller's to set.
    auto draw = [&](const MeshDraw& m, bool opaque) {
        const Mat4 mvp = vp * m.world;
        // Sent without transposing, so the matrix has to be stored column by column.
        glUniformMatrix4fv(u3dMvp_, 1, GL_FALSE, mvp.m.data());
        glUniformMatrix4fv(u3dModel_, 1, GL_FALSE, m.world.m.data());
        const Color& c = m.mesh->m_color;
        glUniform4f(u3dColor_, c.r, c.g, c.b, m.alpha);
        glUniform1i(u3dUnlit_, m.mesh->m_unlit ? 1 : 0);
        // This may upload a picture met for the first time, which binds textures along the way;
        // the texture for this mesh is therefore bound after the call. A picture that cannot be
        // found gives 0 and falls back to white.
        const GLuint t = m.mesh->m_texture.empty() ? 0 : SpriteTexture(world, m.mesh->m_texture);
        glBindTexture(GL_TEXTURE_2D, t ? t : white_);
        switch (m.mesh->m_shape) {
            case MeshRenderer::Shape::Box:
                // An opaque box is closed: the faces turned away from the camera are hidden
                // behind the others, and not shading them saves a third of its pixels or more.
                // (Through a translucent one the far faces show.)
                if (opaque) {
                    glEnable(GL_CULL_FACE);
                    // A mirroring transform reverses the winding on screen. Without the switch, a
                    // mirrored box would lose its near faces and show the inside of its far ones.
                    glFrontFace(Mirrors(m.world) ? GL_CW : GL_CCW);
                }
                glDrawArrays(GL_TRIANGLES, boxFirst_, boxCount_);
                // Planes and quads are single faces meant to be seen from both sides, so culling
                // must not carry over to the next mesh.
                glDisable(GL_CULL_FACE);
                break;
            case MeshRenderer::Shape::Plane:
                glDrawArrays(GL_TRIANGLES, planeFirst_, planeCount_);
                break;
            case MeshRenderer::Shape::Quad:
                glDrawArrays(GL_TRIANGLES, quadFirst_, quadCount_);
                break;
        }
        ++meshesDrawn_;
    };
    glDisable(GL_BLEND);
    // Near to far: a pixel hidden behind one drawn already fails the depth test before it is
    // shaded, which a software renderer checks block by block.
    std::vector<std::pair<float, const MeshDraw*>> order;
    order.reserve(scene.opaque.size());
    // The distance is taken to the mesh's origin, which is only a rough order for large meshes. A
    // poor order costs time but not correctness here, as the depth test still decides the pixels.
    for (const MeshDraw& m : scene.opaque)
        order.emplace_back(Length(m.world.TransformPoint({0, 0, 0}) - scene.cameraPosition), &m);
    // Equal distances keep their scene order. This matters for surfaces at the same depth, where
    // GL_LEQUAL lets the later one win: an unstable order could change the picture.
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [distance, m] : order) draw(*m, true);
    // Water and smoke: blended, drawn far to near, without writing depth.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Translucent surfaces still test against the opaque depth, but do not hide one another. The
    // loop follows the list's own order, so the list has to arrive sorted from far to near.
    glDepthMask(GL_FALSE);
    for (const MeshDraw& m : scene.transparent) {
        // Fully transparent (a box there only to carry a collider, like the doors'): it would
        // change no pixel, yet the doors' covers the view and cost as much as the rest together.
        if (m.alpha > 0) draw(m, false);
    }
    // Has to be on again before the next frame, because glClear leaves the depth buffer alone
    // while depth writes are masked.
    glDepthMask(GL_TRUE);
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    // The 2D shader maps pixels of the whole framebuffer, so its pass needs the full viewport.
    glViewport(0, 0, fbW, fbH);
}

// Needs the context still current. Names are checked for 0 and reset afterwards, so this also
// works after an Init that stopped halfway, and a second call does nothing.
void GlRenderer::Shutdown() {
    for (GLuint& id : sprites_) {
        if (id) glDeleteTextures(1, &id);
    }
    sprites_.clear();
    if (white_) glDeleteTextures(1, &white_);
    if (atlas_) glDeleteTextures(1, &atlas_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
    if (vbo3d_) glDeleteBuffers(1, &vbo3d_);
    if (vao3d_) glDeleteVertexArrays(1, &vao3d_);
    if (program3d_) glDeleteProgram(program3d_);
    vbo3d_ = vao3d_ = program3d_ = 0;
    white_ = atlas_ = 0;
    // Keeps the recorded size in step with the texture: Upload allocates storage only when this
    // differs from the font's size.
    atlasSize_ = 0;
    vbo_ = vao_ = program_ = 0;
}

// Leaves whichever texture it touched last bound, so callers bind their own afterwards. It runs
// once per drawn frame and again from SpriteTexture in the middle of the 3D pass.
void GlRenderer::Upload() {
    SpriteImages& sprites = builder_.GetSprites();
    for (const int32_t index : sprites.TakeNew()) {
        const SpriteImages::Sprite& info = sprites.Get(index);
        const std::vector<uint8_t> px = sprites.TakePixels(index);
        // Indices can arrive with gaps; slots in between hold 0, meaning no texture.
        if (sprites_.size() <= static_cast<size_t>(index))
            sprites_.resize(static_cast<size_t>(index) + 1, 0);
        GLuint& id = sprites_[static_cast<size_t>(index)];
        glGenTextures(1, &id);
        glBindTexture(GL_TEXTURE_2D, id);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, info.width, info.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, px.data());
        SetSamplerState();
    }
    // Glyphs first used in this frame reach the texture before any batch samples them.
    FontAtlas& font = builder_.GetFont();
    int x, y, w, h;
    if (font.TakeDirty(x, y, w, h)) {
        glBindTexture(GL_TEXTURE_2D, atlas_);
        // Glyph rows are one byte per pixel and can have any length, whereas GL assumes by default
        // that rows are padded to four bytes and would shear the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // A grown atlas needs new storage, and the contents of that storage are undefined until
        // written. The dirty rectangle that comes with a new size therefore has to cover all the
        // glyphs in use.
        if (atlasSize_ != font.Size()) {
            atlasSize_ = font.Size();
            glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize_, atlasSize_, 0, GL_RED,
                         GL_UNSIGNED_BYTE, nullptr);
            SetSamplerState();
        }
        // The source pointer skips y rows of w bytes, which is the right place when the dirty
        // rectangle spans the full width of the atlas.
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RED, GL_UNSIGNED_BYTE,
                        font.Pixels() + static_cast<size_t>(y) * static_cast<size_t>(w));
    }
}

// Marks what the 2D batches and both mesh lists refer to, then deletes the rest. The batches refer
// to sprites by index, the meshes by name, so the latter are looked up first.
void GlRenderer::FreeUnusedSprites(World& world, const DrawList& list, const Scene3dDraw& scene) {
    std::vector<bool> used(sprites_.size(), false);
    // Ignores -1 for a picture not found, and indices past the table, which belong to sprites
    // decoded but not uploaded yet.
    auto use = [&used](int32_t index) {
        if (index >= 0 && static_cast<size_t>(index) < used.size())
            used[static_cast<size_t>(index)] = true;
    };
    for (const DrawBatch& b : list.batches) {
        if (b.texture == DrawBatch::TEXTURE::SPRITE) use(b.sprite);
    }
    for (const auto* meshes : {&scene.opaque, &scene.transparent}) {
        for (const MeshDraw& m : *meshes) {
            if (!m.mesh->m_texture.empty())
                use(builder_.GetSprites().Find(world.GetResources().GetAssetsDir(),
                                               m.mesh->m_texture));
        }
    }
    for (size_t i = 0; i < sprites_.size(); ++i) {
        if (sprites_[i] == 0 || used[i]) continue;
        glDeleteTextures(1, &sprites_[i]);
        sprites_[i] = 0;
        // The image store is told as well, so that it does not go on counting on a texture that is
        // gone.
        builder_.GetSprites().Forget(static_cast<int32_t>(i));
    }
}

GLuint GlRenderer::SpriteTexture(World& world, const std::string& name) {
    const int32_t index = builder_.GetSprites().Find(world.GetResources().GetAssetsDir(), name);
    if (index < 0) return 0;
    // The lookup may just have decoded this picture, after the frame's main upload; without this
    // its slot would be missing or 0.
    Upload();
    return sprites_.at(static_cast<size_t>(index));
}

// The list and scene are built even when the frame turns out unchanged, since the comparison needs
// them. A false return comes before any drawing, and the counters then still describe the last
// drawn frame.
bool GlRenderer::Render(World& world, int fbW, int fbH, bool force) {
    Screen& screen = world.GetScreen();
    scale_ = screen.GetLayoutScale();
    // Where the layout's top left corner falls in pixels, which is the size of the letterbox bars
    // to the left and above.
    const Vec2 origin = screen.LayoutToScreen({0, 0});
    offX_ = origin.x;
    offY_ = origin.y;
    const DrawList& list = builder_.Build(world, fbW, fbH);
    const Scene3dDraw scene = DrawScene3d(world);
    // The count starts at -1, so the first frame takes this path too. It comes after the build
    // because the new scene's list says what is still needed, and before the signature, which
    // includes the sprite count.
    if (world.GetSceneLoadCount() != sceneLoads_) {
        sceneLoads_ = world.GetSceneLoadCount();
        FreeUnusedSprites(world, list, scene);
    }
    // Updated before force is looked at, so a forced frame is recorded as well and the next one is
    // compared with it.
    const bool changed = signature_.Update(list, scene, builder_.GetFont().Generation(),
                                           builder_.GetSprites().GetCount());
    if (!changed && !force) return false;
    drawCalls_ = 0;
    Upload();

    glViewport(0, 0, fbW, fbH);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Render3d(world, scene, fbW, fbH);
    // Set again because Render3d returns early when there is no camera and then leaves blending as
    // it found it.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(uScreen_, static_cast<float>(fbW), static_cast<float>(fbH));
    glUniform1i(uTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    // A vertex array does not remember the GL_ARRAY_BUFFER binding itself, so the upload below
    // needs this line even with the array bound.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.vertices.size() * sizeof(DrawVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);

    // The letterbox area outside the layout stays black; the layout itself starts black too.
    std::optional<Rect> clip;
    for (const DrawBatch& batch : list.batches) {
        // An empty clip matches the scissor being off at the start. Scissor calls are made only
        // when the clip differs from the previous batch's, and batches keep their order, since
        // later ones cover earlier ones.
        if (batch.clip != clip) {
            clip = batch.clip;
            if (!clip) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                glEnable(GL_SCISSOR_TEST);
                // The scissor counts from the bottom: a clip at y 100 and 200 high in a 720 high
                // framebuffer starts at 720 - 300 = 420.
                glScissor(
                    static_cast<GLint>(std::floor(clip->x)),
                    static_cast<GLint>(std::floor(static_cast<float>(fbH) - (clip->y + clip->h))),
                    static_cast<GLsizei>(std::ceil(clip->w)),
                    static_cast<GLsizei>(std::ceil(clip->h)));
            }
        }
        GLuint tex = white_;
        if (batch.texture == DrawBatch::TEXTURE::GLYPHS) tex = atlas_;
        if (batch.texture == DrawBatch::TEXTURE::SPRITE)
            tex = sprites_.at(static_cast<size_t>(batch.sprite));
        glBindTexture(GL_TEXTURE_2D, tex);
        glUniform1i(uMode_, batch.texture == DrawBatch::TEXTURE::GLYPHS ? 1 : 0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first),
                     static_cast<GLsizei>(batch.count));
        ++drawCalls_;
    }
    // Otherwise the last batch's clip would also limit the clears of whatever draws next.
    glDisable(GL_SCISSOR_TEST);
    return true;
}

// Needs the framebuffer to still hold the picture, and width and height to lie within it. Rows are
// copied in reverse: for a height of 3, output row 0 comes from GL row 2.
std::vector<uint8_t> GlRenderer::ReadPixels(int width, int height) const {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // GL's rows start at the bottom.
    std::vector<uint8_t> flipped(px.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int yy = 0; yy < height; ++yy) {
        std::copy_n(&px[static_cast<size_t>(height - 1 - yy) * row], row,
                    &flipped[static_cast<size_t>(yy) * row]);
    }
    // The window shows every pixel opaque; the alpha that blending leaves in the framebuffer
    // would make a capture look washed out wherever a translucent layer was drawn.
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return flipped;
}
