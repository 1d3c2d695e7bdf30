/*
 * Forwards surface creation and frame requests from the renderer thread to the one host, which the
 * first call to reach it makes.
 */
#include "jni/EntryPoints.h"

#include "jni/AndroidHost.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeInit(JNIEnv* /*env*/,
                                                                            jclass /*type*/,
                                                                            jint width,
                                                                            jint height) {
    host::AndroidHost::getInstance().surfaceCreated(width, height);
}

JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeRender(JNIEnv* /*env*/,
                                                                              jclass /*type*/) {
    // The result is dropped: a request that runs no step looks the same to Java.
    host::AndroidHost::getInstance().drawFrame();
}

} // extern "C"
