// The game's entry point: the desktop window, or with --headless the runner.
#include <fstream>
#include <iostream>
#include <string>

#include "novel/ScenarioChecker.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "runner/Monkey.h"
#include "runner/ScriptRunner.h"

#ifdef SHINDO7_HAVE_DESKTOP
#include "platform/backends/desktop/DesktopApp.h"
#endif

int main(int argc, char** argv) {
    // The scenario check reads the sheets and exits; it needs no window and no world.
    for (int i = 1; i < argc; ++i) {
        if (std::string(argv[i]) == "--check-scenarios") return ScenarioChecker::Run(argc, argv, std::cout, std::cerr);
    }
    RunnerOptions options;
    bool headless = false;
    std::string message;
    if (!ParseRunnerArgs(argc, argv, options, headless, message)) {
        std::cerr << "shindo7: " << message << "\n"
                  << "usage: shindo7 [--headless] [--seed N] [--data-dir DIR] [--assets DIR] "
                     "[--scene NAME]\n"
                  << "               [--script FILE|-] [--frames N] [--screenshot FILE]\n"
                  << "       shindo7 --headless --monkey [--seed N] [--frames N] [--scene NAME] "
                     "[--monkey-out FILE]\n";
        return 2;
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
        if (!options.script.empty() && !RunScriptFile(world, options.script, std::cout, std::cerr)) return 2;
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
