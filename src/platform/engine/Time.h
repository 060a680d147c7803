#pragma once
#include <cstdint>

// Engine time. The game runs exactly 60 frames a simulated second; time comes only from the
// frame counter, so a run replays identically.
class Time {
  public:
    static constexpr int kFramesPerSecond = 60;
    int64_t GetFrameCount() const { return frameCount_; }
    // Seconds since the world started, from the frame counter.
    double GetTime() const { return static_cast<double>(frameCount_) / kFramesPerSecond; }
    float GetDeltaTime() const { return 1.0f / kFramesPerSecond; }
    void Advance() { ++frameCount_; }

  private:
    int64_t frameCount_ = 0;
};
