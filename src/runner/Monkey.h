#pragma once
// The monkey player: random input (taps, long presses, drags, keys, frame gaps, quitting and
// starting again from the last save) on a headless game, with the game's invariants checked after
// every frame. It plays through the runner's own commands (tap, touch, drag, key, frames, load
// and scene), so a failing run is written out as a runner script that plays it again exactly:
//
//   shindo7 --headless --monkey [--seed N] [--frames N] [--scene NAME] [--monkey-out FILE]
//   shindo7 --headless --seed N --script FILE        # the replay of a failed run
//
// The seed drives both the game's random stream and the monkey's choices.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "runner/ScriptRunner.h"

class Object;
class ReplayRecorder;

struct MonkeyReport {
    bool ok = true;
    std::string failure;              // the broken invariant, empty when the run was clean
    std::vector<std::string> script;  // the commands played, as a runner script
    int64_t frames = 0;               // frames played
    int64_t taps = 0, presses = 0, drags = 0, keys = 0, suspends = 0;
};

// What the invariants remember from one frame to the next.
struct MonkeyWatch {
    int64_t lockedFrames = 0;  // frames the touch lock has been held while nothing should hold it
    size_t errorsSeen = 0;     // the world's faults already reported
    // Windows seen open: how long a pop-up has been answered with nobody taking it away, and how
    // long a window has been open with nothing of it in reach of a finger.
    struct Window {
        Ref<Object> object;
        int64_t doneFrames = 0;
        int64_t stuckFrames = 0;
    };
    std::vector<Window> windows;
};

class Monkey {
  public:
    // Frames a pop-up may stay on screen answered (its owner takes it away in a frame or two),
    // or a window open with nothing a finger can reach (a story playing over it, a fade).
    static constexpr int64_t kOrphanFrames = 600;

    // A fault found in the world now (empty when none): parameters out of 0..their maximum,
    // the clock off its board, two scene loaders, the touch lock held while the game waits for
    // the player, a window orphaned (a pop-up answered and never taken away, or a window open
    // with nothing that can close it), a fault the world reported.
    static std::string CheckInvariants(World& world, MonkeyWatch& watch);

    // Plays `frames` frames on a booted world (the options name the seed and the first scene).
    static MonkeyReport Play(World& world, const RunnerOptions& options, std::ostream& out,
                             ReplayRecorder* recorder = nullptr);
};

// The program: boot, play, and on a failure write the script (to --monkey-out, or
// monkey-seed-N.txt) and exit 1. 0 when the run was clean, 2 when it could not start.
int RunMonkey(const RunnerOptions& options, std::ostream& out, std::ostream& err);
