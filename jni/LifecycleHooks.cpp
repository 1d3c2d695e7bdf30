/*
 * Forwards the activity's pause, resume and remote keys to the one AndroidHost and keeps no state
 * itself. The environment and class go unused because no Java object is touched; the key's
 * jboolean becomes a C++ bool on the way.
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

JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeKey(
    JNIEnv* /*env*/, jclass /*type*/, jint keyCode, jboolean down, jint repeatCount) {
    host::AndroidHost::getInstance().key(keyCode, down == JNI_TRUE, repeatCount);
}

} // extern "C"
