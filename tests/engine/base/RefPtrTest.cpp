/*
 * Counts destructor calls and references to check the ownership rules of Ref, RefPtr and
 * AutoreleasePool. A new object starts with one reference that belongs to its creator, who gives
 * it up by release() at once or by autorelease() at the next drain; each RefPtr adds one of its
 * own. The pool is shared by the whole process, so tests that count its objects clear it first.
 */
#include "engine/base/RefPtr.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace engine;

namespace {

// Adds one to the caller's counter when it is destroyed. That counter has to outlive the object,
// so the tests declare it before the pointers that hold one.
class Counted : public Ref {
public:
    explicit Counted(int* destroyed) : destroyed(destroyed) {}
    ~Counted() override { ++*destroyed; }

private:
    int* destroyed;
};

class Derived : public Counted {
public:
    using Counted::Counted;
};

TEST(RefPtrTest, HoldsAReferenceForAsLongAsItPointsAtTheObject) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    {
        RefPtr<Counted> a(object);
        EXPECT_EQ(object->getReferenceCount(), 2u);
        RefPtr<Counted> b = a;
        EXPECT_EQ(object->getReferenceCount(), 3u);
        // A move hands the reference over without touching the count and leaves the source null.
        RefPtr<Counted> c = std::move(b);
        EXPECT_EQ(object->getReferenceCount(), 3u);
        EXPECT_EQ(b.get(), nullptr);
        // Gives up the creator's reference; a and c still hold one each, so the object lives until
        // the block ends.
        object->release();
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrTest, AssignmentReleasesTheOldObjectAndSelfAssignmentKeepsIt) {
    int destroyedFirst = 0, destroyedSecond = 0;
    RefPtr<Counted> p(new Counted(&destroyedFirst));
    // Drops the creator's reference and leaves p as the sole owner, which makes the
    // self-assignments below a real test: releasing the old object before retaining the new one
    // would destroy it.
    p->release();
    RefPtr<Counted>& alias = p;
    p = alias;
    // The same object arrives as a raw pointer, so a check for the same RefPtr would not catch
    // this case.
    p = p.get();
    EXPECT_EQ(destroyedFirst, 0);
    EXPECT_EQ(p->getReferenceCount(), 1u);

    auto* second = new Counted(&destroyedSecond);
    p = second;
    second->release();
    EXPECT_EQ(destroyedFirst, 1);
    p = nullptr;
    EXPECT_EQ(destroyedSecond, 1);
    EXPECT_FALSE(p);
}

TEST(RefPtrTest, DerivedPointerConvertsToBaseSharingTheCount) {
    int destroyed = 0;
    RefPtr<Derived> derived(new Derived(&destroyed));
    derived->release();
    RefPtr<Counted> base = derived;
    EXPECT_EQ(base->getReferenceCount(), 2u);
    derived.reset();
    EXPECT_EQ(destroyed, 0);
    base.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(RefPtrTest, KeepAliveOutlivesTheOwnerLettingGo) {
    int destroyed = 0;
    RefPtr<Counted> owner(new Counted(&destroyed));
    owner->release();
    {
        RefPtr<Counted> kept = keepAlive(owner.get());
        // The owner lets go while kept holds the last reference, as when a callback drops the
        // object it was called on.
        owner = nullptr;
        EXPECT_EQ(destroyed, 0);
    }
    EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePoolTest, DrainReleasesTheCreatorsReferenceOnce) {
    int destroyed = 0;
    auto& pool = AutoreleasePool::getInstance();
    pool.clear();
    auto* loose = new Counted(&destroyed);
    loose->autorelease();
    auto* kept = new Counted(&destroyed);
    kept->autorelease();
    RefPtr<Counted> holder(kept);
    EXPECT_TRUE(pool.contains(loose));
    EXPECT_EQ(pool.size(), 2u);

    // The drain takes one reference from each object: loose had no other and dies, while kept goes
    // from 2 to 1 and stays with holder.
    pool.clear();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(pool.size(), 0u);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    pool.clear();
    EXPECT_EQ(kept->getReferenceCount(), 1u) << "a second drain gives nothing back twice";
}

// Autoreleases a new object of its own when it dies, as a node dropping its children might.
class Spawner : public Ref {
public:
    Spawner(int* destroyed, int depth) : destroyed(destroyed), depth(depth) {}
    ~Spawner() override {
        ++*destroyed;
        // Each object spawns one of depth one less, so the chain ends at depth 0.
        if (depth > 0) {
            (new Spawner(destroyed, depth - 1))->autorelease();
        }
    }

private:
    int* destroyed;
    int depth;
};

// The pool keeps the room of the list it drained for the next frame; no frame's objects may be
// lost or given back twice on the way, whether the frames grow or shrink.
TEST(AutoreleasePoolTest, EveryFramesObjectsGoAtThatFramesDrain) {
    auto& pool = AutoreleasePool::getInstance();
    pool.clear();
    for (int count : {3, 40, 1, 0, 17, 17}) {
        SCOPED_TRACE(testing::Message() << count << " objects");
        int destroyed = 0;
        // Declared after the counter and so destroyed before it: the held objects still write to
        // the counter as they die at the end of the round.
        std::vector<RefPtr<Counted>> held;
        for (int i = 0; i < count; ++i) {
            auto* object = new Counted(&destroyed);
            object->autorelease();
            // Holds the objects with even index, so count / 2 die in the drain: of 17, 9 are held
            // and 8 go.
            if (i % 2 == 0) {
                held.emplace_back(object);
            }
        }
        EXPECT_EQ(pool.size(), static_cast<std::size_t>(count));
        pool.clear();
        EXPECT_EQ(destroyed, count / 2);
        EXPECT_EQ(pool.size(), 0u);
        for (const RefPtr<Counted>& object : held) {
            EXPECT_EQ(object->getReferenceCount(), 1u);
        }
    }
}

TEST(RefTest, OnlyTheLastReleaseDestroysTheObject) {
    int destroyed = 0;
    auto* object = new Counted(&destroyed);
    object->retain();
    object->retain();
    EXPECT_EQ(object->getReferenceCount(), 3u);
    object->release();
    object->release();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(object->getReferenceCount(), 1u);
    object->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(AutoreleasePoolTest, ObjectsAutoreleasedWhileDrainingGoInTheSameDrain) {
    int destroyed = 0;
    auto& pool = AutoreleasePool::getInstance();
    (new Spawner(&destroyed, 3))->autorelease();
    // Destructors add to the pool while it is being drained, so the drain must go on until nothing
    // new arrives. Depths 3, 2, 1 and 0 make four objects.
    pool.clear();
    EXPECT_EQ(destroyed, 4);
    EXPECT_EQ(pool.size(), 0u);
}

} // namespace
