#include "jni/JavaString.h"

namespace host {

std::string javaStringText(JNIEnv* env, jstring text) {
    if (!env || !text) {
        return {};
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        // Out of memory in the VM: it has an OutOfMemoryError pending for the caller.
        return {};
    }
    std::string copy(chars);
    env->ReleaseStringUTFChars(text, chars);
    return copy;
}

} // namespace host
