/*
 * Runs world ticks one sixtieth of a second apart until none is due; after four in one call, the
 * schedule restarts from now.
 */
#include "platform/engine/FrameLoop.h"

#include "platform/engine/World.h"

int32_t FrameLoop::Advance(double now) {
    if (paused_) return 0;
    int32_t ran = 0;
    while (now >= next_ && ran < kMaxTicksPerFrame) {
        Step();
        next_ += kTickSeconds;
        ++ran;
    }
    if (ran == kMaxTicksPerFrame) next_ = now;
    return ran;
}

void FrameLoop::Step() {
    world_.Tick();
    ++ticks_;
}

void FrameLoop::Resume(double now) {
    paused_ = false;
    next_ = now;
}
