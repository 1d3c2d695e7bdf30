/*
 * Hands a new surface's size and folders, and then the time of each frame, to the one AndroidHost,
 * turning Java strings and nanoseconds into the std::string and double seconds it takes.
 */
#include "jni/EntryPoints.h"

#include "jni/AndroidHost.h"
#include "jni/JavaString.h"

extern "C" {

JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeInit(JNIEnv* env,
                                                                            jclass /*type*/,
                                                                            jint width, jint height,
                                                                            jstring assetsFolder,
                                                                            jstring dataFolder) {
    host::AndroidHost::getInstance().surfaceCreated(
        width, height,
        host::AppFolders{host::javaStringText(env, assetsFolder),
                         host::javaStringText(env, dataFolder)});
}

JNIEXPORT jboolean JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeRender(
    JNIEnv* /*env*/, jclass /*type*/, jlong frameTimeNanos) {
    // Divided as a double to keep the fraction: 16,666,667 ns becomes about 0.0167 s, where an
    // integer division would give 0.
    const double seconds = static_cast<double>(frameTimeNanos) / 1e9;
    return host::AndroidHost::getInstance().drawFrame(seconds) ? JNI_TRUE : JNI_FALSE;
}

} // extern "C"
