#pragma once

#include <jni.h>

namespace jni_test {

// A Java VM as the library sees it when it is loaded. The library only keeps the handle and
// calls nothing through it, so the invocation table is empty: a call into it would crash the
// test instead of passing unseen.
class FakeJavaVm {
public:
    FakeJavaVm() = default;
    FakeJavaVm(const FakeJavaVm&) = delete;
    FakeJavaVm& operator=(const FakeJavaVm&) = delete;

    JavaVM* get() { return &vm; }

private:
    JNIInvokeInterface_ functions{};
    JavaVM vm{&functions};
};

} // namespace jni_test
