#include "platform/backends/desktop/DesktopApp.h"

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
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
#include "platform/save/SaveStore.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {
// SIGTERM (a session ending, a benchmark done) closes the window as its close button does.
volatile std::sig_atomic_t gTerminate = 0;
void OnTerminate(int) {
    gTerminate = 1;
}

struct AppState {
    World* world = nullptr;
    bool mouseDown = false;
    double cursorX = 0, cursorY = 0;
    float pixelRatioX = 1, pixelRatioY = 1;  // framebuffer pixels per window coordinate
    bool fullscreen = false;
    bool exposed = false;  // the window's picture was lost: draw the next frame whatever it shows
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

void OnScroll(GLFWwindow* w, double, double yOffset) {
    AppState& s = State(w);
    QueueDesktopWheel(s.world->GetInput(), CursorPx(s), yOffset);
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
// Main-thread timings of every frame, for the benchmarks: SHINDO7_FRAME_TIMES=1 prints a summary
// on stderr at exit. Thread CPU time, so that the renderer's worker threads are not counted and a
// busy machine's waiting is not either.
class FrameTimes {
  public:
    FrameTimes() : on_(std::getenv("SHINDO7_FRAME_TIMES") != nullptr) {}
    static double ThreadMicros() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    }
    bool IsOn() const { return on_; }
    void Add(double tickMicros, int32_t ticks, double frameMicros, bool drawn) {
        if (!on_) return;
        if (ticks > 0) ticks_.push_back(tickMicros / ticks);
        frames_.push_back(frameMicros);
        if (drawn) ++drawn_;
    }
    void Print() const {
        if (!on_) return;
        auto line = [](const char* what, std::vector<double> v) {
            if (v.empty()) return;
            std::sort(v.begin(), v.end());
            std::cerr << "frame-times " << what << ": n " << v.size() << " median "
                      << v[v.size() / 2] << " us, p99 " << v[v.size() * 99 / 100] << " us, max "
                      << v.back() << " us, over 16.7 ms "
                      << std::count_if(v.begin(), v.end(), [](double x) { return x > 16667; })
                      << "\n";
        };
        line("tick", ticks_);
        line("frame", frames_);
        std::cerr << "frame-times drawn: " << drawn_ << " of " << frames_.size() << "\n";
    }

  private:
    bool on_;
    std::vector<double> ticks_, frames_;
    long drawn_ = 0;
};
}  // namespace

// The screen has no transparency, but the framebuffer's alpha is whatever blending left in it
// (fades leave it below opaque): the picture is written opaque, as it was seen.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba) {
    std::vector<unsigned char> opaque(
        rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 3; i < opaque.size(); i += 4) opaque[i] = 255;
    // The fastest deflate level and no per-row filter search: a capture is written while the
    // player (or a test) waits, and the defaults take two to three times as long for a file a
    // quarter smaller.
    stbi_write_png_compression_level = 1;
    stbi_write_force_png_filter = 0;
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
    // A picture for tests and bug reports keeps the size asked for, whatever the screen.
    WindowSize size{options.width, options.height};
    if (options.screenshot.empty()) {
        int ax = 0, ay = 0, aw = 0, ah = 0;
        if (GLFWmonitor* m = glfwGetPrimaryMonitor()) glfwGetMonitorWorkarea(m, &ax, &ay, &aw, &ah);
        size = DefaultWindowSize(aw, ah, size);
    }
    GLFWwindow* window = glfwCreateWindow(size.width, size.height, "震度7", nullptr, nullptr);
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
    glfwSetScrollCallback(window, OnScroll);

    // Sound on a real device when there is one; otherwise the silent backend keeps the timings.
    if (auto audio = OpenAlAudioBackend::Create(world.GetResources().GetAssetsDir())) {
        AudioBackend::Install(std::move(audio));
    } else {
        std::cerr << "shindo7: no sound device could be opened; the game plays without sound\n";
    }

    std::unique_ptr<HttpClient> http = std::make_unique<CurlHttpClient>();
    HttpClient::Install(options.http ? options.http(std::move(http)) : std::move(http));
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
    // An exposed window has lost its picture; a frame like the last one is otherwise not drawn.
    glfwSetWindowRefreshCallback(window, [](GLFWwindow* w) { State(w).exposed = true; });
    state.exposed = true;
    FrameTimes times;
    long drawn = 0;
    int result = 0;
    std::signal(SIGTERM, OnTerminate);
    while (!glfwWindowShouldClose(window) && gTerminate == 0) {
        const double frameStart = times.IsOn() ? FrameTimes::ThreadMicros() : 0;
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
        const double tickStart = times.IsOn() ? FrameTimes::ThreadMicros() : 0;
        int32_t ticks = 1;
        if (options.until) {
            if (options.until()) break;
            loop.Step();
        } else if (capture) {
            // As fast as possible, every frame drawn: the picture is the same on every machine.
            loop.Step();
        } else {
            ticks = loop.Advance(seconds());
        }
        const double tickMicros = times.IsOn() ? FrameTimes::ThreadMicros() - tickStart : 0;
        const std::string shot = system->TakePendingCapture();
        // A capture sees every frame it asks for, drawn.
        const bool force = capture || state.exposed || !shot.empty();
        state.exposed = false;
        const bool drew = renderer.Render(world, fbW, fbH, force);
        if (drew) ++drawn;
        if (!shot.empty()) {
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
            times.Add(tickMicros, ticks, FrameTimes::ThreadMicros() - frameStart, drew);
            if (result == 0) {
                // The picture is written and the saves are on disk: what is left (closing the
                // device and the window, destroying the world, unloading the drivers) is handing
                // memory and handles back, which the system does at once. It cost a capture's
                // run tens of milliseconds.
                times.Print();
                if (options.beforeExit) options.beforeExit();
                SaveStore::Get().Flush();
                std::cout.flush();
                std::cerr.flush();
                std::_Exit(0);
            }
            break;
        }
        if (drew) glfwSwapBuffers(window);
        if (times.IsOn())
            times.Add(tickMicros, ticks, FrameTimes::ThreadMicros() - frameStart, drew);
        if (!capture) {
            const double due =
                options.until ? static_cast<double>(loop.GetTickCount()) * FrameLoop::kTickSeconds
                              : loop.GetNextTickTime();
            std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(due)));
        }
    }
    times.Print();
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
