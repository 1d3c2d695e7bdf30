#include "engine/base/LibraryRandom.h"

#include <cstdlib>

namespace engine {

namespace {

constexpr std::uint64_t kStateMask = (std::uint64_t{1} << 48) - 1;

} // namespace

std::uint64_t libraryRandomState() {
    // seed48 is the only way in: it hands back the old state as it takes a new one, so the
    // old one goes straight back.
    unsigned short scratch[3] = {0, 0, 0};
    const unsigned short* current = seed48(scratch);
    unsigned short saved[3] = {current[0], current[1], current[2]};
    seed48(saved);
    return std::uint64_t{saved[0]} | std::uint64_t{saved[1]} << 16 | std::uint64_t{saved[2]} << 32;
}

void setLibraryRandomState(std::uint64_t state) {
    state &= kStateMask;
    unsigned short parts[3] = {static_cast<unsigned short>(state & 0xFFFF),
                               static_cast<unsigned short>((state >> 16) & 0xFFFF),
                               static_cast<unsigned short>((state >> 32) & 0xFFFF)};
    seed48(parts);
}

} // namespace engine
