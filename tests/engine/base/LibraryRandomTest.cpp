#include "engine/base/LibraryRandom.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// The state read is where the stream stands: put back later, the same numbers come again.
TEST(LibraryRandomTest, TheStateReadPutsTheStreamBackWhereItWas) {
    srand48(2024);
    lrand48();
    const std::uint64_t state = engine::libraryRandomState();
    EXPECT_EQ(engine::libraryRandomState(), state) << "reading moved the stream";
    const long first = lrand48();
    const long second = lrand48();
    engine::setLibraryRandomState(state);
    EXPECT_EQ(lrand48(), first);
    EXPECT_EQ(lrand48(), second);
}

// srand48 puts its seed in the high 32 bits and 0x330E below them.
TEST(LibraryRandomTest, TheStateIsTheFortyEightBitsOfTheStream) {
    srand48(0x12345678);
    EXPECT_EQ(engine::libraryRandomState(), 0x12345678330EULL);
    engine::setLibraryRandomState(0xFFFF'0000'0000'0001ULL);
    EXPECT_EQ(engine::libraryRandomState(), 0x0000'0000'0000'0001ULL) << "only 48 bits";
}

} // namespace
