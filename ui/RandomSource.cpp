#include "ui/RandomSource.h"

#include <chrono>

namespace ardo::ui {

namespace {

constexpr uint64_t kGolden = 0x9E3779B97F4A7C15ull;

// The splitmix64 finaliser: every input bit affects every output bit.
uint64_t Mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t ClockBits() {
    auto fine = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    return Mix(static_cast<uint64_t>(fine)) ^ static_cast<uint64_t>(wall);
}

}  // namespace

MixedRandom::MixedRandom(std::optional<uint64_t> seed)
    : fixed_(seed.has_value()), state_(seed ? Mix(*seed + kGolden) : ClockBits()) {}

uint64_t MixedRandom::NextBits() {
    state_ += kGolden;
    return Mix(state_);
}

double MixedRandom::Next() {
    // Single precision: 24 random bits give every float step of [0, 1) exactly.
    constexpr double kStep = 1.0 / 16777216.0;
    return static_cast<double>(NextBits() >> 40) * kStep;
}

void MixedRandom::Reseed() {
    // The counter alone makes every reseed differ even within one clock tick; with a fixed
    // seed it is the only fresh input, so a run can be repeated exactly.
    ++reseeds_;
    uint64_t fresh = Mix(reseeds_ * kGolden);
    if (!fixed_)
        fresh ^= ClockBits();
    state_ = Mix(state_ ^ fresh);
}

}  // namespace ardo::ui
