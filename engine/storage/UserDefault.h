#pragma once

#include "engine/base/Clock.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class SaveFolder;

// The typed key-value settings store: the player's progress and options, kept in one JSON
// file ("settings.json" in FileUtils' writable path). Reads and writes work on memory; only
// flush() touches the disk, and it replaces the file atomically (a temp file of its own,
// fsync, rename, fsync of the folder), so a crash at any instant leaves either the old or the
// new file, and a full disk leaves the old one.
//
// A missing file is an empty store. A file that is not a JSON object of bools, numbers and
// strings (UTF-8 text, each key once), or not a plain file at all (a folder, a FIFO, a link), or
// bigger than any save, is logged, kept beside under a name of its own ("settings.json.corrupt-<UTC
// time of day>"), and the store starts empty, so the game writes its first-run values again.
//
// The file is written compactly and never larger than maxFileSize, so the store always reads
// back what it wrote. When the values would not fit, the keys the game has not read or set
// since the load are left out (said once); when the game's own keys alone would not fit, the
// write is refused like a failed one: the old save stays.
//
// Some folders the game must not write: none at all (the host found no data folder), one it
// cannot make or may not write in, one another copy of the game is using (an advisory lock on
// the folder itself) or that cannot be locked, and one whose save cannot be read (no
// permission) or cannot be moved aside. There the game plays on without saving: the save on disk
// stays exactly as it is, and the log says so once.
class UserDefault {
public:
    using Value = std::variant<bool, int, double, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;

    // Loads the file on first use from the writable path current at that moment.
    static UserDefault& getInstance();

    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // A missing key, or one that holds a value of another sort, gives the default. Numbers
    // convert between int and float: an int read of a fractional number truncates it, and a
    // number out of the asked type's range gives the default.
    bool getBoolForKey(std::string_view key, bool defaultValue = false) const;
    int getIntegerForKey(std::string_view key, int defaultValue = 0) const;
    float getFloatForKey(std::string_view key, float defaultValue = 0.0f) const;
    double getDoubleForKey(std::string_view key, double defaultValue = 0.0) const;
    std::string getStringForKey(std::string_view key, const std::string& defaultValue = {}) const;
    bool hasKey(std::string_view key) const;

    void setBoolForKey(std::string_view key, bool value);
    void setIntegerForKey(std::string_view key, int value);
    // NaN and infinities cannot be written as JSON; such a value is refused with a log line
    // and the key keeps what it held.
    void setFloatForKey(std::string_view key, float value);
    void setDoubleForKey(std::string_view key, double value);
    // A key or text that is not UTF-8 cannot be written as JSON either; it is refused the same
    // way.
    void setStringForKey(std::string_view key, std::string_view value);

    // Writes the store to disk if anything changed since the last load or flush. Returns
    // false when the file could not be written, or saving is disabled; the changes stay
    // pending. A failure is logged once, however many flushes fail in a row after it, and
    // each flush tries again.
    bool flush();

    // Called after every write of the file that reached the disk (empty: nothing is). The
    // browser's disk is memory until the page copies it to lasting storage; it does so here.
    void setAfterWrite(std::function<void()> hook);

    // Drops everything in memory (also unsaved changes) and loads the file again from the
    // writable path current now. Tests point FileUtils at a fresh folder and call this.
    void reload();

    bool hasUnsavedChanges() const { return dirty; }
    // True when this run plays without saving (see above); set by the load, for the run.
    bool isSavingDisabled() const { return !whySavingIsDisabled.empty(); }
    const std::string& getFilePath() const { return filePath; }
    const Values& getValues() const { return values; }

    // The file format on its own, for the loader and the fuzz target. parse() gives nullopt
    // (and the reason in `error`) for anything the loader would keep aside as corrupt.
    static std::optional<Values> parse(std::string_view text, std::string* error = nullptr);
    static std::string serialize(const Values& values);

    // A real save is a few kilobytes; a file a thousand times that size is not one, and is
    // refused before it is read into memory and parsed at every start.
    static constexpr std::size_t maxFileSize = 4 * 1024 * 1024;
    // The save's name in the writable path.
    static constexpr const char* fileName = "settings.json";
    // How many bad files one second's "corrupt-<time>" name (and its "-2", "-3", ...) can keep.
    static constexpr int keptAsideNamesPerSecond = 1000;
    // Where the names of kept-aside files take their time from: the time of day (nullptr), never
    // the game's clock, which a headless run starts at the same instant every time. Tests fix it.
    static void setClockForNames(TimeStamp (*timeOfDay)());

private:
    UserDefault();
    // A normal exit writes what is still pending, so nothing the game set is lost.
    ~UserDefault();

    void set(std::string_view key, Value value);
    const Value* find(std::string_view key) const;
    bool writeFile(bool logFailures);
    void keepAside(const std::string& problem);
    void disableSaving(const std::string& reason);

    Values values;
    // Keys the game read or set since the load: when the file would grow past maxFileSize,
    // only the others (left by another version, say) are left out of it.
    mutable std::set<std::string, std::less<>> usedKeys;
    std::string filePath;
    std::unique_ptr<SaveFolder> disk;
    std::string whySavingIsDisabled;
    bool dirty = false;
    bool lastFlushFailed = false;
    bool saidLeavingOut = false;
    std::function<void()> afterWrite;
};

} // namespace engine
