#include "engine/base/Random48.h"

namespace engine {

namespace {

constexpr std::uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr std::uint64_t kIncrement = 0xBULL;
constexpr std::uint64_t kMask = (1ULL << 48) - 1;

} // namespace

void Random48::reseed(long seed) {
    state = ((static_cast<std::uint64_t>(seed) & 0xFFFFFFFFULL) << 16) | 0x330EULL;
}

long Random48::next() {
    state = (kMultiplier * state + kIncrement) & kMask;
    return static_cast<long>(state >> 17);
}

int Random48::between(int low, int high) {
    if (high <= low) {
        return low;
    }
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
    // One draw, as `lrand48() % n` takes it, covers any span up to 2^31; a wider one needs a
    // second draw for the bits one does not have.
    auto drawn = static_cast<std::uint64_t>(next());
    if (span > (1ULL << 31)) {
        drawn = (drawn << 31) | static_cast<std::uint64_t>(next());
    }
    return static_cast<int>(low + static_cast<std::int64_t>(drawn % span));
}

} // namespace engine
