#pragma once
// Paces the world at exactly 60 ticks a simulated second against a clock the backend reads, the
// same for every program with a display: the desktop's loop and the browser's animation-frame
// callback each call Advance once per drawn frame. Game time is frames, so after a stall the loop
// catches up at most a few ticks and then carries on from the present: the game slows down
// rather than skipping ahead.
#include <cstdint>

class World;

class FrameLoop {
  public:
    static constexpr double kTickSeconds = 1.0 / 60;
    static constexpr int32_t kMaxTicksPerFrame = 4;

    explicit FrameLoop(World& world) : world_(world) {}

    // The first tick is due at this time (seconds on the backend's steady clock).
    void Start(double now) { next_ = now; }
    // Runs every tick that is due by `now`, at most kMaxTicksPerFrame; after that many the rest
    // of the stall is dropped. Nothing runs while paused. The number of ticks run.
    int32_t Advance(double now);
    // Exactly one tick, whatever the clock says: a capture draws every frame, the same picture
    // on every machine.
    void Step();
    // When the next tick is due, for a backend that sleeps between frames.
    double GetNextTickTime() const { return next_; }

    // A hidden page or a minimised window: no ticks until Resume, and no catching up afterwards.
    void Pause() { paused_ = true; }
    void Resume(double now);
    bool IsPaused() const { return paused_; }

    int64_t GetTickCount() const { return ticks_; }

  private:
    World& world_;
    double next_ = 0;
    bool paused_ = false;
    int64_t ticks_ = 0;
};
