#pragma once

// What the desktop build of the library shows its tests (tests/jni), and nothing else: the
// Android build has no probe.
//
// The library carries its own copy of the engine and the game, linked in and hidden, as the
// app loads it. A test process that loads it cannot read that copy's director, caches or
// notification centre through an engine of its own: that would be another copy, with other
// singletons. So the library answers through this table, found with
// dlsym(library, "cirrus_jni_test_probe").

#include <jni.h>

#include <cstdint>

struct CirrusJniProbe {
    // ---- What the entry points left behind ----
    // The VM handed to JNI_OnLoad; null before.
    JavaVM* (*javaVm)();
    // The director's frame size in pixels.
    void (*frameSize)(float* width, float* height);
    // Game steps run, and pictures the view's renderer finished (0 before the first surface).
    std::uint64_t (*framesRun)();
    std::uint64_t (*framesDrawn)();
    bool (*paused)();
    bool (*animating)();
    // The running scene and the running application, as identities; null when there is none.
    const void* (*runningScene)();
    const void* (*application)();
    // The class of the running scene's layer ("CLogoScene"), "none" without a scene, "empty"
    // for a scene without a layer. Valid until the next call.
    const char* (*runningLayerClass)();
    // The view's renderer: every texture upload since it was made, and the textures alive
    // now; -1 before the first surface.
    int (*textureUploads)();
    int (*liveTextures)();

    // ---- Notifications of the library's engine ----
    // Starts counting the posts of `name` (again from 0 when already counting).
    void (*listen)(const char* name);
    // The posts of `name` counted so far: those without an object and those with one.
    int (*heardWithoutObject)(const char* name);
    int (*heardWithObject)(const char* name);

    // ---- The input road (host::deliverInput) ----
    // Starts recording every event delivered to the game (again from none when already
    // recording).
    void (*watchInput)();
    // Each event delivered since, one a line: its kind's name and its code ("ArrowPressed 5").
    // Valid until the next call.
    const char* (*watchedInput)();

    // ---- The engine's folders ----
    // The first folder files are looked up in ("" without one) and the settings store's file.
    // Valid until the next call.
    const char* (*assetFolder)();
    const char* (*settingsFile)();

    // ---- The library's engine log ----
    // Starts capturing its lines (again from none when already capturing).
    void (*captureLog)();
    // Every line captured so far, each ending in '\n'. Valid until the next call.
    const char* (*capturedLog)();
    // ENGINE_ASSERT_LOG(message), from inside the library.
    void (*assertLog)(const char* message);
};

extern "C" JNIEXPORT const CirrusJniProbe* cirrus_jni_test_probe();
