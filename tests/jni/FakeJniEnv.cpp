/*
 * Fills two slots of a JNI function table with lambdas that count string reads and releases for
 * the environment they are called on.
 */
#include "tests/jni/FakeJniEnv.h"

namespace jni_test {

FakeJniEnv::FakeJniEnv() {
    functions.GetStringUTFChars = [](JNIEnv* caller, jstring text, jboolean* isCopy) {
        ++of(caller).reads;
        if (isCopy) {
            *isCopy = JNI_FALSE;
        }
        return reinterpret_cast<const std::string*>(text)->c_str();
    };
    functions.ReleaseStringUTFChars = [](JNIEnv* caller, jstring /*text*/, const char* /*chars*/) {
        ++of(caller).releases;
    };
}

jstring FakeJniEnv::string(const std::string& text) {
    // A deque never moves its elements when it grows at the end, so handles returned earlier stay
    // valid.
    strings.push_back(text);
    return reinterpret_cast<jstring>(&strings.back());
}

FakeJniEnv& FakeJniEnv::of(JNIEnv* caller) {
    return *reinterpret_cast<Env*>(caller)->owner;
}

} // namespace jni_test
