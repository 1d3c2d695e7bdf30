#pragma once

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
// Before anything is called, the library's engine looks for pictures in the build's generated
// assets and keeps its settings in a fresh folder of its own.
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
    // `frames` calls of onDrawFrame.
    void nativeRender(int frames = 1);
    void nativeOnPause();
    void nativeOnResume();

private:
    template <typename Function> Function find(const char* name);

    std::filesystem::path folder;
    std::filesystem::path data;
    std::string problem;
    void* handle = nullptr;
    const CirrusJniProbe* probeTable = nullptr;
    decltype(&JNI_OnLoad) load = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeInit) init = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeRender) render = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause) pause = nullptr;
    decltype(&Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume) resume = nullptr;
};

} // namespace jni_test
