#pragma once

#include "tests/jni/FakeJniEnv.h"

#include "jni/EntryPoints.h"
#include "jni/TestProbe.h"

#include <jni.h>

#include <filesystem>
#include <string>

namespace jni_test {

// libcirrus_jni.so loaded as Java loads it (dlopen), with its entry points and its probe.
//
// Every JniLibrary loads a copy of its own, so each starts from a fresh process's state: on
// Android the library and the engine inside it are one per process, while a test binary runs
// many tests in one. The copy stays loaded until the process ends, as it does on Android (its
// objects are never destroyed); the file and the folders beside it go with the JniLibrary.
//
// nativeInit hands the library the build's generated assets and a fresh data folder of its own
// as the app's folders, unless a test names others.
class JniLibrary {
public:
    JniLibrary();
    ~JniLibrary();
    JniLibrary(const JniLibrary&) = delete;
    JniLibrary& operator=(const JniLibrary&) = delete;

    // False, with the reason in error(), when the copy could not be made or loaded.
    bool isLoaded() const { return probeTable != nullptr; }
    const std::string& error() const { return problem; }

    // A name the library exports; null when it has none.
    void* symbol(const char* name) const;
    const CirrusJniProbe& probe() const { return *probeTable; }
    const std::filesystem::path& dataFolder() const { return data; }

    // ---- The Java side's calls ----
    jint onLoad(JavaVM* vm);
    void nativeInit(int width, int height);
    void nativeInit(int width, int height, const std::string& assets, const std::string& data);
    // `frames` calls of onDrawFrame on a display of `hertz` frames a second: each frame's time
    // stamp is 1/hertz s after the one before, on a clock of the library's own (nanoseconds,
    // as System.nanoTime() counts). Returns what the last call returned.
    bool nativeRender(int frames = 1, double hertz = 60.0);
    // A frame `seconds` after the last one (a stall, a slow frame).
    bool nativeRenderAfter(double seconds);
    void nativeOnPause();
    void nativeOnResume();
    void nativeKey(int keyCode, bool down, int repeatCount = 0);

    // The strings handed to nativeInit so far, and those the library gave back.
    const FakeJniEnv& javaEnv() const { return env; }

private:
    template <typename Function> Function find(const char* name);

    std::filesystem::path folder;
    std::filesystem::path data;
    std::string problem;
    FakeJniEnv env;
    // The display's clock: 1000 s after the phone started, not 0, as on a device.
    double clockNanos = 1e12;
    void* handle = nullptr;
    const CirrusJniProbe* probeTable = nullptr;
    decltype(&JNI_OnLoad) load = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeInit) init = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeRender) render = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause) pause = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume) resume = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeKey) keyHook = nullptr;
};

} // namespace jni_test
