// Feeds arbitrary bytes to the replay-file reader. Whatever the file holds, reading must not
// crash; a file it refuses says why in one line; a file it accepts, written out again, reads
// back as the same replay and is written the same again (so the reader takes only what the
// writer writes, one way).

#include "platform/shell/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const host::ReplayReading read = host::readReplay(text, "fuzz");
    if (!read.replay) {
        if (read.error.empty() || read.error.find('\n') != std::string::npos) {
            std::abort();
        }
        return 0;
    }
    const std::string written = host::writeReplay(*read.replay);
    const host::ReplayReading again = host::readReplay(written, "fuzz");
    if (!again.replay || !(*again.replay == *read.replay) ||
        host::writeReplay(*again.replay) != written) {
        std::abort();
    }
    return 0;
}
