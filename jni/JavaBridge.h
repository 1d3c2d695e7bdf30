#pragma once

#include <jni.h>

namespace host {

// The Java VM the library was loaded into, kept for the engine's calls into Java (attaching a
// thread, reaching the activity). Nothing in the engine calls Java yet, so the handle lives
// here beside the entry points and jni.h stays out of the engine's folders, which build
// without a JDK; the first engine piece that needs Java gets it through a hook of its own.
class JavaBridge {
public:
    static void setJavaVm(JavaVM* vm);
    // Null until the library was loaded by a VM.
    static JavaVM* getJavaVm();
};

} // namespace host
