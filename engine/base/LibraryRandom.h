#pragma once

#include <cstdint>

namespace engine {

// The C library's lrand48 stream, the game's own random numbers, as one 48-bit number: the
// state lrand48 steps next. Reading it leaves the stream exactly where it was, so a digest of
// the game or a replay's header can take it at any moment without changing what comes next.
std::uint64_t libraryRandomState();

// Puts the stream at `state` (its low 48 bits), as if it had got there by itself.
void setLibraryRandomState(std::uint64_t state);

} // namespace engine
