// The game's entry point: the desktop window, or with --headless the runner.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "novel/ScenarioChecker.h"
#include "platform/engine/World.h"
#include "platform/save/JsonFileSaveStore.h"
#include "runner/Autoplay.h"
#include "runner/BuildInfo.h"
#include "runner/Monkey.h"
#include "runner/Replay.h"
#include "runner/ScriptRunner.h"

#ifdef SHINDO7_HAVE_DESKTOP
#include "platform/backends/desktop/DesktopApp.h"
#endif

namespace {
void Usage(std::ostream& out) {
    out << "usage: shindo7 [--headless] [--seed N] [--data-dir DIR] [--assets DIR] [--scene NAME]\n"
           "               [--script FILE|-] [--frames N] [--screenshot FILE] [--record FILE]\n"
           "       shindo7 [--headless] --replay FILE [--data-dir DIR]\n"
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
           "  --scene NAME         start in this scene instead of the title (desktop: its saves\n"
           "                       stay in memory unless --data-dir is given, so the run kept\n"
           "                       in the player's data folder is left as it is)\n"
           "  --script FILE|-      play a runner script (a file, or - for standard input)\n"
           "  --frames N           frames to run (headless: before the script; desktop: before\n"
           "                       the screenshot)\n"
           "  --screenshot FILE    desktop: save a PNG of the window after --frames frames (1 "
           "when\n"
           "                       not given) and exit\n"
           "  --record FILE        write the session's replay (seed, build, starting saves, every\n"
           "                       input) to FILE; the desktop game also keeps its last session's\n"
           "                       in the data folder as last_session.replay (the one before: .1)\n"
           "  --replay FILE        play a replay back (headless, or shown in the window) with its\n"
           "                       saves in a fresh folder (a temporary one unless --data-dir "
           "names\n"
           "                       an empty one); exits 1 naming the first frame that differs\n"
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
#ifdef SHINDO7_HAVE_DESKTOP
// A replay shown in the window: the recorded input, not the mouse, at 60 frames a second; the
// window closes at the recording's end and the result is as the headless replay's.
int ReplayInWindow(const RunnerOptions& options) {
    ReplayFile file;
    std::string message;
    if (!ReplayFile::Load(options.replay, file, message)) {
        std::cerr << "shindo7: " << message << "\n";
        return 2;
    }
    if (file.version != BuildInfo::kVersion || file.build != BuildInfo::Id())
        std::cerr << "shindo7: warning: the replay was recorded by shindo7 " << file.version << " ("
                  << file.build << "); it may play differently\n";
    const std::string dataDir = PrepareReplayDataDir(options.dataDir, message);
    if (dataDir.empty()) {
        std::cerr << "shindo7: " << message << "\n";
        return 2;
    }
    World world(options.assetsDir.empty() ? SHINDO7_DEFAULT_ASSETS_DIR : options.assetsDir);
    if (!BootReplayWorld(world, file, options, dataDir, message)) {
        std::cerr << "shindo7: " << message << "\n";
        return 2;
    }
    std::ostringstream sink;
    ReplayPlayer player(world, file, sink);
    player.SetDiscardLiveInput(true);
    player.SetApplyScreen(false);  // the window has its own size; touches are in layout units
    DesktopOptions desktop;
    desktop.dataDir = dataDir;
    desktop.until = [&player] { return player.IsDone(); };
    desktop.http = [&player](std::unique_ptr<HttpClient>) { return player.MakeHttpClient(); };
    const int code = RunDesktop(world, desktop, message);
    if (!message.empty()) std::cerr << "shindo7: " << message << "\n";
    if (code != 0) return code;
    player.Finish();
    if (!player.GetDivergence().empty()) {
        std::cerr << "shindo7: " << player.GetDivergence() << "\n";
        return 1;
    }
    std::cout << "replay: " << (player.GetEndFrame() - file.startFrame)
              << " frames, the same records\n";
    std::error_code ec;
    if (options.dataDir.empty()) std::filesystem::remove_all(dataDir, ec);
    return 0;
}
#endif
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
            std::cout << "shindo7 " << BuildInfo::kVersion << "\n";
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
    if (!headless && !options.replay.empty()) return ReplayInWindow(options);
    if (!headless) {
        // The desktop game keeps its saves in the player's data folder unless told otherwise. A
        // start in a given scene is a look at one moment: it would overwrite the player's run
        // with its own, so its saves stay in memory unless a folder is named; a named folder
        // that already holds saves is said to be written over.
        const std::string shareDir =
            options.dataDir.empty() ? JsonFileSaveStore::DefaultDataDirectory() : options.dataDir;
        if (options.dataDir.empty() && options.scene.empty()) options.dataDir = shareDir;
        if (!options.scene.empty()) {
            if (options.dataDir.empty()) {
                std::cerr << "shindo7: --scene " << options.scene
                          << ": this run's saves stay in memory (the run in " << shareDir
                          << " is left as it is; give --data-dir to keep them)\n";
            } else if (std::error_code ec; !std::filesystem::is_empty(options.dataDir, ec) && !ec) {
                std::cerr << "shindo7: --scene " << options.scene
                          << ": this run's saves replace the run kept in " << options.dataDir
                          << "\n";
            }
        }
        // The world outlives the session's recorder, which finishes with the world's records on
        // every way out.
        World world(options.assetsDir.empty() ? SHINDO7_DEFAULT_ASSETS_DIR : options.assetsDir);
        // Every session leaves its replay in the data folder, for a bug report to attach.
        ReplayRecorder recorder;
        if (!OpenLastSessionReplay(recorder, options.dataDir, message) && !message.empty())
            std::cerr << "shindo7: " << message << "\n";
        if (!options.record.empty() && !recorder.Open(options.record, message)) {
            std::cerr << "shindo7: " << message << "\n";
            return 2;
        }
        recorder.BeforeBoot(options.seed, options.scene, options.dataDir);
        if (!BootGameWorld(world, options, message)) {
            std::cerr << "shindo7: " << message << "\n";
            return 2;
        }
        recorder.Begin(world);
        // A script plays first, frames back to back, then the window takes over: the way to show
        // a given moment of the game (with --screenshot) for bug reports and tests.
        if (!options.script.empty() && !RunScriptFile(world, options.script, std::cout, std::cerr,
                                                      recorder.IsOpen() ? &recorder : nullptr))
            return 2;
        DesktopOptions desktop;
        desktop.screenshot = options.screenshot;
        desktop.frames = options.frames;
        desktop.dataDir = shareDir;
        desktop.http = [&recorder](std::unique_ptr<HttpClient> real) {
            return recorder.WrapHttp(std::move(real));
        };
        desktop.beforeExit = [&recorder] { recorder.Finish(); };
        const int code = RunDesktop(world, desktop, message);
        recorder.Finish();
        if (!message.empty()) std::cerr << "shindo7: " << message << "\n";
        return code;
    }
#else
    if (!headless) std::cerr << "shindo7: this build has no desktop window; running headless\n";
#endif
    return RunHeadless(options, std::cout, std::cerr);
}
