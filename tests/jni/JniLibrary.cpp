/*
 * Copies the built library into a temporary folder, loads the copy with dlopen and forwards calls
 * through function pointers looked up by name. The constructor stops at the first failed step and
 * leaves the reason in problem. The probe table is set last, so it is non-null only once every
 * step has succeeded. The forwarding calls use their pointers unchecked, so isLoaded() must hold
 * before them.
 */
#include "tests/jni/JniLibrary.h"

#include <dlfcn.h>

#include <cmath>
#include <cstdlib>
#include <system_error>

namespace jni_test {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryFolder() {
    // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards; on
    // failure the empty path tells the constructor to stop.
    std::string pattern = (fs::temp_directory_path() / "cirrus-jni-XXXXXX").string();
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

} // namespace

JniLibrary::JniLibrary() : folder(makeTemporaryFolder()) {
    if (folder.empty()) {
        problem = "cannot make a temporary folder";
        return;
    }
    const fs::path copy = folder / "libcirrus_jni.so";
    std::error_code ec;
    fs::copy_file(CIRRUS_JNI_LIBRARY, copy, ec);
    if (ec) {
        problem = "cannot copy " CIRRUS_JNI_LIBRARY ": " + ec.message();
        return;
    }
    data = folder / "data";
    if (!fs::create_directory(data, ec)) {
        problem = "cannot make a data folder: " + ec.message();
        return;
    }
    // RTLD_LOCAL, as the VM loads it: nothing of it serves another library's lookups.
    handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        problem = dlerror();
        return;
    }
    load = find<decltype(load)>("JNI_OnLoad");
    init = find<decltype(init)>("Java_org_cirrusstrike_game_CirrusRenderer_nativeInit");
    render = find<decltype(render)>("Java_org_cirrusstrike_game_CirrusRenderer_nativeRender");
    pause = find<decltype(pause)>("Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause");
    resume = find<decltype(resume)>("Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume");
    keyHook = find<decltype(keyHook)>("Java_org_cirrusstrike_game_CirrusRenderer_nativeKey");
    const auto probeFunction = find<decltype(&cirrus_jni_test_probe)>("cirrus_jni_test_probe");
    // One missing name ends the setup here, before the probe function could be called through a
    // null pointer.
    if (!problem.empty()) {
        return;
    }
    probeTable = probeFunction();
}

JniLibrary::~JniLibrary() {
    // The library stays loaded (see the class comment); its file may go, the mapping stays.
    if (!folder.empty()) {
        // With an error_code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
}

template <typename Function> Function JniLibrary::find(const char* name) {
    void* found = symbol(name);
    // Only the first missing name is reported; later lookups keep its message.
    if (!found && problem.empty()) {
        problem = std::string("the library does not export ") + name;
    }
    return reinterpret_cast<Function>(found);
}

void* JniLibrary::symbol(const char* name) const { return handle ? dlsym(handle, name) : nullptr; }

jint JniLibrary::onLoad(JavaVM* vm) { return load(vm, nullptr); }

// The library reads no class of a call, and the JNIEnv only for the strings of nativeInit.
void JniLibrary::nativeInit(int width, int height) {
    nativeInit(width, height, CIRRUS_JNI_TEST_ASSETS_DIR, data.string());
}

void JniLibrary::nativeInit(int width, int height, const std::string& assets,
                            const std::string& dataFolder) {
    init(env.get(), nullptr, width, height, env.string(assets), env.string(dataFolder));
}

bool JniLibrary::nativeRender(int frames, double hertz) {
    bool goesOn = true;
    for (int i = 0; i < frames; ++i) {
        goesOn = nativeRenderAfter(1.0 / hertz);
    }
    return goesOn;
}

bool JniLibrary::nativeRenderAfter(double seconds) {
    // The sum keeps its fraction and is rounded only for the call, so errors do not pile up: three
    // frames at 60 Hz add 50000000 ns, where steps rounded to 16666667 would add 50000001.
    clockNanos += seconds * 1e9;
    return render(nullptr, nullptr, static_cast<jlong>(std::llround(clockNanos))) == JNI_TRUE;
}

void JniLibrary::nativeOnPause() { pause(nullptr, nullptr); }

void JniLibrary::nativeOnResume() { resume(nullptr, nullptr); }

void JniLibrary::nativeKey(int keyCode, bool down, int repeatCount) {
    keyHook(nullptr, nullptr, keyCode, down ? JNI_TRUE : JNI_FALSE, repeatCount);
}

} // namespace jni_test
