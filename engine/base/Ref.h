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

    void retain();
    void release();
    Ref* autorelease();

    unsigned getReferenceCount() const { return referenceCount; }

private:
    unsigned referenceCount = 1;
};

} // namespace engine
