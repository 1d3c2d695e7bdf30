#pragma once

// The names the Java side calls, as the JVM looks them up: static native methods of
// org.cirrusstrike.game.CirrusRenderer, all called on the app's renderer thread (jni/README.md
// has the Java declarations). JNI_OnLoad, called when the library is loaded, is declared by
// jni.h itself.

#include <jni.h>

extern "C" {

// GLSurfaceView.Renderer.onSurfaceCreated: a drawing surface of `width` x `height` pixels.
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeInit(JNIEnv* env,
                                                                            jclass type, jint width,
                                                                            jint height);
// GLSurfaceView.Renderer.onDrawFrame: one game step, drawn.
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeRender(JNIEnv* env,
                                                                              jclass type);
// The activity's onPause and onResume, queued onto the renderer thread.
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause(JNIEnv* env,
                                                                               jclass type);
JNIEXPORT void JNICALL Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume(JNIEnv* env,
                                                                                jclass type);

} // extern "C"
