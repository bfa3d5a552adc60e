#pragma once
// The one random generator of the game: seedable, so tests and replays are deterministic.
//
// Range rules (the game's code relies on them):
//  - Range(int min, int max) returns min <= n < max, and min itself when max <= min.
//  - Range(float min, float max) returns min <= x <= max (both ends included); swapped ends are accepted.

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed'7b'2026ULL) { Seed(seed); }

    void Seed(std::uint64_t seed);

    [[nodiscard]] int Range(int min, int max);
    [[nodiscard]] float Range(float min, float max);
    // A number in [0, 1], both ends included.
    [[nodiscard]] float Value();
    // 64 uniformly random bits.
    [[nodiscard]] std::uint64_t Next();

private:
    std::uint64_t state_[4]{};
};

}  // namespace Engine
