#include "platform/backends/desktop/DesktopApp.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <chrono>
#include <iostream>
#include <thread>
#include <vector>

#include "platform/audio/NullAudioBackend.h"
#include "platform/backends/desktop/CurlHttpClient.h"
#include "platform/backends/desktop/DesktopKeys.h"  // after GLFW above, which it includes as the window does
#include "platform/backends/desktop/DesktopSystemServices.h"
#include "platform/backends/gles/GlRenderer.h"
#include "platform/backends/openal/OpenAlAudioBackend.h"
#include "platform/engine/FrameLoop.h"
#include "platform/engine/World.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
struct AppState {
    World* world = nullptr;
    bool mouseDown = false;
    double cursorX = 0, cursorY = 0;
    float pixelRatioX = 1, pixelRatioY = 1;  // framebuffer pixels per window coordinate
    bool fullscreen = false;
    int windowedX = 100, windowedY = 100, windowedW = 450, windowedH = 800;
};

AppState& State(GLFWwindow* w) {
    return *static_cast<AppState*>(glfwGetWindowUserPointer(w));
}

Vec2 CursorPx(AppState& s) {
    return {static_cast<float>(s.cursorX) * s.pixelRatioX,
            static_cast<float>(s.cursorY) * s.pixelRatioY};
}

void OnMouseButton(GLFWwindow* w, int button, int action, int) {
    if (button != GLFW_MOUSE_BUTTON_LEFT) return;
    AppState& s = State(w);
    if (action == GLFW_PRESS) {
        s.mouseDown = true;
        s.world->GetInput().QueueTouch(0, Input::Phase::Began, CursorPx(s));
    } else if (action == GLFW_RELEASE && s.mouseDown) {
        s.mouseDown = false;
        s.world->GetInput().QueueTouch(0, Input::Phase::Ended, CursorPx(s));
    }
}

void OnCursor(GLFWwindow* w, double x, double y) {
    AppState& s = State(w);
    s.cursorX = x;
    s.cursorY = y;
    if (s.mouseDown) s.world->GetInput().QueueTouch(0, Input::Phase::Moved, CursorPx(s));
}

void OnChar(GLFWwindow* w, unsigned int cp) {
    std::string utf8;
    if (cp < 0x80) {
        utf8 += static_cast<char>(cp);
    } else if (cp < 0x800) {
        utf8 += static_cast<char>(0xC0 | (cp >> 6));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (cp >> 12));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        utf8 += static_cast<char>(0xF0 | (cp >> 18));
        utf8 += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (cp & 0x3F));
    }
    State(w).world->GetInput().QueueCommittedText(utf8);
}

void ToggleFullscreen(GLFWwindow* w) {
    AppState& s = State(w);
    if (!s.fullscreen) {
        glfwGetWindowPos(w, &s.windowedX, &s.windowedY);
        glfwGetWindowSize(w, &s.windowedW, &s.windowedH);
        GLFWmonitor* m = glfwGetPrimaryMonitor();
        const GLFWvidmode* mode = m ? glfwGetVideoMode(m) : nullptr;
        if (mode == nullptr) return;
        glfwSetWindowMonitor(w, m, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(w, nullptr, s.windowedX, s.windowedY, s.windowedW, s.windowedH, 0);
    }
    s.fullscreen = !s.fullscreen;
}

void OnKey(GLFWwindow* w, int key, int, int action, int) {
    Input& in = State(w).world->GetInput();
    if (QueueDesktopKey(in, key, action)) return;  // key repeats end there too
    const bool down = action == GLFW_PRESS;
    switch (key) {
        case GLFW_KEY_BACKSPACE:
            if (down) in.QueueBackspace();
            break;
        case GLFW_KEY_F11:
            if (down) ToggleFullscreen(w);
            break;
        default:
            break;
    }
}
}  // namespace

// The screen has no transparency, but the framebuffer's alpha is whatever blending left in it
// (fades leave it below opaque): the picture is written opaque, as it was seen.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    std::vector<unsigned char> opaque(
        rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    return stbi_write_png(path.c_str(), width, height, 4, opaque.data(), width * 4) != 0;
}

