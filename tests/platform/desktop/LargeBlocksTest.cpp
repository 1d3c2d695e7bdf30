#include "platform/desktop/LargeBlocks.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// The process's resident memory, in bytes (0 when it cannot be read).
long long residentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stoll(line.substr(6)) * 1024;
        }
    }
    return 0;
}

// Allocates `bytes`, writes every page, and frees it again; the resident memory with the
// block in use and after it went.
struct Resident {
    long long inUse = 0;
    long long after = 0;
};
Resident useAndFree(std::size_t bytes) {
    // Through a volatile pointer, so the compiler keeps the block and its writes.
    char* volatile block = static_cast<char*>(std::malloc(bytes));
    if (!block) {
        return {};
    }
    std::memset(block, 1, bytes);
    Resident resident;
    resident.inUse = residentBytes();
    std::free(block);
    resident.after = residentBytes();
    return resident;
}

#if defined(__SANITIZE_ADDRESS__)
constexpr const char* kCannotTell = "the sanitizer's allocator holds freed blocks back on purpose";
#elif !defined(__GLIBC__)
constexpr const char* kCannotTell = "only the GNU C library has the setting";
#else
constexpr const char* kCannotTell = nullptr;
#endif

TEST(LargeBlocksTest, AFreedPictureSizedBlockGoesBackToTheSystemAfterALargerOneWasFreed) {
    if (kCannotTell) {
        GTEST_SKIP() << kCannotTell;
    }
    host::keepLargeBlocksOutOfTheHeap();
    // An atlas's decoded pixels, freed once uploaded: left to itself the C library would now
    // put every block up to this size in the heap.
    useAndFree(4 * host::kLargeBlockBytes);
    // The next picture's buffer.
    const std::size_t picture = 2 * host::kLargeBlockBytes;
    const Resident resident = useAndFree(picture);
    ASSERT_GT(resident.inUse, 0) << "no resident size in /proc/self/status";
    EXPECT_LT(resident.after, resident.inUse - static_cast<long long>(picture) * 3 / 4)
        << "the freed block stayed resident";
}

} // namespace
