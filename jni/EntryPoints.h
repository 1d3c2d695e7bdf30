#pragma once

// The names the Java side calls, as the JVM looks them up: static native methods of
// org.cirrusstrike.game.CirrusRenderer, all called on the app's renderer thread (jni/java/ has
// the Java side). JNI_OnLoad, called when the library is loaded, is declared by jni.h itself.

#include <jni.h>

extern "C" {

// GLSurfaceView.Renderer.onSurfaceCreated: a drawing surface of `width` x `height` pixels;
// the folder the app's assets were unpacked to and the app's private data folder (read on the
// first surface only).
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeInit(
    JNIEnv* env, jclass type, jint width, jint height, jstring assetsFolder, jstring dataFolder);
// GLSurfaceView.Renderer.onDrawFrame, with System.nanoTime() as the frame's time stamp: the
// game steps due, drawn. False once the game has ended.
JNIEXPORT jboolean JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeRender(
    JNIEnv* env, jclass type, jlong frameTimeNanos);
// The activity's onPause and onResume, queued onto the renderer thread.
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause(JNIEnv* env,
                                                                               jclass type);
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume(JNIEnv* env,
                                                                                jclass type);
// The activity's onKeyDown and onKeyUp for the remote's keys, queued onto the renderer thread:
// KeyEvent's key code, whether it went down, and its repeat count.
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeKey(JNIEnv* env, jclass type,
                                                                           jint keyCode,
                                                                           jboolean down,
                                                                           jint repeatCount);

} // extern "C"
