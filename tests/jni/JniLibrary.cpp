/*
 * Copies the library under test into a new temporary folder, opens the copy and resolves its entry
 * points and probe table by name. A failed step leaves its reason in problem and probeTable null,
 * which is what isLoaded() reads. The later calls go straight through the resolved pointers, so
 * they need a successful load.
 */
#include "tests/jni/JniLibrary.h"

#include <dlfcn.h>

#include <cstdlib>
#include <system_error>

namespace jni_test {

namespace fs = std::filesystem;

namespace {

fs::path makeTemporaryFolder() {
    std::string pattern = (fs::temp_directory_path() / "cirrus-jni-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path once it
    // succeeds; an empty path reports failure.
    return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

} // namespace

JniLibrary::JniLibrary() : folder(makeTemporaryFolder()) {
    if (folder.empty()) {
        problem = "cannot make a temporary folder";
        return;
    }
    // dlopen gives back the library already loaded when it is asked for the same file again, so
    // fresh globals need a separate file for each object.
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
    const auto probeFunction = find<decltype(&cirrus_jni_test_probe)>("cirrus_jni_test_probe");
    // find() records the first missing name and goes on, so one check covers all six lookups. It
    // must come before probeFunction is called, which may be null.
    if (!problem.empty()) {
        return;
    }
    probeTable = probeFunction();
    probeTable->useFolders(CIRRUS_JNI_TEST_ASSETS_DIR, data.c_str());
}

JniLibrary::~JniLibrary() {
    // The library stays loaded (see the class comment); its file may go, the mapping stays.
    if (!folder.empty()) {
        std::error_code ec;
        // With an error_code, a failed removal is not thrown out of the destructor.
        fs::remove_all(folder, ec);
    }
}

template <typename Function> Function JniLibrary::find(const char* name) {
    void* found = symbol(name);
    if (!found && problem.empty()) {
        problem = std::string("the library does not export ") + name;
    }
    return reinterpret_cast<Function>(found);
}

void* JniLibrary::symbol(const char* name) const { return handle ? dlsym(handle, name) : nullptr; }

jint JniLibrary::onLoad(JavaVM* vm) { return load(vm, nullptr); }

// The library reads neither the JNIEnv nor the class of a call, so none is made.
void JniLibrary::nativeInit(int width, int height) { init(nullptr, nullptr, width, height); }

void JniLibrary::nativeRender(int frames) {
    for (int i = 0; i < frames; ++i) {
        render(nullptr, nullptr);
    }
}

void JniLibrary::nativeOnPause() { pause(nullptr, nullptr); }

void JniLibrary::nativeOnResume() { resume(nullptr, nullptr); }

} // namespace jni_test
