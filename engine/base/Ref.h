#pragma once

#include <cstddef>
#include <optional>

namespace engine {

// Intrusive reference count shared by every engine object.
// A new object starts with one reference held by its creator; `autorelease()` hands that
// reference to the current AutoreleasePool, which gives it back when the frame ends.
class Ref {
public:
#ifdef NDEBUG
    Ref() = default;
#else
    Ref() { ++liveObjects; }
#endif
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    // Retained and released around every update and action of every frame, hence inline.
    void retain() { ++referenceCount; }
    void release() {
        if (referenceCount > 1) {
            --referenceCount;
        } else {
            releaseLast();
        }
    }
    Ref* autorelease();

    unsigned getReferenceCount() const { return referenceCount; }

    // How many engine objects are alive now, so a test can tell an object that outlives its
    // screen from one a cache keeps. Only builds with assertions keep the count (a release
    // build pays nothing for it); there the answer is always empty.
    static std::optional<std::size_t> getLiveCount();

private:
    // The last reference goes (and the object with it), or one more than there were.
    void releaseLast();

    unsigned referenceCount = 1;
#ifndef NDEBUG
    // Everything runs on the main thread (no object is made or freed anywhere else).
    static inline std::size_t liveObjects = 0;
#endif
};

} // namespace engine
