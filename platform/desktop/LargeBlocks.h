#pragma once

#include <cstddef>

namespace host {

// Blocks of at least this many bytes get a mapping of their own, handed back to the system
// the moment they are freed.
inline constexpr std::size_t kLargeBlockBytes = 4u << 20;

// Keeps the window's large, short-lived blocks out of the heap. A picture is decoded into a
// block of its size, converted into another and uploaded into a third that the renderer keeps;
// the first two are freed within the same frame. Left to itself the C library raises its
// threshold for a mapping of their own to the largest block freed so far, so after the first
// atlas every picture's buffers land in the heap, and the holes they leave stay resident for
// the rest of the run (some 12 MB of a battle). Below the threshold stay the temporary
// surfaces SDL's software renderer makes and frees on some draws every frame (up to a
// screen's 3.5 MB): in the heap, which keeps some free room at its end for them, they are
// reused instead of mapped anew, page by page, each frame. Does nothing where the C library
// has no such setting.
void keepLargeBlocksOutOfTheHeap();

} // namespace host
