/*
 * Turns armature JSON into shared, immutable descriptions and keeps them by name, along with a
 * list of the names each source brought. Text is parsed and its header checked before anything is
 * stored, then the named atlases are loaded, and a parser object walks the armatures, parts,
 * animations, tracks and keys. Each parser level fills an object given by its caller and returns
 * false when that object must be dropped, so one bad item does not cost its neighbours. The two
 * maps work together: the name list tells removal what to look for, and the source stored with an
 * armature tells whether it may be erased.
 */
#include "engine/ui/ArmatureDataManager.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::ui {

namespace {

using Json = rapidjson::Value;

// Compared for equality, so a file with a higher or a lower version is refused as a whole.
constexpr int kFormatVersion = 1;
// Largest magnitude number() accepts, in either direction; the limit itself still passes.
constexpr float kMaxValue = 100000.0f;

// Takes the stored length, so a zero character inside the string does not cut it short. The value
// must already be known to be a string.
std::string stringOf(const Json& v) {
    return std::string(v.GetString(), v.GetStringLength());
}

// Gives no value for a non-number, a non-finite number or one beyond kMaxValue, so callers handle
// one failure case. The range test runs on the double, before the narrowing to float.
std::optional<float> number(const Json& v) {
    if (!v.IsNumber()) {
        return std::nullopt;
    }
    const double d = v.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > kMaxValue) {
        return std::nullopt;
    }
    return static_cast<float>(d);
}

// Both numbers must be good; one bad element rejects the whole pair, so [10, "a"] gives nothing
// rather than a half-filled vector.
std::optional<Vec2> pair(const Json& v) {
    if (!v.IsArray() || v.Size() != 2) {
        return std::nullopt;
    }
    auto x = number(v[0]);
    auto y = number(v[1]);
    if (!x || !y) {
        return std::nullopt;
    }
    return Vec2{*x, *y};
}

// Accepts one number for both axes or a pair: 2 becomes (2, 2), while [2, 0.5] keeps its two
// values. Negative factors pass.
std::optional<Vec2> scaleOf(const Json& v) {
    if (auto s = number(v)) {
        return Vec2{*s, *s};
    }
    return pair(v);
}

// Out-of-range values are refused, not clamped: 300 gives no value. The rest pose relies on this
// range when it narrows opacity to a byte.
std::optional<float> opacityOf(const Json& v) {
    auto o = number(v);
    if (!o || *o < 0.0f || *o > 255.0f) {
        return std::nullopt;
    }
    return o;
}

// Reads one file; every complaint names the file and the place in it.
class Parser {
public:
    explicit Parser(const std::string& sourceName) : source(sourceName) {}

    // The index in the label counts places in the file, not in the result, so it still points to
    // the right entry after an earlier one was dropped.
    std::vector<ArmatureData> armatures(const Json& list) {
        std::vector<ArmatureData> result;
        for (rapidjson::SizeType i = 0; i < list.Size(); ++i) {
            ArmatureData data;
            if (armature(list[i], "armatures[" + std::to_string(i) + "]", data)) {
                result.push_back(std::move(data));
            }
        }
        return result;
    }

private:
    void complain(const std::string& where, const std::string& what) const {
        log("Armature file %s: %s: %s", source.c_str(), where.c_str(), what.c_str());
    }

