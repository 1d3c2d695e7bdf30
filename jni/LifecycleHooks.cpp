/*
 * Forwards the activity's pause and resume to the one host, which ignores both before the first
 * surface; neither the JNI environment nor the class is used.
 */
#include "jni/EntryPoints.h"

#include "jni/AndroidHost.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause(JNIEnv* /*env*/,
                                                                               jclass /*type*/) {
    host::AndroidHost::getInstance().pause();
}

JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume(JNIEnv* /*env*/,
                                                                                jclass /*type*/) {
    host::AndroidHost::getInstance().resume();
}

} // extern "C"
