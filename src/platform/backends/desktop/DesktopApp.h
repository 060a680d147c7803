#pragma once
// The desktop program: a resizable portrait window with an OpenGL ES 3 context, the mouse as
// touch 0, the keyboard conventions of story games, text from the input method, and the frame
// loop at 60 ticks a second.
#include <functional>
#include <memory>
#include <string>

#include "platform/http/HttpClient.h"

class World;

struct DesktopOptions {
    std::string screenshot;  // with frames > 0: draw that many frames, save a PNG here, exit
    long frames = 0;
    std::string dataDir;  // where shared texts and captures go
    // A replay shown in the window: one tick per drawn frame at 60 a second, until this answers
    // true; then the window closes.
    std::function<bool()> until;
    // The network client the window uses, given the real one: a recording wraps it to note its
    // answers, a replay puts in the recorded answers instead. Unset: the real one.
    std::function<std::unique_ptr<HttpClient>(std::unique_ptr<HttpClient>)> http;
    // Called just before a screenshot run ends the process: what must reach the disk first (the
    // session's replay) is finished here.
    std::function<void()> beforeExit;
    int width = 450, height = 800;
};

// 0 on a normal exit, 1 when no window can be opened (the message says how to run headless).
// With a screenshot asked for, the process ends as soon as it is written (exit status 0), with
// the saves flushed, instead of returning.
int RunDesktop(World& world, const DesktopOptions& options, std::string& message);

// Writes RGBA pixels (top row first) as a PNG. False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const unsigned char* rgba);
