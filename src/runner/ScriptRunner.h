#pragma once
// The headless runner's script language: one command per line, '#' starts a comment. It drives
// the whole game without a window, for tests, tools and bug reports. See README.md for the
// commands.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "platform/debug/DebugCalls.h"

class World;
class ReplayRecorder;

// Named conditions for `until` that the game's scenes provide (`idle`, `novel-idle`).
class ScriptRunner {
  public:
    ScriptRunner(World& world, std::ostream& out) : world_(world), out_(out) {}

    // Runs a whole script. On the first failing command, `error` is "script:LINE: reason" and
    // the result is false.
    bool Run(std::istream& script, std::string& error);
    // Runs one command line (numbered for messages). False with a reason on failure.
    bool Execute(const std::string& line, int lineNo, std::string& reason);
    // Runs n frames, stopping at the first fed draw that did not fit.
    bool RunFrames(long n, std::string& reason);

    // Splits a command line into words: double quotes group words, with \" and \\ inside;
    // a word starting with '#' outside quotes starts a comment.
    static bool Tokenize(const std::string& line, std::vector<std::string>& words,
                         std::string& reason);

    static constexpr long kDefaultUntilFrames = 36000;

    // Commands that change the game without input (seed, draws, scene, set, flag, call, save,
    // load) go into this replay as they run; input reaches it through the engine.
    void SetRecorder(ReplayRecorder* recorder) { recorder_ = recorder; }

  private:
    World& world_;
    std::ostream& out_;
    ReplayRecorder* recorder_ = nullptr;
    int touchId_ = 1;
    bool touchDown_ = false;
    float touchX_ = 0, touchY_ = 0;

    bool Tick(std::string& reason);
    bool FindTappable(const std::string& path, float& x, float& y, std::string& reason);
    bool Condition(const std::vector<std::string>& words, size_t& used, bool& holds,
                   std::string& reason);
};

struct RunnerOptions {
    unsigned long long seed = 1;
    std::string dataDir;
    std::string assetsDir;
    std::string scene;
    std::string script;  // a file, or "-" for standard input
    long frames = 0;
    std::string screenshot;  // desktop: draw `frames` frames, save a PNG here, exit
    bool monkey = false;     // --monkey: random input for `frames` frames (runner/Monkey.h)
    std::string monkeyOut;   // where a failing monkey run writes its script
    std::string record;      // --record FILE: write the session's replay there
    std::string replay;      // --replay FILE: play a replay back
};

// Start-up shared by every program: the game's boot, the seed, the first scene. False (with a
// message) when the scene does not exist.
bool BootGameWorld(World& world, const RunnerOptions& options, std::string& message);

// The headless program: boot, optional scene, frames, then the script. Exit code 0 when the
// script finished, 2 when a command failed (the message names the line).
int RunHeadless(const RunnerOptions& options, std::ostream& out, std::ostream& err);
// Runs a script file (or "-" for standard input) on a booted world. False, with the message on
// err, when it cannot be read or a command fails.
bool RunScriptFile(World& world, const std::string& script, std::ostream& out, std::ostream& err,
                   ReplayRecorder* recorder = nullptr);
// Parses the command line of the game (`--headless`, `--seed N`, ...). False with a message.
bool ParseRunnerArgs(int argc, char** argv, RunnerOptions& options, bool& headless,
                     std::string& message);