    // Returns false just for a non-object or a missing or empty name. A bad field or child is
    // logged and left out, and the armature survives without it.
    bool armature(const Json& v, const std::string& where, ArmatureData& data) {
        if (!v.IsObject()) {
            complain(where, "an armature must be an object; skipped");
            return false;
        }
        auto name = v.FindMember("name");
        if (name == v.MemberEnd() || !name->value.IsString() ||
            name->value.GetStringLength() == 0) {
            complain(where, "an armature needs a \"name\"; skipped");
            return false;
        }
        data.name = stringOf(name->value);
        // From here on messages use the armature's name instead of its index, as in
        // "hero/parts[2]".
        const std::string here = data.name;
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const std::string key = stringOf(it->name);
            if (key == "name") {
                continue;
            }
            if (key == "size") {
                auto size = pair(it->value);
                // Zero is allowed, negative is not; a refused size leaves the default in place.
                if (size && size->x >= 0.0f && size->y >= 0.0f) {
                    data.size = {size->x, size->y};
                } else {
                    complain(here, "\"size\" must be [width, height]; ignored");
                }
            } else if (key == "parts" && it->value.IsArray()) {
                for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
                    ArmaturePart part;
                    // The explicit this-> is needed because the local variable of the same name
                    // hides the method. The calls to movement, track and key follow the same
                    // pattern.
                    if (this->part(it->value[i], here + "/parts[" + std::to_string(i) + "]",
                                   part)) {
                        data.parts.push_back(std::move(part));
                    }
                }
            } else if (key == "animations" && it->value.IsArray()) {
                for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
                    ArmatureMovement movement;
                    if (this->movement(it->value[i],
                                       here + "/animations[" + std::to_string(i) + "]", data,
                                       movement)) {
                        data.movements.push_back(std::move(movement));
                    }
                }
            } else {
                // A known field of the wrong type also ends up here, because the branches above
                // test name and type together.
                complain(here, "unknown or malformed field \"" + key + "\"; ignored");
            }
        }
        return true;
    }

    // Name and frame are required; the other fields are optional and start from the defaults in
    // ArmaturePart. Whether the frame exists is not checked here but when an Armature is built.
    bool part(const Json& v, const std::string& where, ArmaturePart& part) const {
        if (!v.IsObject()) {
            complain(where, "a part must be an object; skipped");
            return false;
        }
        auto name = v.FindMember("name");
        auto frame = v.FindMember("frame");
        if (name == v.MemberEnd() || !name->value.IsString() || frame == v.MemberEnd() ||
            !frame->value.IsString()) {
            complain(where, "a part needs a \"name\" and a \"frame\"; skipped");
            return false;
        }
        part.name = stringOf(name->value);
        part.frame = stringOf(frame->value);
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const std::string key = stringOf(it->name);
            bool ok = true;
            if (key == "name" || key == "frame") {
                continue;
            } else if (key == "position") {
                auto p = pair(it->value);
                ok = p.has_value();
                // A failed read falls back to the value already there, so a malformed field acts
                // like an absent one apart from the log line. The branches below do the same:
                // "scale": "big" leaves (1, 1).
                part.position = p.value_or(part.position);
            } else if (key == "anchor") {
                auto p = pair(it->value);
                ok = p.has_value();
                part.anchor = p.value_or(part.anchor);
            } else if (key == "scale") {
                auto s = scaleOf(it->value);
                ok = s.has_value();
                part.scale = s.value_or(part.scale);
            } else if (key == "rotation") {
                auto r = number(it->value);
                ok = r.has_value();
                part.rotation = r.value_or(part.rotation);
            } else if (key == "opacity") {
                auto o = opacityOf(it->value);
                ok = o.has_value();
                part.opacity = o.value_or(part.opacity);
            } else if (key == "z") {
                // IsInt refuses fractions such as 1.5, and GetInt may be called only after it
                // succeeds.
                ok = it->value.IsInt();
                part.z = ok ? it->value.GetInt() : part.z;
            } else {
                complain(where, "unknown field \"" + key + "\"; ignored");
                continue;
            }
            if (!ok) {
                complain(where, "field \"" + key + "\" has the wrong type; ignored");
            }
        }
        return true;
    }

    // Needs a name and a duration above zero. The duration is a hard condition because playback
    // wraps its clock with a remainder by it.
    bool movement(const Json& v, const std::string& where, const ArmatureData& data,
                  ArmatureMovement& movement) const {
        if (!v.IsObject()) {
            complain(where, "an animation must be an object; skipped");
            return false;
        }
        auto name = v.FindMember("name");
        auto duration = v.FindMember("duration");
        if (name == v.MemberEnd() || !name->value.IsString()) {
            complain(where, "an animation needs a \"name\"; skipped");
            return false;
        }
        movement.name = stringOf(name->value);
        // An absent duration and an unusable one both become an empty optional, so one test covers
        // them.
        std::optional<float> seconds =
            duration == v.MemberEnd() ? std::nullopt : number(duration->value);
        if (!seconds || *seconds <= 0.0f) {
            complain(where, "an animation needs a positive \"duration\"; skipped");
            return false;
        }
        movement.duration = *seconds;
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const std::string key = stringOf(it->name);
            if (key == "name" || key == "duration") {
                continue;
            } else if (key == "loop" && it->value.IsBool()) {
                // When the field is absent the movement loops, as that is the default in
                // ArmatureMovement.
                movement.loop = it->value.GetBool();
            } else if (key == "tracks" && it->value.IsArray()) {
                for (rapidjson::SizeType i = 0; i < it->value.Size(); ++i) {
                    ArmatureTrack track;
                    if (this->track(it->value[i], where + "/tracks[" + std::to_string(i) + "]",
                                    data, track)) {
                        movement.tracks.push_back(std::move(track));
                    }
                }
            } else {
                complain(where, "unknown or malformed field \"" + key + "\"; ignored");
            }
        }
        return true;
    }

    bool track(const Json& v, const std::string& where, const ArmatureData& data,
               ArmatureTrack& track) const {
        if (!v.IsObject()) {
            complain(where, "a track must be an object; skipped");
            return false;
        }
        auto part = v.FindMember("part");
        auto keys = v.FindMember("keys");
        if (part == v.MemberEnd() || !part->value.IsString() || keys == v.MemberEnd() ||
            !keys->value.IsArray()) {
            complain(where, "a track needs a \"part\" and \"keys\"; skipped");
            return false;
        }
        track.part = stringOf(part->value);
        const bool known = std::any_of(data.parts.begin(), data.parts.end(),
                                       [&](const ArmaturePart& p) { return p.name == track.part; });
        if (!known) {
            complain(where, "no part named \"" + track.part + "\"; skipped");
            return false;
        }
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const std::string key = stringOf(it->name);
            if (key != "part" && key != "keys") {
                complain(where, "unknown field \"" + key + "\"; ignored");
            }
        }
        // A key that fails is logged and adds nothing; the track is kept even if no key is left,
        // and its empty channels are then skipped during playback.
        for (rapidjson::SizeType i = 0; i < keys->value.Size(); ++i) {
            this->key(keys->value[i], where + "/keys[" + std::to_string(i) + "]", track);
        }
        // Keys out of time order would make the pose jump back and forth; keep them in order.
        auto byTime = [](const auto& a, const auto& b) { return a.first < b.first; };
        // KeyChannel::at takes the first key as the earliest and stops at the first later one, so
        // it needs this order. The stable sort keeps keys of equal time in file order, which
        // allows a jump: with A at 0, B at 1 and C at 1, the value moves towards B and is C from
        // time 1 on.
        std::stable_sort(track.position.keys.begin(), track.position.keys.end(), byTime);
        std::stable_sort(track.rotation.keys.begin(), track.rotation.keys.end(), byTime);
        std::stable_sort(track.scale.keys.begin(), track.scale.keys.end(), byTime);
        std::stable_sort(track.opacity.keys.begin(), track.opacity.keys.end(), byTime);
        return true;
    }

    // Spreads one key object over the channels it names, each with its own copy of the time.
    // Fields fail one by one: time 0.5 with position [10, 0] and opacity 300 adds a position key
    // and logs the opacity.
    void key(const Json& v, const std::string& where, ArmatureTrack& track) const {
        if (!v.IsObject()) {
            complain(where, "a key must be an object; skipped");
            return;
        }
        auto timeMember = v.FindMember("time");
        std::optional<float> time =
            timeMember == v.MemberEnd() ? std::nullopt : number(timeMember->value);
        if (!time || *time < 0.0f) {
            complain(where, "a key needs a \"time\" of 0 or more seconds; skipped");
            return;
        }
        for (auto it = v.MemberBegin(); it != v.MemberEnd(); ++it) {
            const std::string name = stringOf(it->name);
            bool ok = true;
            if (name == "time") {
                continue;
            } else if (name == "position") {
                auto p = pair(it->value);
                ok = p.has_value();
                // There is no default to fall back on here, so a failed read must add no key;
                // reading the empty optional would be undefined.
                if (ok) {
                    track.position.keys.emplace_back(*time, *p);
                }
            } else if (name == "rotation") {
                auto r = number(it->value);
                ok = r.has_value();
                if (ok) {
                    track.rotation.keys.emplace_back(*time, *r);
                }
            } else if (name == "scale") {
                auto s = scaleOf(it->value);
                ok = s.has_value();
                if (ok) {
                    track.scale.keys.emplace_back(*time, *s);
                }
            } else if (name == "opacity") {
                auto o = opacityOf(it->value);
                ok = o.has_value();
                if (ok) {
                    track.opacity.keys.emplace_back(*time, *o);
                }
            } else {
                complain(where, "unknown field \"" + name + "\"; ignored");
                continue;
            }
            if (!ok) {
                complain(where, "field \"" + name + "\" has the wrong type; ignored");
            }
        }
    }

    // A reference, not a copy: the string given to the constructor must outlive the parser.
    const std::string& source;
};

} // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
    static ArmatureDataManager instance;
    return instance;
}

