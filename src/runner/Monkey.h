#pragma once
// The monkey player: random input (taps, long presses, drags, keys, frame gaps, suspend and
// continue) on a headless game, with the game's invariants checked after
// every frame. It plays through the runner's own commands (tap, touch, drag, frames, save and
// load), so a failing run is written out as a runner script that plays it again exactly:
//
//   shindo7 --headless --monkey [--seed N] [--frames N] [--scene NAME] [--monkey-out FILE]
//   shindo7 --headless --seed N --script FILE        # the replay of a failed run
//
// The seed drives both the game's random stream and the monkey's choices.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "runner/ScriptRunner.h"

class ReplayRecorder;

struct MonkeyReport {
    bool ok = true;
    std::string failure;              // the broken invariant, empty when the run was clean
    std::vector<std::string> script;  // the commands played, as a runner script
    int64_t frames = 0;               // frames played
    int64_t taps = 0, presses = 0, drags = 0, keys = 0, suspends = 0;
};

class Monkey {
  public:
    // A faults found in the world now (empty when none): parameters out of 0..their maximum,
    // the clock off its board, two scene loaders, the touch lock held while the game waits for
    // the player, a fault the world reported. `lockedFrames` carries the count of frames the
    // lock has been held while nothing should hold it.
    static std::string CheckInvariants(World& world, int64_t& lockedFrames, size_t& errorsSeen);

    // Plays `frames` frames on a booted world (the options name the seed and the first scene).
    static MonkeyReport Play(World& world, const RunnerOptions& options, std::ostream& out,
                             ReplayRecorder* recorder = nullptr);
};

// The program: boot, play, and on a failure write the script (to --monkey-out, or
// monkey-seed-N.txt) and exit 1. 0 when the run was clean, 2 when it could not start.
int RunMonkey(const RunnerOptions& options, std::ostream& out, std::ostream& err);
