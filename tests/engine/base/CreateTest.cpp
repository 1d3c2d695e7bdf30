/*
 * Runs a probe object through several endings of a factory built on engine::created(). The probe
 * writes into a Seen record that outlives it, so after the call the test can tell how many set-up
 * steps ran, in what state, and whether the object still exists. A successful object must sit in
 * the autorelease pool with one reference until the pool is cleared; a failed one must already be
 * gone, with nullptr returned.
 */
#include "engine/base/Create.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <optional>

namespace {

using engine::AutoreleasePool;

// What a probe went through; kept outside it, so it can be read after the probe is gone.
struct Seen {
    bool alive = false;
    int setUps = 0;
    bool setUpOnFreshObject = true; // every set-up step ran on the creator's reference alone
};

class Probe : public engine::Ref {
public:
    explicit Probe(Seen* seen) : seen(seen) { seen->alive = true; }
    ~Probe() override { seen->alive = false; }

    bool init() { return step(true); }
    bool failingInit() { return step(false); }
    void setUp() { step(true); }

private:
    // Every set-up method ends up here. The flag is only ever lowered, so one step run in the
    // wrong state stays visible after later good ones.
    bool step(bool works) {
        ++seen->setUps;
        if (getReferenceCount() != 1 || AutoreleasePool::getInstance().contains(this)) {
            seen->setUpOnFreshObject = false;
        }
        return works;
    }

    Seen* seen;
};

TEST(CreateTest, AMadeObjectLivesUntilThePoolDrainsAndAFailedOneGoesAtOnce) {
    struct Case {
        const char* how;
        std::function<Probe*(Probe*)> finish; // the end of a create(), as a factory writes it
        bool made;
        int setUps;
    };
    const Case cases[] = {
        {"an init that works", [](Probe* p) { return engine::created(p, &Probe::init); }, true, 1},
        {"an init that fails", [](Probe* p) { return engine::created(p, &Probe::failingInit); },
         false, 1},
        {"a two-step init whose second step fails",
         [](Probe* p) {
             // init() returns true, so && goes on to failingInit(), which returns false: setUps
             // ends at 2.
             return engine::created(p, [](Probe* q) { return q->init() && q->failingInit(); });
         },
         false, 2},
        {"a set-up that cannot fail",
         [](Probe* p) { return engine::created(p, [](Probe* q) { q->setUp(); }); }, true, 1},
        {"no set-up", [](Probe* p) { return engine::created(p); }, true, 0},
    };
    AutoreleasePool& pool = AutoreleasePool::getInstance();
    // The pool is shared, so it is emptied first: the failing cases expect its size to be exactly
    // 0.
    pool.clear();
    const std::optional<std::size_t> liveBefore = engine::Ref::getLiveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Has to outlive the probe, whose destructor still writes alive through the pointer.
        Seen seen;
        auto* fresh = new Probe(&seen);
        Probe* made = c.finish(fresh);
        EXPECT_EQ(seen.setUps, c.setUps);
        EXPECT_TRUE(seen.setUpOnFreshObject) << "the pool takes the object only after its set-up";
        if (!c.made) {
            EXPECT_EQ(made, nullptr);
            EXPECT_FALSE(seen.alive);
            EXPECT_EQ(pool.size(), 0u);
            continue;
        }
        ASSERT_EQ(made, fresh);
        EXPECT_TRUE(pool.contains(made));
        EXPECT_EQ(made->getReferenceCount(), 1u) << "the creator's reference, now the pool's";
        EXPECT_TRUE(seen.alive);
        pool.clear();
        EXPECT_FALSE(seen.alive);
    }
    // Nothing made on the way is left over (builds with assertions count every object).
    EXPECT_EQ(engine::Ref::getLiveCount(), liveBefore);
}

} // namespace
