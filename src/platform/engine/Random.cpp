/*
 * Supplies random integers and floats from a seeded generator, unless prescribed draws are queued
 * in fed_. Each ranged call with a usable range takes one queued draw; one that does not fit is
 * used up, noted as an error and replaced by a generated number. TakeError hands that error over
 * and clears it.
 */
#include "platform/engine/Random.h"

#include <cmath>
#include <sstream>

namespace {
// Advances x through the reference, so repeated calls let Seed fill the whole state from one
// number. Even seed 0 gives a state that is not all zero, which the generator could never leave.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
// k must lie in 1..63, as shifting a 64-bit value by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& s : s_) s = SplitMix(x);
}

uint64_t Random::Next() {
    // xoshiro256**
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

// n must not be zero. For n = 10 the limit is 18446744073709551610, so the top six values are
// drawn again; keeping them would favour the remainders 0 to 5.
uint64_t Random::Below(uint64_t n) {
    // Rejection sampling keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t v;
    do {
        v = Next();
    } while (v >= limit);
    return v % n;
}

int32_t Random::RangeInt(int32_t minInclusive, int32_t maxExclusive) {
    // An empty range returns at once and uses up neither a queued draw nor a generator step.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!fed_.empty()) {
        const FedDraw d = fed_.front();
        fed_.pop_front();
        const bool fits = d.isInteger && d.value >= minInclusive && d.value <= maxExclusive - 1;
        if (fits) return static_cast<int32_t>(d.value);
        // Only the first misfit is kept until TakeError collects it.
        if (!error_) {
            std::ostringstream os;
            os << "draw " << d.value << " does not fit the integer range " << minInclusive << ".."
               << (maxExclusive - 1);
            error_ = os.str();
            errorLine_ = d.sourceLine;
        }
    }
    // Widened to 64 bits because the span can exceed int32_t: from -2147483648 to 2147483647 it is
    // 4294967295.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::RangeFloat(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) return minInclusive;
    if (!fed_.empty()) {
        const FedDraw d = fed_.front();
        fed_.pop_front();
        if (d.value >= minInclusive && d.value <= maxInclusive) return static_cast<float>(d.value);
        if (!error_) {
            std::ostringstream os;
            os << "draw " << d.value << " does not fit the real range " << minInclusive << ".."
               << maxInclusive;
            error_ = os.str();
            errorLine_ = d.sourceLine;
        }
    }
    // 24 random bits give every float step of [0, 1] the same weight, 1 included.
    const float unit = static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
    return minInclusive + (maxInclusive - minInclusive) * unit;
}

std::optional<std::string> Random::TakeError() {
    auto e = std::move(error_);
    // A moved-from optional still holds a value, so without the reset the old error would seem to
    // persist and block new ones.
    error_.reset();
    return e;
}
