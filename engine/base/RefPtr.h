#pragma once

#include <cstddef>
#include <utility>

namespace engine {

// Owning pointer to a Ref: retains what it holds, releases it when it lets go.
template <typename T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : ptr(object) { retainPtr(); }
    RefPtr(const RefPtr& other) : ptr(other.ptr) { retainPtr(); }
    RefPtr(RefPtr&& other) noexcept : ptr(std::exchange(other.ptr, nullptr)) {}
    template <typename U> RefPtr(const RefPtr<U>& other) : ptr(other.get()) { retainPtr(); }
    ~RefPtr() { releasePtr(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.ptr; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releasePtr();
            ptr = std::exchange(other.ptr, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        if (object != ptr) {
            T* old = ptr;
            ptr = object;
            retainPtr();
            if (old) {
                old->release();
            }
        }
        return *this;
    }
    RefPtr& operator=(std::nullptr_t) {
        reset();
        return *this;
    }

    void reset() {
        T* old = std::exchange(ptr, nullptr);
        if (old) {
            old->release();
        }
    }

    T* get() const { return ptr; }
    T* operator->() const { return ptr; }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
    operator T*() const { return ptr; }

private:
    void retainPtr() {
        if (ptr) {
            ptr->retain();
        }
    }
    void releasePtr() {
        if (ptr) {
            ptr->release();
        }
    }

    T* ptr = nullptr;
};

// Keeps an object alive for the rest of a scope, even if its owner lets go of it meanwhile.
template <typename T> RefPtr<T> keepAlive(T* object) { return RefPtr<T>(object); }

} // namespace engine
