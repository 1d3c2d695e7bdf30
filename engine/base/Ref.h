#pragma once

namespace engine {

// Intrusive reference count shared by every engine object.
// A new object starts with one reference held by its creator; `autorelease()` hands that
// reference to the current AutoreleasePool, which gives it back when the frame ends.
class Ref {
public:
    Ref() = default;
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

private:
    // The last reference goes (and the object with it), or one more than there were.
    void releaseLast();

    unsigned referenceCount = 1;
};

} // namespace engine
