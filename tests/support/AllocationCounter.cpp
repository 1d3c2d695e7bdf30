/*
 * Replaces the program's global operator new and delete with versions built on malloc,
 * aligned_alloc and free. The forms of new all go through one of two helpers, which add to a
 * shared atomic tally while a shared flag is on. An AllocationCounter only zeroes that tally,
 * raises the flag and lowers it again when it goes.
 */
#include "tests/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised: the allocation functions may run before any constructor, and on any
// thread (a sound device's, say).
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};

void* allocate(std::size_t size) {
    // Relaxed order is enough: the tally needs no lost increments, but orders no other memory. The
    // call is counted before malloc, so a failed allocation counts too.
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t alignment) {
    if (counting.load(std::memory_order_relaxed)) {
        allocations.fetch_add(1, std::memory_order_relaxed);
    }
    const auto align = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    const std::size_t rounded = (size + align - 1) / align * align;
    // For example, 100 bytes aligned to 64 become (100 + 63) / 64 * 64 = 128. Size 0 rounds to 0
    // and takes one whole alignment instead.
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace

namespace test_support {

AllocationCounter::AllocationCounter() {
    // Zeroed before the flag goes up; the other way round, an allocation by another thread in
    // between would be wiped from the tally.
    allocations.store(0);
    counting.store(true);
}

AllocationCounter::~AllocationCounter() {
    counting.store(false);
}

// Includes the allocations of every thread, not just the one that made the counter.
std::size_t AllocationCounter::count() const {
    return allocations.load();
}

} // namespace test_support

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return allocateAligned(size, alignment);
}
// The no-throw forms too: every form must allocate and free the same way.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // The helper reports failure by throwing; leaving a noexcept function that way would end the
    // program, so it becomes the null the caller expects.
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    try {
        return allocateAligned(size, alignment);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
// free takes memory from both malloc and aligned_alloc, so no form of delete needs the size or the
// alignment.
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