int RunDesktop(World& world, const DesktopOptions& options, std::string& message) {
    if (!glfwInit()) {
        message =
            "no display to open a window on; run the game headless instead: ./play --headless "
            "--script FILE";
        return 1;
    }
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);
    GLFWwindow* window = glfwCreateWindow(options.width, options.height, "震度7", nullptr, nullptr);
    if (window == nullptr) {
        glfwTerminate();
        message =
            "could not open an OpenGL ES 3 window; run the game headless instead: ./play "
            "--headless";
        return 1;
    }
    glfwMakeContextCurrent(window);
    glfwSwapInterval(0);  // the loop paces itself at 60 ticks a second

    AppState state;
    state.world = &world;
    glfwSetWindowUserPointer(window, &state);
    glfwSetMouseButtonCallback(window, OnMouseButton);
    glfwSetCursorPosCallback(window, OnCursor);
    glfwSetCharCallback(window, OnChar);
    glfwSetKeyCallback(window, OnKey);

    // Sound on a real device when there is one; otherwise the silent backend keeps the timings.
    if (auto audio = OpenAlAudioBackend::Create(world.GetResources().GetAssetsDir())) {
        AudioBackend::Install(std::move(audio));
    }

    HttpClient::Install(std::make_unique<CurlHttpClient>());
    auto services = std::make_unique<DesktopSystemServices>(window, options.dataDir);
    DesktopSystemServices* system = services.get();
    SystemServices::Install(std::move(services));

    GlRenderer renderer;
    std::string error;
    // The font is the game's own file, named by the game, not by a layout or a sheet: no path
    // check (a test's assets folder links it from the real one).
    if (!renderer.Init(world.GetResources().GetAssetsDir() + "/" + DrawListBuilder::kFontResource,
                       error)) {
        message = "renderer: " + error;
        glfwDestroyWindow(window);
        glfwTerminate();
        return 1;
    }

    const bool capture = !options.screenshot.empty() && options.frames > 0;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto seconds = [&start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    FrameLoop loop(world);
    loop.Start(seconds());
    long drawn = 0;
    int result = 0;
    while (!glfwWindowShouldClose(window)) {
        glfwPollEvents();
        int fbW, fbH, winW, winH;
        glfwGetFramebufferSize(window, &fbW, &fbH);
        glfwGetWindowSize(window, &winW, &winH);
        state.pixelRatioX = winW > 0 ? static_cast<float>(fbW) / static_cast<float>(winW) : 1;
        state.pixelRatioY = winH > 0 ? static_cast<float>(fbH) / static_cast<float>(winH) : 1;
        Screen& screen = world.GetScreen();
        if (screen.GetWidth() != static_cast<float>(fbW) ||
            screen.GetHeight() != static_cast<float>(fbH)) {
            screen.SetSize(static_cast<float>(fbW), static_cast<float>(fbH));
        }
        if (capture) {
            // As fast as possible, every frame drawn: the picture is the same on every machine.
            loop.Step();
        } else {
            loop.Advance(seconds());
        }
        renderer.Render(world, fbW, fbH);
        ++drawn;
        if (const std::string shot = system->TakePendingCapture(); !shot.empty()) {
            const auto px = renderer.ReadPixels(fbW, fbH);
            if (!WritePng(shot, fbW, fbH, px.data()))
                std::cerr << "shindo7: cannot write " << shot << "\n";
        }
        if (capture && drawn >= options.frames) {
            const auto px = renderer.ReadPixels(fbW, fbH);
            if (!WritePng(options.screenshot, fbW, fbH, px.data())) {
                message = "cannot write " + options.screenshot;
                result = 1;
            }
            break;
        }
        glfwSwapBuffers(window);
        if (!capture) {
            std::this_thread::sleep_until(
                start + std::chrono::duration_cast<Clock::duration>(
                            std::chrono::duration<double>(loop.GetNextTickTime())));
        }
    }
    renderer.Shutdown();
    // The device and the window's services close now, before the window; the world outlives
    // this loop.
    AudioBackend::Install(std::make_unique<NullAudioBackend>(world));
    SystemServices::Install(std::make_unique<RecordingSystemServices>());
    HttpClient::Install(std::make_unique<TableHttpClient>());
    glfwDestroyWindow(window);
    glfwTerminate();
    return result;
}