// A source already listed returns true without being read again. A failed load is not listed, so a
// later call tries it again.
bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    if (isFileLoaded(file)) {
        return true;
    }
    std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(file);
    if (!text) {
        log("Armature file %s cannot be read; no armatures from it", file.c_str());
        return false;
    }
    return addArmatureFromText(*text, file);
}

// Does not ask whether the source is already loaded: a second call with the same sourceName parses
// again and replaces armatures of equal name.
bool ArmatureDataManager::addArmatureFromText(std::string_view text,
                                              const std::string& sourceName) {
    rapidjson::Document document;
    // The iterative mode keeps its state off the call stack, so deeply nested input cannot exhaust
    // it. The length is passed because a string_view need not end in a zero.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        log("Armature file %s: not valid JSON at offset %zu: %s; no armatures from it",
            sourceName.c_str(), document.GetErrorOffset(),
            rapidjson::GetParseError_En(document.GetParseError()));
        return false;
    }
    // Read through a const view: its iterators compare without ambiguity in C++20.
    const Json& file = document;
    // Gives null both for an absent member and for a root that is not an object, so the header
    // test below covers a file whose root is an array.
    auto member = [&](const char* key) -> const Json* {
        if (!file.IsObject()) {
            return nullptr;
        }
        auto it = file.FindMember(key);
        return it == file.MemberEnd() ? nullptr : &it->value;
    };
    const Json* kind = member("kind");
    const Json* version = member("version");
    const Json* list = member("armatures");
    // Runs before atlases or armatures are touched, so a refused file changes nothing. Past this
    // point the root is known to be an object, which the member loop below requires.
    if (!kind || !kind->IsString() || stringOf(*kind) != "armature" || !version ||
        !version->IsInt() || version->GetInt() != kFormatVersion || !list || !list->IsArray()) {
        log("Armature file %s: needs \"kind\": \"armature\", \"version\": %d and an "
            "\"armatures\" array; no armatures from it",
            sourceName.c_str(), kFormatVersion);
        return false;
    }
    for (auto it = file.MemberBegin(); it != file.MemberEnd(); ++it) {
        const std::string key = stringOf(it->name);
        if (key != "kind" && key != "version" && key != "armatures" && key != "atlases") {
            log("Armature file %s: unknown top-level field \"%s\"; ignored", sourceName.c_str(),
                key.c_str());
        }
    }
    if (const Json* atlases = member("atlases")) {
        if (!atlases->IsArray()) {
            log("Armature file %s: \"atlases\" must be an array of file names; ignored",
                sourceName.c_str());
        } else {
            for (rapidjson::SizeType i = 0; i < atlases->Size(); ++i) {
                if ((*atlases)[i].IsString()) {
                    SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                        stringOf((*atlases)[i]));
                } else {
                    log("Armature file %s: atlases[%u] must be a file name; ignored",
                        sourceName.c_str(), i);
                }
            }
        }
    }
    Parser parser(sourceName);
    // Creates the entry even when the armature list is empty, so such a file still counts as
    // loaded.
    std::vector<std::string>& names = files[sourceName];
    for (ArmatureData& data : parser.armatures(*list)) {
        names.push_back(data.name);
        // Copied first, because the move below empties data and the map key must not be read from
        // a moved-from string.
        std::string name = data.name;
        // Replaces the map entry, not the old description: an Armature built earlier shares
        // ownership of that one and goes on using it.
        armatures[name] = Entry{std::make_shared<const ArmatureData>(std::move(data)), sourceName};
    }
    return true;
}

