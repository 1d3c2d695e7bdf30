#include "engine/storage/SaveFolder.h"

#include "engine/base/FileDescriptor.h"
#include "engine/base/FileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Moves `from` to `to` unless `to` exists; EEXIST when it does.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return false;
    }
#endif
    // A file system or C library without the no-replace rename (the browser's has none):
    // check first. The folder's lock keeps other
    // copies of the game out, so nothing else makes the name in between.
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0) {
        errno = EEXIST;
        return false;
    }
    return ::rename(from.c_str(), to.c_str()) == 0;
}

} // namespace

SaveFolder::SaveFolder(std::string folderPath, std::string saveName)
    : folder(std::move(folderPath)), name(std::move(saveName)), path(folder + name) {
    const char* folderName = folder.c_str();
    struct stat info {};
    if (::stat(folderName, &info) != 0 || !S_ISDIR(info.st_mode)) {
        folderAccess = Access::Missing;
        return;
    }
    if (::access(folderName, W_OK) != 0) {
        folderAccess = Access::ReadOnly;
        return;
    }
    // The lock is on the folder itself, not on a file in it: no file anyone removes, replaces or
    // plants in the folder can take it away from the copy that holds it.
    lockFd = ::open(folderName, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd < 0) {
        lockProblem = std::strerror(errno);
        folderAccess = Access::Unlockable;
        return;
    }
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            folderAccess = Access::InUse;
        } else {
            lockProblem = std::strerror(errno);
            folderAccess = Access::Unlockable;
        }
    }
}

SaveFolder::~SaveFolder() {
    // Closing lets go of the lock. No LOCK_UN: a forked child shares this descriptor's lock
    // with its parent, and unlocking in one would unlock both.
    if (lockFd >= 0) {
        ::close(lockFd);
    }
}

SaveFolder::Contents SaveFolder::read(std::size_t maxSize) const {
    using Kind = Contents::Kind;
    Contents result;
    // Non-blocking: a FIFO with no writer would otherwise wait for one for ever.
    FileDescriptor file(
        ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0) {
        const int err = errno;
        if (err == ENOENT) {
            return result;
        }
        result.kind = err == ELOOP || err == ENXIO ? Kind::Unusable : Kind::Unreadable;
        result.problem = err == ELOOP ? "it is a symbolic link" : std::strerror(err);
        return result;
    }
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) {
        result.kind = Kind::Unreadable;
        result.problem = std::strerror(errno);
        return result;
    }
    result.kind = Kind::Unusable;
    if (!S_ISREG(info.st_mode)) {
        result.problem = S_ISDIR(info.st_mode) ? "it is a folder" : "it is not a regular file";
        return result;
    }
    const std::string tooBig = "it is larger than " + std::to_string(maxSize) + " bytes";
    if (static_cast<std::size_t>(info.st_size) > maxSize) {
        result.problem = tooBig;
        return result;
    }
    // Read up to one byte past the limit: the file may have grown since fstat.
    result.text.resize(maxSize + 1);
    const ssize_t got = readFully(file.get(), result.text.data(), result.text.size());
    if (got < 0) {
        result.kind = Kind::Unreadable;
        result.problem = std::strerror(errno);
        result.text.clear();
        return result;
    }
    const std::size_t filled = static_cast<std::size_t>(got);
    if (filled > maxSize) {
        result.text.clear();
        result.problem = tooBig;
        return result;
    }
    result.text.resize(filled);
    result.kind = Kind::Read;
    return result;
}

std::optional<std::string> SaveFolder::keepAside(TimeStamp now, int namesPerSecond,
                                                 std::string& error) {
    const std::time_t seconds = static_cast<std::time_t>(now.seconds);
    std::tm utc{};
    char stamp[32] = "unknown-time";
    if (::gmtime_r(&seconds, &utc)) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    }
    const std::string base = path + ".corrupt-" + stamp;
    for (int n = 1; n <= namesPerSecond; ++n) {
        const std::string aside = n == 1 ? base : base + "-" + std::to_string(n);
        if (renameWithoutReplacing(path, aside)) {
            return aside;
        }
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return std::nullopt;
        }
    }
    error = "every name for it is taken";
    return std::nullopt;
}

bool SaveFolder::replace(const std::string& text, std::string& error, std::string& warning) const {
    FileWriter writer(path, FileWriter::Mode::Replace);
    writer.write(text);
    if (!writer.finish()) {
        error = writer.error();
        return false;
    }
    warning = writer.warning();
    return true;
}

void SaveFolder::removeLeftoverTempFiles() const {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        return;
    }
    const std::string prefix = name + std::string(FileWriter::tempSuffix);
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0) {
            ::unlink((folder + entry->d_name).c_str()); // a link goes, never its target
        }
    }
    ::closedir(dir);
}

} // namespace engine
