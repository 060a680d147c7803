#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

// A stream of chance. Seedable, and the same on every platform: it does not use the standard
// distributions, whose results differ between standard libraries. The world keeps two: the
// rules' stream and the presentation's (World::GetPresentationRandom).
// For tests and scripts the next draws can be fed explicitly; a fed value outside the range the
// game asks for is recorded as an error (and the draw falls back to the stream).
class Random {
  public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    // The seed of the presentation's stream for a run seeded with `seed`. It differs from the
    // rules' seed for every seed, and seeding is one-to-one, so the two streams never start in
    // the same state and neither replays the other's values.
    static uint64_t PresentationSeed(uint64_t seed) { return seed ^ kPresentationSalt; }

    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int32_t RangeInt(int32_t minInclusive, int32_t maxExclusive);
    // Uniform real number in [minInclusive, maxInclusive].
    float RangeFloat(float minInclusive, float maxInclusive);

    struct FedDraw {
        double value = 0;
        bool isInteger = true;
        int sourceLine = 0;  // where the value came from, for error messages
    };
    void Feed(const FedDraw& draw) { fed_.push_back(draw); }
    size_t FedRemaining() const { return fed_.size(); }
    void ClearFed() { fed_.clear(); }
    // The first fed value that did not fit its draw, if any; taking it clears it.
    std::optional<std::string> TakeError();
    int LastErrorLine() const { return errorLine_; }

  private:
    static constexpr uint64_t kPresentationSalt = 0x7072657365E7A110ull;
    uint64_t s_[4]{};
    std::deque<FedDraw> fed_;
    std::optional<std::string> error_;
    int errorLine_ = 0;

    uint64_t Next();
    uint64_t Below(uint64_t n);
};
