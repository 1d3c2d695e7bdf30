#pragma once

#include <cstdint>

namespace engine {

// The C library's lrand48 stream in an object of its own: the same 48-bit linear congruential
// step and the same top 31 bits out, so a seed gives exactly what srand48(seed) and lrand48()
// would. Effects draw their jitter from one of these rather than from lrand48 itself, so a
// screen shake takes no numbers from the game's stream and replays the same for the same seed.
class Random48 {
public:
    explicit Random48(long seed = 0) { reseed(seed); }

    // As srand48: the low 32 bits of the seed, then 0x330E.
    void reseed(long seed);
    // As lrand48: uniform in [0, 2^31).
    long next();
    // Uniform in [low, high], both included; low when high < low.
    int between(int low, int high);

private:
    std::uint64_t state = 0;
};

} // namespace engine
