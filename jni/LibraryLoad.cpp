// System.loadLibrary("cirrus_jni") ends here, before any other call into the library.

#include "jni/ErrorLog.h"
#include "jni/JavaBridge.h"

#include "engine/base/Log.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // From here on the game's assertion messages also reach the Android log.
    engine::setErrorLogSink(&host::writeAndroidErrorLog);
    host::JavaBridge::setJavaVm(vm);
    // The library uses nothing newer than JNI 1.4.
    return JNI_VERSION_1_4;
}
