#pragma once

#include <jni.h>

#include <deque>
#include <string>

namespace jni_test {

// A JNIEnv that knows java.lang.String and nothing else: the library reads the folders it is
// handed with GetStringUTFChars and must give each back with ReleaseStringUTFChars (a string
// never released stays pinned in the VM). Every other slot of the table is empty, so a call the
// library should not make crashes the test instead of passing unseen.
class FakeJniEnv {
public:
    FakeJniEnv();
    FakeJniEnv(const FakeJniEnv&) = delete;
    FakeJniEnv& operator=(const FakeJniEnv&) = delete;

    JNIEnv* get() { return &env.env; }

    // A Java string holding `text`, alive as long as the environment.
    jstring string(const std::string& text);

    int stringsRead() const { return reads; }
    int stringsReleased() const { return releases; }

private:
    static FakeJniEnv& of(JNIEnv* env);

    // The JNIEnv first, so the one a call is handed leads back to its owner.
    struct Env {
        JNIEnv env;
        FakeJniEnv* owner;
    };

    JNINativeInterface_ functions{};
    Env env{JNIEnv{&functions}, this};
    std::deque<std::string> strings;
    int reads = 0;
    int releases = 0;
};

} // namespace jni_test
