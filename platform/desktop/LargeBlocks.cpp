#include "platform/desktop/LargeBlocks.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace host {

void keepLargeBlocksOutOfTheHeap() {
#if defined(__GLIBC__)
    // Setting the threshold also stops the library from moving it (and the heap's trim
    // threshold) on its own.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kLargeBlockBytes));
    // The free end of the heap is kept up to twice that (the library's own rule when it moves
    // the thresholds itself): a temporary surface of SDL's freed at the end of the heap would
    // otherwise be handed back and its pages faulted in anew the next frame.
    mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * kLargeBlockBytes));
#endif
}

} // namespace host
