#pragma once

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace test_support {

// Mesa's software GL driver keeps a few blocks (some 240 bytes) reachable from its own globals
// until it is unloaded at exit; after that the leak checker can no longer name the module, so
// no suppression could match them, and the sanitizer build would fail every test that draws
// through real GL. Keeping the driver loaded to the end makes them what they are: reachable.
inline const char* softwareGlDriver() {
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so",
                             "/usr/lib/dri/swrast_dri.so"}) {
        if (std::filesystem::exists(path)) {
            return path;
        }
    }
    return nullptr;
}

// For GL drawn in this process: the driver is never unloaded once this ran.
inline void pinSoftwareGlDriver() {
    if (const char* driver = softwareGlDriver()) {
        dlopen(driver, RTLD_NOW | RTLD_NODELETE);
    }
}

// For a program started by a test: its environment entries that keep the driver loaded (the
// sanitizer runtime then has to be told that a preloaded library comes before it on purpose).
inline std::vector<std::string> softwareGlDriverPinEnvironment() {
    const char* driver = softwareGlDriver();
    if (!driver) {
        return {};
    }
    const char* asan = std::getenv("ASAN_OPTIONS");
    return {std::string("LD_PRELOAD=") + driver,
            std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                "verify_asan_link_order=0"};
}

} // namespace test_support
