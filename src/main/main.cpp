// The game's entry point. Until the desktop window exists every run is headless.
#include <iostream>

#include "runner/ScriptRunner.h"

int main(int argc, char** argv) {
    RunnerOptions options;
    bool headless = false;
    std::string message;
    if (!ParseRunnerArgs(argc, argv, options, headless, message)) {
        std::cerr << "shindo7: " << message << "\n"
                  << "usage: shindo7 [--headless] [--seed N] [--data-dir DIR] [--assets DIR] [--scene NAME]\n"
                  << "               [--script FILE|-] [--frames N]\n";
        return 2;
    }
    if (!headless) std::cerr << "shindo7: the desktop window is not part of this build yet; running headless\n";
    return RunHeadless(options, std::cout, std::cerr);
}
