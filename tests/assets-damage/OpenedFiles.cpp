/*
 * Collects the names of files opened below a folder, using inotify. The constructor watches the
 * folder and the subfolders present at that moment, and opened() drains the waiting events into a
 * set that grows from call to call. If inotify cannot start, that set stays empty.
 */
#include "tests/assets-damage/OpenedFiles.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace asset_damage {

namespace fs = std::filesystem;

OpenedFiles::OpenedFiles(const fs::path& folder) : fd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd < 0) {
        return;
    }
    auto watch = [this](const fs::path& path, const std::string& relative) {
        const int wd = inotify_add_watch(fd, path.c_str(), IN_OPEN);
        if (wd >= 0) {
            folders[wd] = relative;
        }
    };
    watch(folder, "");
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_directory(ec)) {
            // A watch does not reach into subfolders, so each gets its own. With the slash kept
            // here, "UI/" plus the event's "UI03.png" gives "UI/UI03.png".
            watch(it->path(), fs::relative(it->path(), folder, ec).string() + "/");
        }
    }
}

OpenedFiles::~OpenedFiles() {
    if (fd >= 0) {
        close(fd);
    }
}

std::set<std::string> OpenedFiles::opened() {
    if (fd < 0) {
        return seen;
    }
    alignas(inotify_event) std::array<char, 64 * 1024> buffer;
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        // The descriptor does not block: read fails once the queue is empty, which ends the loop.
        if (got <= 0) {
            break;
        }
        for (ssize_t at = 0; at < got;) {
            inotify_event event;
            std::memcpy(&event, buffer.data() + at, sizeof event);
            if (event.len > 0 && (event.mask & IN_ISDIR) == 0) {
                const char* name = buffer.data() + at + sizeof event;
                if (auto folder = folders.find(event.wd); folder != folders.end()) {
                    seen.insert(folder->second + name);
                }
            }
            // Records vary in size: event.len counts the name with its padding.
            at += static_cast<ssize_t>(sizeof event + event.len);
        }
    }
    return seen;
}

} // namespace asset_damage
