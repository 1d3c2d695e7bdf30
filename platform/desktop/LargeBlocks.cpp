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
#endif
}

} // namespace host
