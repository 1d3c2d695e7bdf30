#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The one way the game writes a file. The file it writes is always one it made itself: it is
// created with O_EXCL and O_NOFOLLOW, so a name that is taken (a link, a FIFO, a device, a
// folder, anyone's file) is refused, never written through and never waited on. Every failure
// on the way (a short write, a full disk, an I/O error, a failed sync or close) is kept and
// reported by finish(); a file that was not finished is removed, so no half-written file is
// left under the name.
class FileWriter {
public:
    enum class Mode {
        // Writes `path`, which must not exist yet.
        CreateNew,
        // Writes a temp file beside `path` ("<path>.tmp-XXXXXXXX"), and finish() renames it over
        // `path`: a crash at any instant leaves the old file or the new one. Whatever is at
        // `path` must be a plain file of its own, not a link nor anything special.
        Replace,
    };
    // What Replace mode names its temp files, after the path they replace.
    static constexpr std::string_view tempSuffix = ".tmp-";

    FileWriter(std::string path, Mode mode);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // False when the file could not be made; error() says why, errorNumber() the errno (EEXIST
    // when a CreateNew name is taken).
    bool isOpen() const { return fd >= 0; }

    // Adds to the file; after a failure nothing more is written, and finish() reports it.
    void write(const std::string& bytes);

    // Syncs and closes the file (Replace: renames it over the path, then syncs the folder).
    // False when any step failed, with the reason in error(); the file is then removed.
    // warning() is set when only the folder's sync failed: the file is written.
    bool finish();

    const std::string& error() const { return failure; }
    int errorNumber() const { return failedErrno; }
    const std::string& warning() const { return folderWarning; }
    const std::string& path() const { return target; }

private:
    void fail(const char* step, const std::string& name, int err);
    void discard();

    std::string target;
    std::string writing; // the name the bytes go to: the target itself, or its temp file
    Mode mode;
    int fd = -1;
    std::string failure;
    int failedErrno = 0;
    std::string folderWarning;
};

} // namespace engine