// Does nothing for an unknown source. Atlases the file added to the sprite-frame cache are not
// taken out here.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = files.find(file);
    if (it == files.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        // A later file may have replaced the armature; that one stays.
        auto entry = armatures.find(name);
        // If files A and B both bring "hero" and B came last, removing A leaves the entry alone,
        // as its source is B. The end test also covers a name listed twice, whose first pass has
        // already erased the entry.
        if (entry != armatures.end() && entry->second.sourceFile == file) {
            armatures.erase(entry);
        }
    }
    // Must come after the loop, which reads the names through this iterator. Once it is gone, the
    // file can be loaded again.
    files.erase(it);
}

// Hands out shared ownership, so the description outlives removal or a purge for as long as a
// caller holds it.
std::shared_ptr<const ArmatureData>
ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures.find(name);
    return it == armatures.end() ? nullptr : it->second.data;
}

// Returns a copy of the list as it was loaded; names whose armature a later file replaced are
// still in it.
std::vector<std::string> ArmatureDataManager::getArmatureNames(const std::string& file) const {
    auto it = files.find(file);
    return it == files.end() ? std::vector<std::string>{} : it->second;
}

// Both maps must be cleared together: a source left in files would make addArmatureFileInfo return
// early without bringing its armatures back.
void ArmatureDataManager::purge() {
    armatures.clear();
    files.clear();
}

} // namespace engine::ui
