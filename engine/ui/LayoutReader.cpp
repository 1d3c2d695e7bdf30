/*
 * Turns the JSON text of a layout file into a tree of widgets. `widgetFromFile` fetches the text
 * and keeps it by file name, `widgetFromText` parses it and checks the top-level fields, and
 * Builder walks the objects, filling a WidgetEntry through the `fields` table, handing it to
 * `makeWidget` and then attaching the children. A fault at the top level that matters gives null
 * for the whole file, while a fault lower down costs just that field, or that widget with its
 * children. Such faults are logged with the file's name.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutEntry.h"
#include "engine/ui/PageView.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <functional>
#include <optional>

namespace engine::ui {

namespace {

using namespace layoutfile;
using Json = rapidjson::Value;

// Matched exactly by `widgetFromText`: a file with a lower or higher number is refused, not
// converted.
constexpr int kFormatVersion = 1;
// Sizes and positions beyond this are surely typing mistakes; they are refused.
constexpr float kMaxCoordinate = 100000.0f;
// The field table repeats this limit as text in its "an integer 1..4096" entries, so both must
// change together.
constexpr int kMaxCell = 4096;

// ---- Reading JSON values; each returns false when the value has the wrong shape ----

bool readFloat(const Json& v, float& out) {
    if (!v.IsNumber()) {
        return false;
    }
    // Checked as a double before narrowing, so the limit is applied to the value as written. The
    // limit itself is allowed, and `out` is left alone on failure.
    const double d = v.GetDouble();
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool readVec2(const Json& v, Vec2& out) {
    // The length is tested before the elements are read, as indexing past the end of a RapidJSON
    // array is not allowed. When the second number is bad, `out.x` has already been written, so
    // callers must drop `out` on failure.
    return v.IsArray() && v.Size() == 2 && readFloat(v[0], out.x) && readFloat(v[1], out.y);
}

bool readByte(const Json& v, std::uint8_t& out) {
    // `IsInt` is false for a number written with a fraction, so 12.0 is refused just as 256 and -1
    // are.
    if (!v.IsInt() || v.GetInt() < 0 || v.GetInt() > 255) {
        return false;
    }
    out = static_cast<std::uint8_t>(v.GetInt());
    return true;
}

bool readColor3(const Json& v, Color3B& out) {
    return v.IsArray() && v.Size() == 3 && readByte(v[0], out.r) && readByte(v[1], out.g) &&
           readByte(v[2], out.b);
}

bool readColor4(const Json& v, Color4B& out) {
    if (!v.IsArray() || (v.Size() != 3 && v.Size() != 4)) {
        return false;
    }
    // Three numbers mean an opaque colour; a fourth, when there is one, replaces this alpha. So
    // [10, 20, 30] reads as 10, 20, 30, 255.
    out.a = 255;
    return readByte(v[0], out.r) && readByte(v[1], out.g) && readByte(v[2], out.b) &&
           (v.Size() == 3 || readByte(v[3], out.a));
}

bool readPicture(const Json& v, PictureRef& out) {
    // Exactly one member is required, so an object naming both a file and a frame is refused
    // instead of one of them being chosen.
    if (!v.IsObject() || v.MemberCount() != 1) {
        return false;
    }
    const auto& member = *v.MemberBegin();
    if (!member.value.IsString()) {
        return false;
    }
    const std::string key = member.name.GetString();
    if (key == "file") {
        out.type = TextureResType::Local;
    } else if (key == "frame") {
        out.type = TextureResType::Plist;
    } else {
        return false;
    }
    out.name.assign(member.value.GetString(), member.value.GetStringLength());
    // An empty name counts as a wrong value, so the field stays unset and no load is tried with
    // it.
    return !out.name.empty();
}

bool readString(const Json& v, std::string& out) {
    if (!v.IsString()) {
        return false;
    }
    // Copying by length keeps the whole string even when it holds a zero character, and leaves the
    // result independent of the parsed document.
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

bool readIntIn(const Json& v, int low, int high, int& out) {
    // `IsInt` must come first: `GetInt` may only be called on a value that fits an int, so larger
    // numbers are refused before the range is looked at.
    if (!v.IsInt() || v.GetInt() < low || v.GetInt() > high) {
        return false;
    }
    out = v.GetInt();
    return true;
}

// Joins a reader to one member of WidgetEntry. The result has the same signature whatever the
// member's type, which lets one table hold them all.
template <typename T, typename Reader>
std::function<bool(const Json&, WidgetEntry&)> into(std::optional<T> WidgetEntry::*field,
                                                    Reader reader) {
    return [field, reader](const Json& v, WidgetEntry& entry) {
        // The reader fills a local value that is stored only on success, so a half-read pair or
        // colour never reaches the entry. A field that fails keeps whatever an earlier member of
        // the same name gave it.
        T value{};
        if (!reader(v, value)) {
            return false;
        }
        entry.*field = value;
        return true;
    };
}

auto boolean() {
    return [](const Json& v, bool& out) {
        if (!v.IsBool()) {
            return false;
        }
        out = v.GetBool();
        return true;
    };
}

auto picture() {
    return readPicture;
}

auto intIn(int low, int high) {
    // The bounds are captured by value because the reader lives on in the table after this call
    // has returned.
    return [low, high](const Json& v, int& out) { return readIntIn(v, low, high, out); };
}

// One row for a field a widget object may have. `kinds` is a mask of the widget kinds that accept
// it, `read` checks and stores the value, and `expected` ends the log sentence "field ... must be
// ...", so it should be worded to fit and kept in step with what `read` accepts.
struct Field {
    const char* name;
    unsigned kinds;
    std::function<bool(const Json&, WidgetEntry&)> read;
    const char* expected;
};

const std::vector<Field>& fields() {
    // Built on the first call and then unchanged, so the pointers `findField` returns into it stay
    // good. "size" leaves out the text kinds, as a Label takes its size from its text. "firstChar"
    // is measured in bytes, so a character that needs several bytes in UTF-8 is refused.
    static const std::vector<Field> table = {
        {"tag", kAnyKind, into(&WidgetEntry::tag, intIn(INT32_MIN, INT32_MAX)), "an integer"},
        {"z", kAnyKind, into(&WidgetEntry::z, intIn(INT32_MIN, INT32_MAX)), "an integer"},
        {"position", kAnyKind, into(&WidgetEntry::position, readVec2), "[x, y]"},
        {"anchor", kAnyKind, into(&WidgetEntry::anchor, readVec2), "[x, y]"},
        {"size", kAnyKind & ~kTextKinds,
         into(&WidgetEntry::size,
              [](const Json& v, Size& out) {
                  Vec2 p;
                  // Zero is accepted for either side; only a negative one is refused.
                  if (!readVec2(v, p) || p.x < 0.0f || p.y < 0.0f) {
                      return false;
                  }
                  out = {p.x, p.y};
                  return true;
              }),
         "[width, height], not negative"},
        {"visible", kAnyKind, into(&WidgetEntry::visible, boolean()), "true or false"},
        {"touchEnabled", kAnyKind, into(&WidgetEntry::touchEnabled, boolean()), "true or false"},
        {"enabled", kAnyKind, into(&WidgetEntry::enabled, boolean()), "true or false"},
        {"scale", kAnyKind,
         into(&WidgetEntry::scale,
              [](const Json& v, Vec2& out) {
                  float s = 0.0f;
                  // A single number serves both axes, so 2 gives {2, 2}. A number beyond the
                  // coordinate limit falls through to `readVec2`, which refuses it because it is
                  // not an array.
                  if (readFloat(v, s)) {
                      out = {s, s};
                      return true;
                  }
                  return readVec2(v, out);
              }),
         "a number or [sx, sy]"},
        {"rotation", kAnyKind, into(&WidgetEntry::rotation, readFloat), "a number"},
        {"color", kAnyKind, into(&WidgetEntry::color, readColor3), "[r, g, b] of 0..255"},
        {"opacity", kAnyKind, into(&WidgetEntry::opacity, intIn(0, 255)), "an integer 0..255"},
        {"backgroundColor", kPanel, into(&WidgetEntry::backgroundColor, readColor4),
         "[r, g, b] or [r, g, b, a] of 0..255"},
        {"backgroundImage", kPanel, into(&WidgetEntry::backgroundImage, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"borderColor", kPanel, into(&WidgetEntry::borderColor, readColor4),
         "[r, g, b] or [r, g, b, a] of 0..255"},
        {"borderWidth", kPanel,
         into(&WidgetEntry::borderWidth,
              [](const Json& v, float& out) { return readFloat(v, out) && out >= 0.0f; }),
         "a number, not negative"},
        {"clipping", kPanel, into(&WidgetEntry::clipping, boolean()), "true or false"},
        {"normal", kButton, into(&WidgetEntry::normal, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"pressed", kButton, into(&WidgetEntry::pressed, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"disabled", kButton, into(&WidgetEntry::disabled, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"title", kButton, into(&WidgetEntry::title, readString), "a string"},
        {"titleFontSize", kButton,
         into(&WidgetEntry::titleFontSize,
              [](const Json& v, float& out) {
                  // The range is tested after the read and refuses the value rather than clamping
                  // it: 0.5 and 300 both leave the button's own font size.
                  return readFloat(v, out) && out >= 1.0f && out <= 256.0f;
              }),
         "a number 1..256"},
        {"titleColor", kButton, into(&WidgetEntry::titleColor, readColor3), "[r, g, b] of 0..255"},
        {"text", kTextKinds, into(&WidgetEntry::text, readString), "a string"},
        {"fontSize", kLabel,
         into(&WidgetEntry::fontSize,
              [](const Json& v, float& out) {
                  return readFloat(v, out) && out >= 1.0f && out <= 256.0f;
              }),
         "a number 1..256"},
        {"bold", kLabel, into(&WidgetEntry::bold, boolean()), "true or false"},
        {"shadow", kLabel, into(&WidgetEntry::shadow, boolean()), "true or false"},
        {"charMap", kAtlasLabel, into(&WidgetEntry::charMap, readString), "a string"},
        {"cellWidth", kAtlasLabel, into(&WidgetEntry::cellWidth, intIn(1, kMaxCell)),
         "an integer 1..4096"},
        {"cellHeight", kAtlasLabel, into(&WidgetEntry::cellHeight, intIn(1, kMaxCell)),
         "an integer 1..4096"},
        {"firstChar", kAtlasLabel,
         into(
             &WidgetEntry::firstChar,
             [](const Json& v, std::string& out) { return readString(v, out) && out.size() == 1; }),
         "a one-character string"},
        {"image", kImageView, into(&WidgetEntry::image, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"bar", kSlider | kLoadingBar, into(&WidgetEntry::bar, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"progress", kSlider, into(&WidgetEntry::progress, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"ball", kSlider, into(&WidgetEntry::ball, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"percent", kSlider | kLoadingBar, into(&WidgetEntry::percent, intIn(0, 100)),
         "an integer 0..100"},
        {"box", kCheckBox, into(&WidgetEntry::box, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"check", kCheckBox, into(&WidgetEntry::check, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"selected", kCheckBox, into(&WidgetEntry::selected, boolean()), "true or false"},
        {"direction", kLoadingBar,
         into(&WidgetEntry::direction,
              [](const Json& v, LoadingBarDirection& out) {
                  if (!v.IsString()) {
                      return false;
                  }
                  const std::string s = v.GetString();
                  // The match is exact, so "Left" is refused.
                  if (s == "left") {
                      out = LoadingBarDirection::Left;
                  } else if (s == "right") {
                      out = LoadingBarDirection::Right;
                  } else {
                      return false;
                  }
                  return true;
              }),
         "\"left\" or \"right\""},
    };
    return table;
}

// `object` is a JSON object whose member `key` is the string `expected`.
bool isString(const Json& object, const char* key, std::string_view expected) {
    // `FindMember` may only be called on an object, and this is also used on "root", which can be
    // any JSON value.
    if (!object.IsObject()) {
        return false;
    }
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() &&
           std::string_view(it->value.GetString(), it->value.GetStringLength()) == expected;
}

const Field* findField(const std::string& name) {
    // Names are searched in turn and must match exactly, including case. Null means no kind has
    // such a field; whether it suits this widget's kind is left to the caller.
    for (const Field& field : fields()) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

// Builds one file's tree; knows the file's name for the log lines.
class Builder {
public:
    explicit Builder(const std::string& sourceName) : source(sourceName) {}

    // Builds the widget for `object` and, through `addChildren`, the tree below it. `where` is its
    // path for log lines, such as "root/children[2]". Null means the widget was skipped and its
    // children were not looked at.
    Widget* build(const Json& object, int depth, const std::string& where) {
        // The root is depth 0. The parser does not recurse but this method does, once a level, so
        // this limit is what bounds the stack here.
        if (depth > LayoutReader::kMaxDepth) {
            log("Layout %s: %s: nested deeper than %d levels; skipped", source.c_str(),
                where.c_str(), LayoutReader::kMaxDepth);
            return nullptr;
        }
        if (!object.IsObject()) {
            log("Layout %s: %s: a widget must be a JSON object; skipped", source.c_str(),
                where.c_str());
            return nullptr;
        }
        WidgetEntry entry;
        // The kind is read ahead of the other fields, wherever "type" stands in the object,
        // because it decides which of them are accepted.
        if (!readKind(object, where, entry.kind)) {
            return nullptr;
        }
        const char* kindName = nameOf(entry.kind);
        std::string here = where;
        // The name is looked up before the loop so that complaints about fields written ahead of
        // it can still use it.
        if (auto it = object.FindMember("name"); it != object.MemberEnd()) {
            if (it->value.IsString()) {
                entry.name.assign(it->value.GetString(), it->value.GetStringLength());
                // From here on a named widget is called by its name, so a child of "menu" is
                // logged as "menu/children[0]". An empty name keeps the path.
                here = entry.name.empty() ? where : entry.name;
            } else {
                log("Layout %s: %s: field \"name\" must be a string; ignored", source.c_str(),
                    where.c_str());
            }
        }
        const Json* children = nullptr;
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
            const std::string key(it->name.GetString(), it->name.GetStringLength());
            if (key == "type" || key == "name") {
                continue;
            }
            if (key == "children") {
                if (it->value.IsArray()) {
                    // Only remembered here: the parent does not exist until its fields have been
                    // read. If the key appears twice, the last array is used.
                    children = &it->value;
                } else {
                    log("Layout %s: %s: field \"children\" must be an array; ignored",
                        source.c_str(), here.c_str());
                }
                continue;
            }
            const Field* field = findField(key);
            // A known field of another kind is treated like an unknown one: "bold" belongs to
            // `kLabel`, 4, and a Button is 2, so 4 & 2 is 0 and it is ignored.
            if (!field || !(field->kinds & entry.kind)) {
                log("Layout %s: %s: unknown field \"%s\" for a %s; ignored", source.c_str(),
                    here.c_str(), key.c_str(), kindName);
                continue;
            }
            // A bad value is logged and the loop goes on, so one mistake does not cost the widget
            // its other fields.
            if (!field->read(it->value, entry)) {
                log("Layout %s: %s: field \"%s\" must be %s; ignored", source.c_str(), here.c_str(),
                    key.c_str(), field->expected);
            }
        }
        Widget* widget = makeWidget(entry, source);
        // The parent has all its own fields, its size among them, before the first child is
        // attached.
        if (widget && children) {
            addChildren(*widget, entry.kind, *children, depth, here);
        }
        return widget;
    }

private:
    static const char* nameOf(Kind kind) {
        for (const KindName& info : kKindNames) {
            if (info.kind == kind) {
                return info.name;
            }
        }
        return "widget";
    }

    bool readKind(const Json& object, const std::string& where, Kind& kind) const {
        auto it = object.FindMember("type");
        if (it == object.MemberEnd() || !it->value.IsString()) {
            log("Layout %s: %s: a widget needs a \"type\" string; skipped", source.c_str(),
                where.c_str());
            return false;
        }
        const std::string type(it->value.GetString(), it->value.GetStringLength());
        // The names are compared exactly, and `kind` is written only on a match.
        for (const KindName& info : kKindNames) {
            if (type == info.name) {
                kind = info.kind;
                return true;
            }
        }
        log("Layout %s: %s: unknown widget type \"%s\"; skipped with its children", source.c_str(),
            where.c_str(), type.c_str());
        return false;
    }

    void addChildren(Widget& parent, Kind kind, const Json& children, int depth,
                     const std::string& here) {
        // The cast relies on `makeWidget` creating a PageView for this kind, which its table does.
        auto* pageView = kind == kPageView ? static_cast<PageView*>(&parent) : nullptr;
        for (rapidjson::SizeType i = 0; i < children.Size(); ++i) {
            const std::string where = here + "/children[" + std::to_string(i) + "]";
            // Depth-first: the child comes back with its own subtree already attached. A null
            // child is passed over and the next ones are still built, so the widgets may be fewer
            // than the array's elements.
            Widget* child = build(children[i], depth + 1, where);
            if (!child) {
                continue;
            }
            if (pageView) {
                auto* page = dynamic_cast<Layout*>(child);
                // A PageView is itself a Layout and passes the first cast, so the second one is
                // needed to keep page views from being used as pages.
                if (!page || dynamic_cast<PageView*>(child)) {
                    log("Layout %s: %s: the pages of a PageView must be Panels; skipped",
                        source.c_str(), where.c_str());
                    continue;
                }
                // Pages go through `addPage` instead of `addChild`, in the order of the array.
                pageView->addPage(page);
            } else {
                parent.addChild(child);
            }
        }
    }

    // A reference, not a copy: the name must outlive the Builder, which `widgetFromText` ensures
    // by using it only within its own call.
    const std::string& source;
};

} // namespace

LayoutReader& LayoutReader::getInstance() {
    static LayoutReader instance;
    return instance;
}

Widget* LayoutReader::widgetFromFile(const std::string& file) {
    // The text is kept, not the widgets, so asking again for the same file skips the read but
    // parses anew and gives a separate tree.
    auto it = fileTexts.find(file);
    if (it == fileTexts.end()) {
        std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(file);
        // Returning before anything is stored means a failed read is tried again on the next call.
        // Text that reads but does not parse is kept all the same.
        if (!text) {
            log("Layout %s: the file cannot be read; no widgets", file.c_str());
            return nullptr;
        }
        it = fileTexts.emplace(file, std::move(*text)).first;
    }
    return widgetFromText(it->second, file);
}

Widget* LayoutReader::widgetFromText(std::string_view text, const std::string& sourceName) {
    // Owns the parsed values and is gone when this method returns, so the names and texts that
    // reach the widgets are copied into strings first.
    rapidjson::Document document;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        log("Layout %s: not valid JSON at offset %zu: %s; no widgets", sourceName.c_str(),
            document.GetErrorOffset(), rapidjson::GetParseError_En(document.GetParseError()));
        return nullptr;
    }
    // Read through a const view: its iterators compare without ambiguity in C++20.
    const Json& file = document;
    if (!file.IsObject()) {
        log("Layout %s: the file must hold a JSON object; no widgets", sourceName.c_str());
        return nullptr;
    }
    if (!isString(file, "kind", "layout")) {
        log("Layout %s: \"kind\" must be \"layout\"; no widgets", sourceName.c_str());
        return nullptr;
    }
    auto version = file.FindMember("version");
    // `IsInt` guards `GetInt`, so a version written as "1" or 1.0 is refused with the same message
    // as a wrong number.
    if (version == file.MemberEnd() || !version->value.IsInt() ||
        version->value.GetInt() != kFormatVersion) {
        log("Layout %s: \"version\" must be %d; no widgets", sourceName.c_str(), kFormatVersion);
        return nullptr;
    }
    // Extra top-level fields are reported but do not stop the build. The key is a view, so it is
    // printed with its length.
    for (auto it = file.MemberBegin(); it != file.MemberEnd(); ++it) {
        const std::string_view key(it->name.GetString(), it->name.GetStringLength());
        if (key != "kind" && key != "version" && key != "root") {
            log("Layout %s: unknown top-level field \"%.*s\"; ignored", sourceName.c_str(),
                static_cast<int>(key.size()), key.data());
        }
    }
    auto root = file.FindMember("root");
    if (root == file.MemberEnd()) {
        log("Layout %s: no \"root\" widget; no widgets", sourceName.c_str());
        return nullptr;
    }
    // Checked ahead of the build so that another kind of root fails the whole file. It also turns
    // away a root that is not an object or has no type.
    if (!isString(root->value, "type", "Panel")) {
        log("Layout %s: the root must be a Panel; no widgets", sourceName.c_str());
        return nullptr;
    }
    Builder builder(sourceName);
    return builder.build(root->value, 0, "root");
}

} // namespace engine::ui
