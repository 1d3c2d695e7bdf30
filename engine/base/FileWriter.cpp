/*
 * Creates a file exclusively, gathers writes into it and commits it in finish(). The constructor
 * opens either the target or a temp file beside it, write() appends through the descriptor, and
 * finish() syncs, closes and, in Replace mode, renames. The first failure is kept and blocks later
 * writes. An open `fd` marks an unfinished file, so the destructor removes one that finish() never
 * dealt with.
 */
#include "engine/base/FileWriter.h"

#include "engine/base/FileDescriptor.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string randomSuffix() {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    // A fresh draw from the system each time: forked copies of the game must not share a
    // sequence.
    std::random_device device;
    // `sizeof letters` counts the closing NUL and the range includes both ends, so 2 is taken off:
    // 62 characters make 63 bytes and indices 0 to 61.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string suffix(8, ' ');
    for (char& c : suffix) {
        c = letters[pick(device)];
    }
    return suffix;
}

constexpr int createFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;

// "save.dat" gives ".", "/save.dat" gives "/" and "/a/save.dat" gives "/a".
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

FileWriter::FileWriter(std::string path, Mode writeMode)
    : target(std::move(path)), mode(writeMode) {
    if (mode == Mode::CreateNew) {
        writing = target;
        fd = ::open(writing.c_str(), createFlags, 0644);
        if (fd < 0) {
            fail("create", writing, errno);
        }
        return;
    }
    struct stat existing {};
    // lstat looks at a link itself, not at what it points to, so a link is refused here; a target
    // that does not exist yet passes.
    if (::lstat(target.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode)) {
        failure = "cannot replace " + target + ": it is not a plain file";
        failedErrno = EEXIST;
        return;
    }
    // A name no one can have planted anything at: O_EXCL fails on whatever is already there.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        writing = target + std::string(tempSuffix) + randomSuffix();
        fd = ::open(writing.c_str(), createFlags, 0644);
        // Only a taken name leads to another suffix; any other error ends the loop with errno
        // still set for the message below.
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        fail("create", writing, errno);
    }
}

FileWriter::~FileWriter() {
    discard();
}

void FileWriter::fail(const char* step, const std::string& name, int err) {
    if (failure.empty()) {
        failure = std::string("cannot ") + step + " " + name + ": " + std::strerror(err);
        failedErrno = err;
    }
}

void FileWriter::discard() {
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
        ::unlink(writing.c_str());
    }
}

void FileWriter::write(const std::string& bytes) {
    if (fd < 0 || !failure.empty()) {
        return;
    }
    if (!writeFully(fd, bytes)) {
        fail("write", writing, errno);
    }
}

bool FileWriter::finish() {
    if (fd < 0) {
        if (failure.empty()) {
            // A second finish() after a successful one lands here: no descriptor and no kept
            // failure, so it reports EBADF and leaves the finished file alone.
            fail("write", target, EBADF);
        }
        return false;
    }
    if (failure.empty() && ::fsync(fd) != 0) {
        fail("sync", writing, errno);
    }
    if (!failure.empty()) {
        discard();
        return false;
    }
    // The close of a written file can report a failed write-back.
    const int closing = fd;
    // Given up before the close, so discard() cannot close it again; from here each failing step
    // has to unlink the file itself.
    fd = -1;
    if (::close(closing) != 0) {
        fail("close", writing, errno);
        ::unlink(writing.c_str());
        return false;
    }
    if (mode == Mode::CreateNew) {
        return true;
    }
    if (::rename(writing.c_str(), target.c_str()) != 0) {
        fail("rename", writing, errno);
        ::unlink(writing.c_str());
        return false;
    }
    // The rename is only durable once the folder's entry is on disk too.
    const FileDescriptor folder(
        ::open(folderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0 || ::fsync(folder.get()) != 0) {
        folderWarning = "cannot sync the folder of " + target + ": " + std::strerror(errno);
    }
    return true;
}

} // namespace engine
