// Feeds arbitrary bytes to the settings-file loader. Whatever the file holds, loading must not
// crash; a file the loader accepts must read back the same after being written out again (so
// a flush never loses or changes a value the game stored); a file it refuses (also one too big
// to be a save) is moved aside under a name of its own, settings.json.corrupt-<time>, and the
// store starts empty and may still save.

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"
#include "tests/fuzz/ScratchFolder.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path folder;

using fuzz::writeFile;

// Removes the files the last input left kept aside and says how many there were.
int clearKeptAside() {
    int count = 0;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        if (entry.path().filename().string().rfind("settings.json.corrupt-", 0) == 0) {
            fs::remove_all(entry.path(), ec);
            ++count;
        }
    }
    return count;
}

// Written and read back, bools, ints and strings are identical, and so is every number that
// is a float (the only kind of number the game stores); other doubles may move by a few units
// in the last place.
bool sameValue(const engine::UserDefault::Value& a, const engine::UserDefault::Value& b) {
    if (a.index() != b.index()) {
        return false;
    }
    const double* x = std::get_if<double>(&a);
    if (!x) {
        return a == b;
    }
    const double y = std::get<double>(b);
    const bool isFloat =
        std::fabs(*x) <= FLT_MAX && static_cast<double>(static_cast<float>(*x)) == *x;
    if (isFloat && (std::fabs(y) > FLT_MAX || static_cast<float>(*x) != static_cast<float>(y))) {
        return false;
    }
    return std::fabs(*x - y) <= 1e-14 * std::max(std::fabs(*x), std::fabs(y)) + 1e-300;
}

bool sameValues(const engine::UserDefault::Values& a, const engine::UserDefault::Values& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j) {
        if (i->first != j->first || !sameValue(i->second, j->second)) {
            return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    folder = fuzz::makeScratchFolder("cirrus-settings-fuzz");
    engine::setLogToStderr(false);
    engine::FileUtils::getInstance().setWritablePath(folder.string());
    engine::UserDefault::getInstance().reload();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::UserDefault;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    std::string error;
    const auto values = UserDefault::parse(text, &error);
    if (!values) {
        if (error.empty()) {
            std::abort(); // a refused file always says why
        }
    } else {
        const auto again = UserDefault::parse(UserDefault::serialize(*values), &error);
        if (!again || !sameValues(*again, *values)) {
            std::abort();
        }
    }

    // The road the game takes: the file in the data folder, loaded by the store.
    const bool refused = !values || size > UserDefault::maxFileSize;
    clearKeptAside();
    writeFile(folder / "settings.json", data, size);
    UserDefault& store = UserDefault::getInstance();
    store.reload();
    const int keptAside = clearKeptAside();
    if (keptAside != (refused ? 1 : 0) || store.hasUnsavedChanges() || store.isSavingDisabled()) {
        std::abort();
    }
    if (store.getValues() != (refused ? UserDefault::Values{} : *values)) {
        std::abort();
    }
    for (const auto& [key, value] : store.getValues()) {
        store.getBoolForKey(key);
        store.getIntegerForKey(key);
        store.getFloatForKey(key);
        store.getStringForKey(key);
    }
    return 0;
}
