#include "engine/storage/UserDefault.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/storage/JsonReader.h"

#include <rapidjson/document.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* settingsFileName = "settings.json";

bool writeAll(int fd, const std::string& text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

UserDefault& UserDefault::getInstance() {
    static UserDefault instance;
    return instance;
}

UserDefault::UserDefault() {
    reload();
}

UserDefault::~UserDefault() {
    // The log may already be gone this late in the exit, so the last write stays silent.
    if (dirty && !filePath.empty()) {
        writeFile(false);
    }
}

void UserDefault::reload() {
    values.clear();
    dirty = false;
    folder = FileUtils::getInstance().getWritablePath();
    if (folder.empty()) {
        log("UserDefault: no data folder set; settings are kept in the current folder");
    }
    filePath = folder + settingsFileName;

    std::error_code ec;
    if (!fs::exists(filePath, ec)) {
        return; // first start: nothing saved yet
    }
    std::string text;
    std::string problem;
    std::ifstream in(filePath, std::ios::binary);
    if (in && fs::is_regular_file(filePath, ec)) {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            problem = "cannot read the file";
        }
    } else {
        problem = "cannot open the file";
    }
    if (problem.empty()) {
        if (auto parsed = parse(text, &problem)) {
            values = std::move(*parsed);
            return;
        }
    }
    std::string aside = filePath + ".corrupt";
    log("UserDefault: %s is unusable (%s); keeping it as %s and starting empty", filePath.c_str(),
        problem.c_str(), aside.c_str());
    fs::rename(filePath, aside, ec);
    if (ec) {
        log("UserDefault: cannot move %s aside: %s", filePath.c_str(), ec.message().c_str());
    }
}

std::optional<UserDefault::Values> UserDefault::parse(std::string_view text, std::string* error) {
    rapidjson::Document document;
    if (!JsonReader::parse(text, document, error)) {
        return std::nullopt;
    }
    if (!document.IsObject()) {
        if (error) {
            *error = "the top level is not an object";
        }
        return std::nullopt;
    }
    Values result;
    const rapidjson::Value& root = document;
    for (auto member = root.MemberBegin(); member != root.MemberEnd(); ++member) {
        std::string key(member->name.GetString(), member->name.GetStringLength());
        const rapidjson::Value& v = member->value;
        Value value;
        if (v.IsBool()) {
            value = v.GetBool();
        } else if (v.IsInt()) {
            value = v.GetInt();
        } else if (v.IsNumber()) {
            // The parser turns some overflowing numbers into infinities; JSON cannot hold
            // those, so keeping one would make the next flush write a broken file.
            if (!std::isfinite(v.GetDouble())) {
                if (error) {
                    *error = "key \"" + key + "\" holds a number out of range";
                }
                return std::nullopt;
            }
            value = v.GetDouble();
        } else if (v.IsString()) {
            value = std::string(v.GetString(), v.GetStringLength());
        } else {
            if (error) {
                *error = "key \"" + key + "\" holds neither a bool, a number nor a string";
            }
            return std::nullopt;
        }
        result.insert_or_assign(std::move(key), std::move(value));
    }
    return result;
}

std::string UserDefault::serialize(const Values& values) {
    rapidjson::StringBuffer buffer;
    rapidjson::PrettyWriter<rapidjson::StringBuffer> writer(buffer);
    writer.SetIndent(' ', 2);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* b = std::get_if<bool>(&value)) {
            writer.Bool(*b);
        } else if (const int* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else if (const double* d = std::get_if<double>(&value)) {
            writer.Double(*d);
        } else {
            const std::string& s = std::get<std::string>(value);
            writer.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        }
    }
    writer.EndObject();
    std::string text(buffer.GetString(), buffer.GetSize());
    text += '\n';
    return text;
}

const UserDefault::Value* UserDefault::find(std::string_view key) const {
    auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool UserDefault::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

bool UserDefault::getBoolForKey(std::string_view key, bool defaultValue) const {
    const Value* v = find(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? *b : defaultValue;
}

int UserDefault::getIntegerForKey(std::string_view key, int defaultValue) const {
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (const int* i = std::get_if<int>(v)) {
        return *i;
    }
    if (const double* d = std::get_if<double>(v)) {
        double t = std::trunc(*d);
        if (t >= static_cast<double>(INT_MIN) && t <= static_cast<double>(INT_MAX)) {
            return static_cast<int>(t);
        }
    }
    return defaultValue;
}

double UserDefault::getDoubleForKey(std::string_view key, double defaultValue) const {
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (const double* d = std::get_if<double>(v)) {
        return *d;
    }
    if (const int* i = std::get_if<int>(v)) {
        return *i;
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) const {
    double d = getDoubleForKey(key, defaultValue);
    if (std::fabs(d) > static_cast<double>(FLT_MAX)) {
        return defaultValue;
    }
    return static_cast<float>(d);
}

std::string UserDefault::getStringForKey(std::string_view key,
                                         const std::string& defaultValue) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

void UserDefault::set(std::string_view key, Value value) {
    auto it = values.find(key);
    if (it != values.end()) {
        if (it->second == value) {
            return; // unchanged values cost no disk write
        }
        it->second = std::move(value);
    } else {
        values.emplace(std::string(key), std::move(value));
    }
    dirty = true;
}

void UserDefault::setBoolForKey(std::string_view key, bool value) {
    set(key, value);
}

void UserDefault::setIntegerForKey(std::string_view key, int value) {
    set(key, value);
}

void UserDefault::setFloatForKey(std::string_view key, float value) {
    setDoubleForKey(key, static_cast<double>(value));
}

void UserDefault::setDoubleForKey(std::string_view key, double value) {
    if (!std::isfinite(value)) {
        log("UserDefault: refusing to store a non-finite number under \"%.*s\"",
            static_cast<int>(key.size()), key.data());
        return;
    }
    set(key, value);
}

void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

bool UserDefault::flush() {
    if (!dirty) {
        return true;
    }
    return writeFile(true);
}

bool UserDefault::writeFile(bool logFailures) {
    const std::string text = serialize(values);
    const std::string tempPath = filePath + ".tmp";
    const char* step = nullptr;

    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        step = "create";
    } else {
        if (!writeAll(fd, text)) {
            step = "write";
        } else if (::fsync(fd) != 0) {
            step = "sync";
        }
        if (::close(fd) != 0 && !step) {
            step = "close";
        }
    }
    if (!step && ::rename(tempPath.c_str(), filePath.c_str()) != 0) {
        step = "rename";
    }
    if (step) {
        int err = errno;
        ::unlink(tempPath.c_str());
        if (logFailures) {
            log("UserDefault: cannot %s %s: %s", step, tempPath.c_str(), std::strerror(err));
        }
        return false;
    }
    dirty = false;

    // The rename is only durable once the folder's entry is on disk too.
    int dirFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0 || ::fsync(dirFd) != 0) {
        if (logFailures) {
            log("UserDefault: cannot sync the folder of %s: %s", filePath.c_str(),
                std::strerror(errno));
        }
    }
    if (dirFd >= 0) {
        ::close(dirFd);
    }
    return true;
}

} // namespace engine
