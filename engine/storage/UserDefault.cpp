/*
 * Converts settings between JSON text and a flat map of bools, ints, doubles and strings, and
 * gives typed access to that map. parse takes a whole file or nothing, and serialize writes what
 * parse can read back. Getters reach the map through find, which notes the key as used, and fall
 * back to the caller's default when the stored type does not suit. Setters meet in set, which
 * refuses bad text and raises `dirty` only for a real change.
 */
#include "engine/storage/UserDefault.h"

#include "engine/base/Log.h"
#include "engine/storage/JsonReader.h"

#include <rapidjson/document.h>
#include <rapidjson/encodings.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Swallows what the validator copies out.
struct Discard {
    void Put(char) {}
};

bool isUtf8(std::string_view text) {
    rapidjson::MemoryStream in(text.data(), text.size());
    Discard out;
    // Runs by position, not up to a zero byte, so a NUL inside the text is checked like any other
    // character. Empty text passes.
    while (in.Tell() < text.size()) {
        if (!rapidjson::UTF8<>::Validate(in, out)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<UserDefault::Values> UserDefault::parse(std::string_view text, std::string* error) {
    rapidjson::Document document;
    if (!JsonReader::parse(text, document, error, JsonReader::Text::ValidUtf8)) {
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
        // The explicit length keeps a key whole when it contains an escaped NUL.
        std::string key(member->name.GetString(), member->name.GetStringLength());
        const rapidjson::Value& v = member->value;
        Value value;
        if (v.IsBool()) {
            value = v.GetBool();
        } else if (v.IsInt()) {
            // Must come before the general number test, which ints pass as well. So 3 is kept as
            // an int, while 3.0 and 3000000000, which is too big for an int, become doubles.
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
            // Nulls, arrays and nested objects end up here and fail the whole parse, not just
            // their own key.
            if (error) {
                *error = "key \"" + key + "\" holds neither a bool, a number nor a string";
            }
            return std::nullopt;
        }
        // A key given twice has no one value: which one the game would see is the parser's
        // whim, and a rewrite would silently drop the other.
        if (result.contains(key)) {
            if (error) {
                *error = "key \"" + key + "\" is given twice";
            }
            return std::nullopt;
        }
        result.emplace(std::move(key), std::move(value));
    }
    return result;
}

std::string UserDefault::serialize(const Values& values) {
    // Compact: the file must stay under the size the loader reads, and indentation would
    // spend a good part of it on spaces.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    for (const auto& [key, value] : values) {
        writer.Key(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        if (const bool* b = std::get_if<bool>(&value)) {
            writer.Bool(*b);
        } else if (const int* i = std::get_if<int>(&value)) {
            writer.Int(*i);
        } else if (const double* d = std::get_if<double>(&value)) {
            // The writer keeps a double recognisable, 3.0 as "3.0" and not "3", so it is still a
            // double after the next parse.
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
    if (it == values.end()) {
        return nullptr;
    }
    // Only keys that exist are noted here. This happens in a const method, so even a plain read
    // changes `usedKeys`.
    usedKeys.insert(it->first);
    return &it->second;
}

bool UserDefault::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

// No conversion from numbers: a stored 1 gives the default, not true.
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
        // Truncating before the range test lets 2147483647.5 through as INT_MAX. 2.9 gives 2 and
        // -2.9 gives -2, while 3e9 gives the default, because casting a double outside int's range
        // is undefined.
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
    // Every int fits a double exactly, so a whole number in the file serves a caller that wants a
    // double.
    if (const int* i = std::get_if<int>(v)) {
        return *i;
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(std::string_view key, float defaultValue) const {
    double d = getDoubleForKey(key, defaultValue);
    // Tested before narrowing, as a double beyond float's range has no defined conversion; 1e39
    // gives the default.
    if (std::fabs(d) > static_cast<double>(FLT_MAX)) {
        return defaultValue;
    }
    return static_cast<float>(d);
}

// Returns a copy, so a later set on the same key does not affect it. Stored numbers and bools are
// not turned into text.
std::string UserDefault::getStringForKey(std::string_view key,
                                         const std::string& defaultValue) const {
    const Value* v = find(key);
    const std::string* s = v ? std::get_if<std::string>(v) : nullptr;
    return s ? *s : defaultValue;
}

void UserDefault::set(std::string_view key, Value value) {
    // The file is JSON text: bytes that are not UTF-8 would make it one the next load refuses.
    const std::string* text = std::get_if<std::string>(&value);
    // Both texts are checked before anything is touched, so a refusal leaves the old value,
    // `usedKeys` and `dirty` as they were.
    if (!isUtf8(key) || (text && !isUtf8(*text))) {
        log("UserDefault: refusing to store text that is not UTF-8 under \"%.*s\"",
            static_cast<int>(key.size()), key.data());
        return;
    }
    // Noted before the comparison below, so storing an equal value still counts as use.
    usedKeys.emplace(key);
    auto it = values.find(key);
    if (it != values.end()) {
        // The comparison covers the type too: int 1 and double 1.0 differ, so switching between
        // them is a change to be written.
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

// Widening is exact, so getFloatForKey narrows back to the same float. The finite check is left to
// setDoubleForKey.
void UserDefault::setFloatForKey(std::string_view key, float value) {
    setDoubleForKey(key, static_cast<double>(value));
}

void UserDefault::setDoubleForKey(std::string_view key, double value) {
    // Checked here because set looks only at text. A refused number leaves the earlier value in
    // place.
    if (!std::isfinite(value)) {
        log("UserDefault: refusing to store a non-finite number under \"%.*s\"",
            static_cast<int>(key.size()), key.data());
        return;
    }
    set(key, value);
}

// The text is copied into the stored value, so the caller's view need only last for the call.
void UserDefault::setStringForKey(std::string_view key, std::string_view value) {
    set(key, std::string(value));
}

} // namespace engine
