#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <optional>

namespace {

class Plain : public engine::Ref {};

// The leak checks of the soak lean on this count: it must follow every way an object is born
// and goes, the pool's drain included.
TEST(RefTest, LiveCountFollowsEveryObjectMadeAndFreed) {
    // Whatever a test run before this one left to the pool goes first, so that the drain
    // below lets go of this test's objects alone.
    engine::AutoreleasePool::getInstance().clear();
    const std::optional<std::size_t> before = engine::Ref::getLiveCount();
    if (!before) {
        GTEST_SKIP() << "this build keeps no count of live objects";
    }
    auto* kept = new Plain();
    engine::RefPtr<Plain> shared(new Plain());
    shared->release();
    (new Plain())->autorelease();
    EXPECT_EQ(engine::Ref::getLiveCount(), *before + 3);

    engine::AutoreleasePool::getInstance().clear();
    EXPECT_EQ(engine::Ref::getLiveCount(), *before + 2);
    shared.reset();
    EXPECT_EQ(engine::Ref::getLiveCount(), *before + 1);
    kept->release();
    EXPECT_EQ(engine::Ref::getLiveCount(), *before);
}

} // namespace
