// Feeds arbitrary bytes to the settings-file loader. Whatever the file holds, loading must not
// crash; a file the loader accepts must read back the same after being written out again (so
// a flush never changes or loses a value); a file it refuses is moved aside as
// settings.json.corrupt and the store starts empty.

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/UserDefault.h"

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

void removeFolder() {
    std::error_code ec;
    fs::remove_all(folder, ec);
}

void writeFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, file) != size) {
        std::abort();
    }
    std::fclose(file);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A memory-backed folder where there is one: the target writes a file per input.
    std::error_code ec;
    fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "cirrus-settings-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::abort();
    }
    folder = pattern;
    std::atexit(removeFolder);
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
        const std::string written = UserDefault::serialize(*values);
        const auto again = UserDefault::parse(written, &error);
        if (!again || *again != *values || UserDefault::serialize(*again) != written) {
            std::abort();
        }
    }

    // The road the game takes: the file in the data folder, loaded by the store.
    const fs::path settings = folder / "settings.json";
    const fs::path aside = folder / "settings.json.corrupt";
    std::error_code ec;
    fs::remove(aside, ec);
    writeFile(settings, data, size);
    UserDefault& store = UserDefault::getInstance();
    store.reload();
    const bool keptAside = fs::exists(aside, ec);
    if (keptAside == values.has_value() || store.hasUnsavedChanges()) {
        std::abort();
    }
    if (store.getValues() != (values ? *values : UserDefault::Values{})) {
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
