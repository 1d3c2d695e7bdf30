#pragma once

#include "engine/base/Ref.h"

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

// The end of every create(). The class's own create() makes the object with `new` (the
// constructors are protected) and hands it over with the set-up that makes it whole. A set-up
// that answers false (an init() that failed) deletes the object, and the factory returns null:
// nothing else can hold a half-made object yet. Otherwise the creator's reference goes to the
// AutoreleasePool, so the object lives to the end of the frame unless someone retains it.
// A set-up that answers nothing cannot fail.
template <std::derived_from<Ref> T, std::invocable<T*> SetUp> T* created(T* fresh, SetUp&& setUp) {
    if constexpr (std::is_void_v<std::invoke_result_t<SetUp, T*>>) {
        std::invoke(std::forward<SetUp>(setUp), fresh);
    } else if (!std::invoke(std::forward<SetUp>(setUp), fresh)) {
        delete fresh;
        return nullptr;
    }
    fresh->autorelease();
    return fresh;
}

// An object its constructor already made whole.
template <std::derived_from<Ref> T> T* created(T* fresh) {
    fresh->autorelease();
    return fresh;
}

} // namespace engine
