// The settings store's side that meets the disk: loading the save, keeping a bad one aside,
// flushing, and playing on without saving when the folder is not the game's to write.

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/SaveFolder.h"
#include "engine/storage/UserDefault.h"

#include <utility>

namespace engine {

namespace {

constexpr const char* settingsFileName = UserDefault::fileName;

TimeStamp (*&clockForNames())() {
    static TimeStamp (*source)() = nullptr;
    return source;
}

} // namespace

void UserDefault::setClockForNames(TimeStamp (*timeOfDay)()) {
    clockForNames() = timeOfDay;
}

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

UserDefault::UserDefault() {
    reload();
}

UserDefault::~UserDefault() {
    // The log may already be gone this late in the exit, so the last write stays silent.
    if (dirty && disk && !isSavingDisabled()) {
        writeFile(false);
    }
}

void UserDefault::reload() {
    values.clear();
    usedKeys.clear();
    saidLeavingOut = false;
    dirty = false;
    lastFlushFailed = false;
    whySavingIsDisabled.clear();
    disk.reset(); // lets go of the last folder's lock before taking the next one

    const std::string folder = FileUtils::getInstance().getWritablePath();
    if (folder.empty()) {
        // The host found no folder for the player's data; the current folder is no place to
        // leave a save in.
        filePath = settingsFileName;
        disableSaving("no data folder is set");
        return;
    }
    disk = std::make_unique<SaveFolder>(folder, settingsFileName);
    filePath = disk->savePath();
    switch (disk->access()) {
    case SaveFolder::Access::Writable:
        break;
    case SaveFolder::Access::Missing:
        disableSaving("the data folder " + folder + " does not exist");
        return;
    case SaveFolder::Access::ReadOnly:
        disableSaving("the data folder " + folder + " is read-only");
        break;
    case SaveFolder::Access::InUse:
        disableSaving("another copy of the game is using the data folder " + folder);
        break;
    case SaveFolder::Access::Unlockable:
        // Saving unlocked would let a second copy write over this one's progress unseen.
        disableSaving("the data folder " + folder + " cannot be locked (" + disk->whyUnlockable() +
                      "), so another copy of the game on it would go "
                      "unnoticed");
        break;
    }

    using Kind = SaveFolder::Contents::Kind;
    SaveFolder::Contents contents = disk->read(maxFileSize);
    std::string problem = contents.problem;
    switch (contents.kind) {
    case Kind::Missing:
        break; // first start: nothing saved yet
    case Kind::Unreadable:
        // Maybe a sound save this user may not read: it is left exactly as it is.
        disableSaving("cannot read " + filePath + " (" + problem + ")");
        break;
    case Kind::Read:
        if (auto parsed = parse(contents.text, &problem)) {
            values = std::move(*parsed);
            break;
        }
        keepAside(problem);
        break;
    case Kind::Unusable:
        keepAside(problem);
        break;
    }
    if (!isSavingDisabled()) {
        disk->removeLeftoverTempFiles();
    }
}

void UserDefault::keepAside(const std::string& problem) {
    if (isSavingDisabled()) {
        // Not this copy's folder to tidy: the file stays, nothing will replace it.
        log("UserDefault: %s is unusable (%s); starting empty", filePath.c_str(), problem.c_str());
        return;
    }
    std::string error;
    const TimeStamp now = clockForNames() ? clockForNames()() : Clock::timeOfDay();
    if (auto aside = disk->keepAside(now, keptAsideNamesPerSecond, error)) {
        log("UserDefault: %s is unusable (%s); keeping it as %s and starting empty",
            filePath.c_str(), problem.c_str(), aside->c_str());
        return;
    }
    // Writing a new save now would destroy the only copy of the old one.
    disableSaving(filePath + " is unusable (" + problem + ") and cannot be moved aside (" + error +
                  "); it stays as it is");
}

void UserDefault::disableSaving(const std::string& reason) {
    if (isSavingDisabled()) {
        return; // said once
    }
    whySavingIsDisabled = reason;
    log("UserDefault: %s; playing without saving", reason.c_str());
}

bool UserDefault::flush() {
    if (!dirty) {
        return true;
    }
    if (isSavingDisabled()) {
        return false; // already said at the load
    }
    return writeFile(true);
}

bool UserDefault::writeFile(bool logFailures) {
    std::string error;
    std::string warning;
    std::string text = serialize(values);
    if (text.size() > maxFileSize) {
        Values used;
        for (const auto& [key, value] : values) {
            if (usedKeys.contains(key)) {
                used.emplace(key, value);
            }
        }
        std::string usedOnly = serialize(used);
        if (usedOnly.size() <= maxFileSize) {
            if (logFailures && !saidLeavingOut) {
                log("UserDefault: %s would grow to %zu bytes, past the %zu the game reads; "
                    "leaving out %zu keys this run has not used",
                    filePath.c_str(), text.size(), maxFileSize, values.size() - used.size());
                saidLeavingOut = true;
            }
            text = std::move(usedOnly);
        } else {
            // A file the next start refuses would lose every bit of progress in it.
            error = filePath + " would grow to " + std::to_string(usedOnly.size()) +
                    " bytes, past the " + std::to_string(maxFileSize) + " the game reads";
            text.clear();
        }
    }
    if (text.empty() || !disk->replace(text, error, warning)) {
        // A full disk fails every flush until space comes back: one line for the whole run of
        // failures, not one per flush.
        if (logFailures && !lastFlushFailed) {
            log("UserDefault: %s; the old save is kept, and the next save tries again",
                error.c_str());
        }
        lastFlushFailed = true;
        return false;
    }
    dirty = false;
    if (logFailures && !warning.empty()) {
        log("UserDefault: %s", warning.c_str());
    }
    if (logFailures && lastFlushFailed) {
        log("UserDefault: %s is saved again", filePath.c_str());
    }
    lastFlushFailed = false;
    if (afterWrite) {
        afterWrite();
    }
    return true;
}

void UserDefault::setAfterWrite(std::function<void()> hook) {
    afterWrite = std::move(hook);
}

} // namespace engine
