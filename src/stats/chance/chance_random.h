#pragma once
// The random source of the chance figures: xoshiro256** seeded through splitmix64, bounded
// numbers by Lemire's multiply-and-reject. Everything is 64-bit integer arithmetic, so a
// seed gives the same sequence on every compiler and library (the std:: distributions
// do not promise that).

#include <cstdint>

namespace pelko {

class TChanceRandom {
  public:
    explicit TChanceRandom(std::uint64_t seed);

    std::uint64_t Next();
    // Uniform in 0..bound-1; bound >= 1.
    std::uint32_t Below(std::uint32_t bound);
    // A uniformly random 6-of-45 set: bit n set for each drawn number n (1..45).
    std::uint64_t DrawMask();

  private:
    std::uint64_t s_[4];
};

} // namespace pelko
