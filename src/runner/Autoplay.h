#pragma once
// The autoplay player: a whole run from the title to the result screen, played by tapping the
// game's real buttons through the runner's own input path, as a player would. It reads only
// what a player sees: the buttons on screen and within a finger's reach, the texts, the hint
// line, the gauges (the records through Util), and never writes a record.
//
//   shindo7 --headless --autoplay [--seed N] [--level L] [--policy NAME] [--stuck-frames N]
//
// Policies: "careful" follows the hint line, answers who is waiting, calls while the phone has
// charge, eats and drinks when low, rests when tired, uses items sparingly and learns the
// skills that pay; "careless" picks among the legal choices at random. A run prints one line of
// JSON (the outcome, the day and turn of the end, score, rank, cause of death, the story
// milestones, frames). A run that makes no progress for 20,000 frames is reported stuck with
// the last screen's state and exits 3. The same seed, level and policy give the same line.
#include <cstdint>
#include <iosfwd>
#include <string>

#include "runner/ScriptRunner.h"

struct AutoplayOptions {
    bool enabled = false;          // --autoplay
    std::string level = "NORMAL";  // EASY, NORMAL, HARD, SURVIVAL
    std::string policy = "careful";
    int64_t stuckFrames = 20000;    // frames without progress that make a run stuck
    int64_t maxFrames = 4'000'000;  // a hard stop far beyond any whole run
};

// Takes the autoplay options (--autoplay, --level, --policy, --stuck-frames) out of the command
// line, leaving the rest for the runner's parser. False with a message when one is malformed.
bool TakeAutoplayArgs(int& argc, char** argv, AutoplayOptions& options, std::string& message);

// The program: boot, play, print the summary. 0 when the run reached the result screen, 3 when
// it got stuck, 1 when the game broke one of its invariants, 2 when it could not start.
int RunAutoplay(const RunnerOptions& runner, const AutoplayOptions& options, std::ostream& out,
                std::ostream& err);
