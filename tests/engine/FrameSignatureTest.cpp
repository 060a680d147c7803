// Whether a frame would look like the last one drawn: a renderer leaves the picture on screen
// when nothing that decides it changed, so every such thing must count, and nothing else.
#include <gtest/gtest.h>

#include <functional>

#include "platform/engine/DrawList.h"
#include "platform/engine/FrameSignature.h"
#include "platform/engine/Scene3d.h"
#include "platform/engine/Ui.h"
#include "platform/engine/World.h"

namespace {
const std::string kFont =
    std::string(SHINDO7_DEFAULT_ASSETS_DIR) + "/" + DrawListBuilder::kFontResource;

// Keeps one builder and one signature for the whole test, so each Frame call is compared with the
// call before it. The scene has one of each thing the cases alter: a text label on a canvas, a
// camera, a textured mesh and a light.
class FrameSignatureTest : public ::testing::Test {
  protected:
    World world;
    DrawListBuilder builder;
    FrameSignature signature;
    Object* label = nullptr;
    Object* camera = nullptr;
    Object* wall = nullptr;
    Object* lamp = nullptr;
    void SetUp() override {
        RegisterEngineComponents();
        ASSERT_TRUE(builder.LoadFont(kFont));
        world.GetScreen().SetSize(720, 1280);
        Object* root = world.CreateObject("root");
        root->AddComponent<Canvas>();
        label = world.CreateObject("label", root);
        label->AddComponent<RectTransform>()->m_size = {300, 40};
        label->AddComponent<Text>()->m_text = "夜のオフィスビル";
        camera = world.CreateObject("camera");
        camera->AddComponent<Camera>();
        wall = world.CreateObject("wall");
        // Three units along negative z, which is where an unrotated camera at the origin looks.
        wall->GetTransform().localPosition = {0, 0, -3};
        wall->AddComponent<MeshRenderer>()->m_texture = "images/elevator/steel";
        lamp = world.CreateObject("lamp");
        lamp->AddComponent<Light>();
    }
    // Builds the frame as a renderer does and reports whether it differs from the last one.
    bool Frame(int width = 720, int height = 1280) {
        // Time moves on with every frame, so an unchanged scene must compare equal although the
        // frame counter differs.
        world.Tick();
        const DrawList& list = builder.Build(world, width, height);
        const Scene3dDraw scene = DrawScene3d(world);
        // The font generation and sprite count are read after Build, so they include whatever
        // building this list loaded. They are passed beside the draw lists so that a change in
        // them can count when the lists themselves are equal.
        return signature.Update(list, scene, builder.GetFont().Generation(),
                                builder.GetSprites().GetCount());
    }
};

TEST_F(FrameSignatureTest, AFrameLikeTheLastIsNotDrawnAgainUntilSomethingOnScreenChanges) {
    EXPECT_TRUE(Frame()) << "the first frame is always drawn";
    EXPECT_FALSE(Frame()) << "nothing changed";
    EXPECT_FALSE(Frame());

    // One change to the scene, with the name to print if it goes unnoticed.
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The changes pile up and are not undone, so their order matters. The text is altered before
    // the label is hidden, since afterwards it would not show, and the mesh is already opaque
    // green when the translucent case lowers only its alpha to 0.5.
    const std::vector<Case> cases = {
        {"the text", [&] { label->GetComponent<Text>()->m_text = "静かだ"; }},
        {"the text's colour",
         [&] {
             label->GetComponent<Text>()->m_color = {1, 0, 0, 1};
         }},
        {"a label hidden", [&] { label->SetActive(false); }},
        {"a mesh moved", [&] { wall->GetTransform().localPosition.x += 0.01f; }},
        {"a mesh's colour",
         [&] {
             wall->GetComponent<MeshRenderer>()->m_color = {0, 1, 0, 1};
         }},
        {"a mesh's texture", [&] { wall->GetComponent<MeshRenderer>()->m_texture.clear(); }},
        {"a mesh made translucent",
         [&] {
             wall->GetComponent<MeshRenderer>()->m_color = {0, 1, 0, 0.5f};
         }},
        {"the camera turned", [&] { camera->GetTransform().localRotation.y += 1; }},
        {"the field of view", [&] { camera->GetComponent<Camera>()->m_fieldOfView = 50; }},
        {"the background",
         [&] {
             camera->GetComponent<Camera>()->m_background = {0, 0, 1, 1};
         }},
        {"a light's intensity", [&] { lamp->GetComponent<Light>()->m_intensity = 0.5f; }},
        {"a light's range", [&] { lamp->GetComponent<Light>()->m_range = 2; }},
        {"a light moved", [&] { lamp->GetTransform().localPosition.y = 1; }},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_TRUE(Frame()) << c.what;
        // The change must be reported once: the frame after it is compared with the changed one,
        // not with the original.
        EXPECT_FALSE(Frame()) << c.what << ", the frame after";
    }

    EXPECT_TRUE(Frame(1080, 1920)) << "a resized framebuffer";
    EXPECT_FALSE(Frame(1080, 1920));
    // Forgets the last frame, so an identical one is reported as new once and then compares equal
    // again.
    signature.Invalidate();
    EXPECT_TRUE(Frame(1080, 1920)) << "the picture on screen was lost";
    EXPECT_FALSE(Frame(1080, 1920));
}

TEST_F(FrameSignatureTest, ASceneWithoutACameraOrUiIsStillCompared) {
    // The camera is off before the first frame, so the signature has to work without a 3D view.
    // Switching it on must then count as a change.
    camera->SetActive(false);
    EXPECT_TRUE(Frame());
    EXPECT_FALSE(Frame());
    camera->SetActive(true);
    EXPECT_TRUE(Frame()) << "the 3D view appeared";
}
}  // namespace
