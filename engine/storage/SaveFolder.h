#pragma once

#include "engine/base/Clock.h"

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The data folder the save lives in, as the settings store meets it on disk. It decides whether
// this copy of the game may write there (an advisory lock on the folder itself, held as long as
// the object lives, so a second copy on the same folder only reads), reads the save without
// trusting what its name points at, keeps a bad save aside under a name of its own, and
// replaces the save atomically through a temp file no one else can have planted.
class SaveFolder {
public:
    enum class Access {
        Writable,
        Missing,    // no such folder, and it could not be made
        ReadOnly,   // this user, or the file system, may not write in it
        InUse,      // another copy of the game holds the lock
        Unlockable, // the folder cannot be locked, so another copy could not be noticed
    };

    // `folder` ends with '/'; `saveName` is the save's file name inside it.
    SaveFolder(std::string folder, std::string saveName);
    ~SaveFolder();
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    Access access() const { return folderAccess; }
    const std::string& savePath() const { return path; }
    // Why the folder could not be locked (Access::Unlockable).
    const std::string& whyUnlockable() const { return lockProblem; }

    struct Contents {
        enum class Kind {
            Missing,    // nothing saved yet
            Read,       // `text` holds the file
            Unreadable, // it may be sound, but this process may not or cannot read it now
            Unusable,   // it cannot be a save: not a plain file, a link, or too big
        };
        Kind kind = Kind::Missing;
        std::string text;
        std::string problem;
    };
    // Never blocks (a FIFO is refused, not waited on) and never follows a link.
    Contents read(std::size_t maxSize) const;

    // Renames the save to "<save>.corrupt-YYYYMMDD-HHMMSS" (UTC of `now`), or with "-2", "-3", ...
    // appended when that name is taken, never replacing anything. The name it got, or nullopt
    // with the reason in `error` (also when all `namesPerSecond` names are taken).
    std::optional<std::string> keepAside(TimeStamp now, int namesPerSecond, std::string& error);

    // Writes `text` to a new temp file beside the save, syncs it and renames it over the save,
    // then syncs the folder. False with the reason in `error` when the save was not replaced;
    // the old save is then untouched. `warning` says when only the folder sync failed.
    bool replace(const std::string& text, std::string& error, std::string& warning) const;

    // Temp files of writers that died mid-save. Only the lock holder may remove them: another
    // copy's temp file may be in the middle of its write.
    void removeLeftoverTempFiles() const;

private:
    std::string folder;
    std::string name;
    std::string path;
    int lockFd = -1;
    Access folderAccess = Access::Writable;
    std::string lockProblem;
};

} // namespace engine
