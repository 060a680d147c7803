// The game's entry point: the desktop window, or with --headless the runner.
#include <fstream>
#include <iostream>
#include <string>

#include "novel/ScenarioChecker.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "runner/Autoplay.h"
#include "runner/Monkey.h"
#include "runner/ScriptRunner.h"

#ifdef SHINDO7_HAVE_DESKTOP
#include "platform/backends/desktop/DesktopApp.h"
#endif

namespace {
constexpr const char* kVersion = "1.0.0";

void Usage(std::ostream& out) {
    out << "usage: shindo7 [--headless] [--seed N] [--data-dir DIR] [--assets DIR] [--scene NAME]\n"
           "               [--script FILE|-] [--frames N] [--screenshot FILE]\n"
           "       shindo7 --headless --monkey [--seed N] [--frames N] [--scene NAME] "
           "[--monkey-out FILE]\n"
           "       shindo7 --headless --autoplay [--seed N] [--level L] [--policy NAME]\n"
           "                         [--stuck-frames N]\n"
           "       shindo7 --check-scenarios [--strict]\n"
           "       shindo7 --help | --version\n"
           "\n"
           "  --headless           run without a window, sound or clock (the runner)\n"
           "  --seed N             seed of the game's random stream (default 1)\n"
           "  --data-dir DIR       folder of the saves (desktop default: the player's data "
           "folder;\n"
           "                       headless default: kept in memory)\n"
           "  --assets DIR         folder of the game's assets\n"
           "  --scene NAME         start in this scene instead of the title\n"
           "  --script FILE|-      play a runner script (a file, or - for standard input)\n"
           "  --frames N           frames to run (headless: before the script; desktop: before\n"
           "                       the screenshot)\n"
           "  --screenshot FILE    desktop: save a PNG of the window after --frames frames (1 "
           "when\n"
           "                       not given) and exit\n"
           "  --monkey             headless: a random player with the game's invariants checked "
           "every\n"
           "                       frame; a failing run is written as a runner script "
           "(--monkey-out)\n"
           "  --autoplay           headless: play a whole run from the title to the result by\n"
           "                       tapping the game's buttons; prints a one-line JSON summary\n"
           "                       (exit 3 when stuck)\n"
           "  --level L            autoplay: EASY, NORMAL (default), HARD or SURVIVAL\n"
           "  --policy NAME        autoplay: careful (default) or careless (random legal choices)\n"
           "  --stuck-frames N     autoplay: frames without progress that make a run stuck "
           "(20000)\n"
           "  --check-scenarios    parse every scenario sheet and list its faults (--strict: fail "
           "on\n"
           "                       them)\n"
           "  --help               this text\n"
           "  --version            the game's version\n";
}
}  // namespace

int main(int argc, char** argv) {
    bool framesGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The scenario check reads the sheets and exits; it needs no window and no world.
        if (a == "--check-scenarios") return ScenarioChecker::Run(argc, argv, std::cout, std::cerr);
        if (a == "--help" || a == "-h") {
            Usage(std::cout);
            return 0;
        }
        if (a == "--version") {
            std::cout << "shindo7 " << kVersion << "\n";
            return 0;
        }
        if (a == "--frames") framesGiven = true;
    }
    RunnerOptions options;
    bool headless = false;
    std::string message;
    AutoplayOptions autoplay;
    if (!TakeAutoplayArgs(argc, argv, autoplay, message) ||
        !ParseRunnerArgs(argc, argv, options, headless, message)) {
        std::cerr << "shindo7: " << message << "\n";
        Usage(std::cerr);
        return 2;
    }
    // A picture asked for without a frame count is the first frame drawn.
    if (!options.screenshot.empty() && !framesGiven) options.frames = 1;
    if (autoplay.enabled) {
        if (!headless) {
            std::cerr << "shindo7: --autoplay plays headless; add --headless\n";
            return 2;
        }
        return RunAutoplay(options, autoplay, std::cout, std::cerr);
    }
    if (options.monkey) {
        if (!headless) {
            std::cerr << "shindo7: --monkey plays headless; add --headless\n";
            return 2;
        }
        return RunMonkey(options, std::cout, std::cerr);
    }
#ifdef SHINDO7_HAVE_DESKTOP
    if (!headless) {
        // The desktop game keeps its saves in the player's data folder unless told otherwise.
        if (options.dataDir.empty()) options.dataDir = JsonFileSaveStore::DefaultDataDirectory();
        World world(options.assetsDir.empty() ? SHINDO7_DEFAULT_ASSETS_DIR : options.assetsDir);
        if (!BootGameWorld(world, options, message)) {
            std::cerr << "shindo7: " << message << "\n";
            return 2;
        }
        // A script plays first, frames back to back, then the window takes over: the way to show
        // a given moment of the game (with --screenshot) for bug reports and tests.
        if (!options.script.empty() && !RunScriptFile(world, options.script, std::cout, std::cerr))
            return 2;
        DesktopOptions desktop;
        desktop.screenshot = options.screenshot;
        desktop.frames = options.frames;
        desktop.dataDir = options.dataDir;
        const int code = RunDesktop(world, desktop, message);
        if (!message.empty()) std::cerr << "shindo7: " << message << "\n";
        return code;
    }
#else
    if (!headless) std::cerr << "shindo7: this build has no desktop window; running headless\n";
#endif
    return RunHeadless(options, std::cout, std::cerr);
}
