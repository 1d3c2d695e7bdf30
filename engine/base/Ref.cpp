/*
 * Destroys an object when its last reference goes, refuses a release beyond that, and passes
 * references on to the autorelease pool.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"

namespace engine {

Ref::~Ref() {
#ifndef NDEBUG
    --liveObjects;
#endif
}

std::optional<std::size_t> Ref::getLiveCount() {
#ifdef NDEBUG
    return std::nullopt;
#else
    return liveObjects;
#endif
}

void Ref::releaseLast() {
    if (referenceCount == 0) {
        log("Ref::release: object %p released more often than retained", static_cast<void*>(this));
        return;
    }
    if (--referenceCount == 0) {
        delete this;
    }
}

Ref* Ref::autorelease() {
    // No retain here: the pool takes over the caller's reference.
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

} // namespace engine
