/*
 * Builds a widget tree from a JSON layout text. widgetFromFile() fetches and caches the text, and
 * widgetFromText() parses it and checks the header. A Builder then turns each JSON object into a
 * Spec, makes the widget from that and recurses into the children. Errors in the header or the
 * root's type give no tree at all, a bad widget is left out with its children, and a bad field is
 * ignored; these cases write a log line. The parsed document has to stay alive until the build
 * returns, because a Spec points into it.
 */
#include "engine/ui/LayoutReader.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/AtlasLabel.h"
#include "engine/ui/Button.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/PageView.h"
#include "engine/ui/Slider.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <cmath>
#include <functional>
#include <optional>

namespace engine::ui {

namespace {

using Json = rapidjson::Value;

// Compared for equality, so a file with a higher or lower number is refused.
constexpr int kFormatVersion = 1;
// Sizes and positions beyond this are surely typing mistakes; they are refused.
constexpr float kMaxCoordinate = 100000.0f;
// The field table repeats this limit in its message texts, so change both together.
constexpr int kMaxCell = 4096;

// Widget kinds, as bits, so a field can name the kinds it belongs to.
enum Kind : unsigned {
    // A new kind needs its own bit here, a wider kAnyKind, a row in kKinds and a case in create();
    // a case in applyKind() is needed if it has fields of its own.
    kPanel = 1u << 0,
    kButton = 1u << 1,
    kLabel = 1u << 2,
    kAtlasLabel = 1u << 3,
    kImageView = 1u << 4,
    kSlider = 1u << 5,
    kCheckBox = 1u << 6,
    kPageView = 1u << 7,
    kLoadingBar = 1u << 8,
    // The nine bits above together: 0x1ff is 511, or 1 + 2 + 4 up to 256.
    kAnyKind = 0x1ffu,
    kTextKinds = kLabel | kAtlasLabel,
};

struct KindInfo {
    const char* name;
    Kind kind;
};

// The names are matched exactly, including case, against a widget's "type", and nameOf() uses the
// same rows for log lines.
constexpr KindInfo kKinds[] = {
    {"Panel", kPanel},           {"Button", kButton},       {"Label", kLabel},
    {"AtlasLabel", kAtlasLabel}, {"ImageView", kImageView}, {"Slider", kSlider},
    {"CheckBox", kCheckBox},     {"PageView", kPageView},   {"LoadingBar", kLoadingBar},
};

// A picture name and whether it names a file of its own or a frame.
struct PictureRef {
    std::string name;
    TextureResType type = TextureResType::Local;
};

// Everything a widget object said, checked; applied to the widget afterwards in a fixed order,
// so the order of the fields in the file does not matter.
struct Spec {
    // An empty optional means that the file did not give a usable value, so make() leaves the
    // widget's own default alone.
    Kind kind = kPanel;
    std::string name;
    std::optional<int> tag, z, opacity, percent, cellWidth, cellHeight;
    std::optional<Vec2> position, anchor, scale;
    std::optional<Size> size;
    std::optional<bool> visible, touchEnabled, enabled, bold, shadow, clipping, selected;
    std::optional<float> rotation, fontSize, titleFontSize, borderWidth;
    std::optional<Color3B> color, titleColor;
    std::optional<Color4B> backgroundColor, borderColor;
    std::optional<PictureRef> backgroundImage, normal, pressed, disabled, image, bar, progress,
        ball, box, check;
    std::optional<std::string> text, title, charMap, firstChar;
    std::optional<LoadingBarDirection> direction;
    // Points into the parsed document and does not own it. Null when the widget has no usable
    // "children" array.
    const Json* children = nullptr;
};

// ---- Reading JSON values; each returns false when the value has the wrong shape ----

bool readFloat(const Json& v, float& out) {
    if (!v.IsNumber()) {
        return false;
    }
    const double d = v.GetDouble();
    // The range is checked on the double, before narrowing to float. The limits themselves are
    // accepted: 100000 passes and 100000.5 does not.
    if (!std::isfinite(d) || std::fabs(d) > kMaxCoordinate) {
        return false;
    }
    out = static_cast<float>(d);
    return true;
}

bool readVec2(const Json& v, Vec2& out) {
    // May have written out.x when the second number turns out bad. Callers must ignore `out` after
    // false, as into() does by reading into a temporary.
    return v.IsArray() && v.Size() == 2 && readFloat(v[0], out.x) && readFloat(v[1], out.y);
}

bool readByte(const Json& v, std::uint8_t& out) {
    // RapidJSON treats 255.0 as a double and not as an int, so a channel has to be written without
    // a decimal point.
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
    // Three numbers mean an opaque colour; the fourth replaces this default when it is there.
    out.a = 255;
    return readByte(v[0], out.r) && readByte(v[1], out.g) && readByte(v[2], out.b) &&
           (v.Size() == 3 || readByte(v[3], out.a));
}

bool readPicture(const Json& v, PictureRef& out) {
    // Exactly one member is required, so an object with both "file" and "frame" is refused rather
    // than one of them being picked.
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
    // An empty name counts as the wrong shape, so the field is ignored and the widget gets no load
    // request for it.
    return !out.name.empty();
}

bool readString(const Json& v, std::string& out) {
    if (!v.IsString()) {
        return false;
    }
    // The length is passed along so that a string with an embedded zero character is not cut
    // short.
    out.assign(v.GetString(), v.GetStringLength());
    return true;
}

bool readIntIn(const Json& v, int low, int high, int& out) {
    if (!v.IsInt() || v.GetInt() < low || v.GetInt() > high) {
        return false;
    }
    out = v.GetInt();
    return true;
}

// Joins a reader for a value of type T to the Spec member that receives it. This gives the
// differently typed fields one common signature, which lets them share a table.
template <typename T, typename Reader>
std::function<bool(const Json&, Spec&)> into(std::optional<T> Spec::*field, Reader reader) {
    return [field, reader](const Json& v, Spec& spec) {
        T value{};
        if (!reader(v, value)) {
            return false;
        }
        // Reached only after a successful read, so a bad value leaves the member as it was. When a
        // key appears twice in an object, the last valid value wins.
        spec.*field = value;
        return true;
    };
}

auto boolean() {
    return [](const Json& v, bool& out) {
        // Strictly true or false; 0, 1 and quoted words are refused.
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
    // The bounds are captured by value, since the returned reader lives on in the static table
    // after this call ends.
    return [low, high](const Json& v, int& out) { return readIntIn(v, low, high, out); };
}

// One row of the format: the key, a mask of the kinds that accept it, its reader, and the words
// that complete the "must be ..." log line.
struct Field {
    const char* name;
    unsigned kinds;
    std::function<bool(const Json&, Spec&)> read;
    const char* expected;
};

// The table is built on the first call and kept, so pointers to its rows stay valid. A new field
// needs a Spec member, a row here and the code in make() or applyKind() that uses it. The limits
// in a reader and the text beside it are separate and must be kept in step.
const std::vector<Field>& fields() {
    static const std::vector<Field> table = {
        {"tag", kAnyKind, into(&Spec::tag, intIn(INT32_MIN, INT32_MAX)), "an integer"},
        {"z", kAnyKind, into(&Spec::z, intIn(INT32_MIN, INT32_MAX)), "an integer"},
        {"position", kAnyKind, into(&Spec::position, readVec2), "[x, y]"},
        {"anchor", kAnyKind, into(&Spec::anchor, readVec2), "[x, y]"},
        {"size", kAnyKind & ~kTextKinds,
         into(&Spec::size,
              [](const Json& v, Size& out) {
                  // Read as a pair first, so the coordinate limit applies here as well. Zero is
                  // allowed, while a negative side refuses the whole size.
                  Vec2 p;
                  if (!readVec2(v, p) || p.x < 0.0f || p.y < 0.0f) {
                      return false;
                  }
                  out = {p.x, p.y};
                  return true;
              }),
         "[width, height], not negative"},
        {"visible", kAnyKind, into(&Spec::visible, boolean()), "true or false"},
        {"touchEnabled", kAnyKind, into(&Spec::touchEnabled, boolean()), "true or false"},
        {"enabled", kAnyKind, into(&Spec::enabled, boolean()), "true or false"},
        {"scale", kAnyKind,
         into(&Spec::scale,
              [](const Json& v, Vec2& out) {
                  float s = 0.0f;
                  // A single number scales both axes, so 1.5 becomes {1.5, 1.5}. Other values must
                  // be a pair.
                  if (readFloat(v, s)) {
                      out = {s, s};
                      return true;
                  }
                  return readVec2(v, out);
              }),
         "a number or [sx, sy]"},
        {"rotation", kAnyKind, into(&Spec::rotation, readFloat), "a number"},
        {"color", kAnyKind, into(&Spec::color, readColor3), "[r, g, b] of 0..255"},
        {"opacity", kAnyKind, into(&Spec::opacity, intIn(0, 255)), "an integer 0..255"},
        {"backgroundColor", kPanel, into(&Spec::backgroundColor, readColor4),
         "[r, g, b] or [r, g, b, a] of 0..255"},
        {"backgroundImage", kPanel, into(&Spec::backgroundImage, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"borderColor", kPanel, into(&Spec::borderColor, readColor4),
         "[r, g, b] or [r, g, b, a] of 0..255"},
        {"borderWidth", kPanel,
         into(&Spec::borderWidth,
              [](const Json& v, float& out) { return readFloat(v, out) && out >= 0.0f; }),
         "a number, not negative"},
        {"clipping", kPanel, into(&Spec::clipping, boolean()), "true or false"},
        {"normal", kButton, into(&Spec::normal, picture()), "{\"file\": ...} or {\"frame\": ...}"},
        {"pressed", kButton, into(&Spec::pressed, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"disabled", kButton, into(&Spec::disabled, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"title", kButton, into(&Spec::title, readString), "a string"},
        {"titleFontSize", kButton,
         into(&Spec::titleFontSize,
              [](const Json& v, float& out) {
                  // readFloat() comes first because `out` holds the file's value only after it
                  // succeeds.
                  return readFloat(v, out) && out >= 1.0f && out <= 256.0f;
              }),
         "a number 1..256"},
        {"titleColor", kButton, into(&Spec::titleColor, readColor3), "[r, g, b] of 0..255"},
        {"text", kTextKinds, into(&Spec::text, readString), "a string"},
        {"fontSize", kLabel,
         into(&Spec::fontSize,
              [](const Json& v, float& out) {
                  return readFloat(v, out) && out >= 1.0f && out <= 256.0f;
              }),
         "a number 1..256"},
        {"bold", kLabel, into(&Spec::bold, boolean()), "true or false"},
        {"shadow", kLabel, into(&Spec::shadow, boolean()), "true or false"},
        {"charMap", kAtlasLabel, into(&Spec::charMap, readString), "a string"},
        {"cellWidth", kAtlasLabel, into(&Spec::cellWidth, intIn(1, kMaxCell)),
         "an integer 1..4096"},
        {"cellHeight", kAtlasLabel, into(&Spec::cellHeight, intIn(1, kMaxCell)),
         "an integer 1..4096"},
        {"firstChar", kAtlasLabel,
         into(
             &Spec::firstChar,
             [](const Json& v, std::string& out) { return readString(v, out) && out.size() == 1; }),
         "a one-character string"},
        {"image", kImageView, into(&Spec::image, picture()), "{\"file\": ...} or {\"frame\": ...}"},
        {"bar", kSlider | kLoadingBar, into(&Spec::bar, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"progress", kSlider, into(&Spec::progress, picture()),
         "{\"file\": ...} or {\"frame\": ...}"},
        {"ball", kSlider, into(&Spec::ball, picture()), "{\"file\": ...} or {\"frame\": ...}"},
        {"percent", kSlider | kLoadingBar, into(&Spec::percent, intIn(0, 100)),
         "an integer 0..100"},
        {"box", kCheckBox, into(&Spec::box, picture()), "{\"file\": ...} or {\"frame\": ...}"},
        {"check", kCheckBox, into(&Spec::check, picture()), "{\"file\": ...} or {\"frame\": ...}"},
        {"selected", kCheckBox, into(&Spec::selected, boolean()), "true or false"},
        {"direction", kLoadingBar,
         into(&Spec::direction,
              [](const Json& v, LoadingBarDirection& out) {
                  if (!v.IsString()) {
                      return false;
                  }
                  // Compared exactly, so "Left" is refused and the bar keeps its default
                  // direction.
                  const std::string s = v.GetString();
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
    // FindMember() requires an object. The root value arrives here unchecked, so a number or array
    // must be turned away first.
    if (!object.IsObject()) {
        return false;
    }
    auto it = object.FindMember(key);
    return it != object.MemberEnd() && it->value.IsString() &&
           std::string_view(it->value.GetString(), it->value.GetStringLength()) == expected;
}

// Returns null for an unknown key. The caller must still test the kind mask, since a key is found
// here whatever widget it was written in.
const Field* findField(const std::string& name) {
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
    // Keeps a reference, not a copy, so the name must outlive the builder.
    explicit Builder(const std::string& sourceName) : source(sourceName) {}

    // Makes the widget for one JSON object and, through addChildren(), its whole subtree. Null
    // means that this widget and its children are left out. `where` is its path in the file, used
    // in log lines until the widget's own name is known.
    Widget* build(const Json& object, int depth, const std::string& where) {
        // This bounds the recursion between build() and addChildren(). The root has depth 0, and a
        // widget at exactly kMaxDepth is still built.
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
        Spec spec;
        // The kind has to be known before the fields are read, because it decides which of them
        // are accepted.
        if (!readKind(object, where, spec.kind)) {
            return nullptr;
        }
        const char* kindName = nameOf(spec.kind);
        std::string here = where;
        // The name is read ahead of the loop, so that log lines about the other fields can use it
        // wherever it stands in the object.
        if (auto it = object.FindMember("name"); it != object.MemberEnd()) {
            if (it->value.IsString()) {
                spec.name.assign(it->value.GetString(), it->value.GetStringLength());
                // An empty name would make the log lines useless, so the path is kept in that
                // case.
                here = spec.name.empty() ? where : spec.name;
            } else {
                log("Layout %s: %s: field \"name\" must be a string; ignored", source.c_str(),
                    where.c_str());
            }
        }
        for (auto it = object.MemberBegin(); it != object.MemberEnd(); ++it) {
            const std::string key(it->name.GetString(), it->name.GetStringLength());
            if (key == "type" || key == "name") {
                continue;
            }
            if (key == "children") {
                if (it->value.IsArray()) {
                    // Only noted here. The children are built after the parent exists and has its
                    // properties.
                    spec.children = &it->value;
                } else {
                    log("Layout %s: %s: field \"children\" must be an array; ignored",
                        source.c_str(), here.c_str());
                }
                continue;
            }
            const Field* field = findField(key);
            // A key can be known and still not fit the kind. "percent" has the mask 0x120 for
            // Slider and LoadingBar; a Button's bit is 0x2, the AND is 0, and the field is
            // ignored.
            if (!field || !(field->kinds & spec.kind)) {
                log("Layout %s: %s: unknown field \"%s\" for a %s; ignored", source.c_str(),
                    here.c_str(), key.c_str(), kindName);
                continue;
            }
            // A failed read costs this one field; the loop goes on with the next.
            if (!field->read(it->value, spec)) {
                log("Layout %s: %s: field \"%s\" must be %s; ignored", source.c_str(), here.c_str(),
                    key.c_str(), field->expected);
            }
        }
        // The Spec is complete at this point, which is what makes the order of the keys
        // irrelevant.
        Widget* widget = make(spec);
        if (widget && spec.children) {
            addChildren(*widget, spec, depth, here);
        }
        return widget;
    }

private:
    static const char* nameOf(Kind kind) {
        for (const KindInfo& info : kKinds) {
            if (info.kind == kind) {
                return info.name;
            }
        }
        return "widget";
    }

    // Finds the kind by its exact name. On false, `kind` is untouched and the reason has been
    // logged, so build() can return without a message of its own.
    bool readKind(const Json& object, const std::string& where, Kind& kind) const {
        auto it = object.FindMember("type");
        if (it == object.MemberEnd() || !it->value.IsString()) {
            log("Layout %s: %s: a widget needs a \"type\" string; skipped", source.c_str(),
                where.c_str());
            return false;
        }
        const std::string type(it->value.GetString(), it->value.GetStringLength());
        for (const KindInfo& info : kKinds) {
            if (type == info.name) {
                kind = info.kind;
                return true;
            }
        }
        log("Layout %s: %s: unknown widget type \"%s\"; skipped with its children", source.c_str(),
            where.c_str(), type.c_str());
        return false;
    }

    // The concrete type made here must agree with the casts in applyKind(), which trust the kind
    // alone.
    static Widget* create(Kind kind) {
        switch (kind) {
        case kPanel:
            return Layout::create();
        case kButton:
            return Button::create();
        case kLabel:
            return Label::create();
        case kAtlasLabel:
            return AtlasLabel::create();
        case kImageView:
            return ImageView::create();
        case kSlider:
            return Slider::create();
        case kCheckBox:
            return CheckBox::create();
        case kPageView:
            return PageView::create();
        case kLoadingBar:
            return LoadingBar::create();
        default:
            return nullptr;
        }
    }

    // Creates the widget and applies the Spec in a fixed order: name, the kind's own fields, size,
    // then the properties common to the kinds. Values missing from the file are not touched, so a
    // Button stays touchable and a Panel keeps its lower-left anchor.
    Widget* make(const Spec& spec) const {
        Widget* widget = create(spec.kind);
        if (!widget) {
            return nullptr;
        }
        // The name goes first because picture loading in the widgets passes getName() along.
        widget->setName(spec.name);
        applyKind(*widget, spec);
        // Comes after the pictures, whose loading can resize the widget, so the size in the file
        // has the last word: a Button with a 64 by 64 picture and "size" [200, 50] ends up 200 by
        // 50.
        if (spec.size) {
            widget->setContentSize(*spec.size);
        }
        if (spec.tag) {
            widget->setTag(*spec.tag);
        }
        if (spec.z) {
            widget->setZOrder(*spec.z);
        }
        if (spec.anchor) {
            widget->setAnchorPoint(*spec.anchor);
        }
        if (spec.position) {
            widget->setPosition(*spec.position);
        }
        if (spec.scale) {
            widget->setScale(spec.scale->x, spec.scale->y);
        }
        if (spec.rotation) {
            widget->setRotation(*spec.rotation);
        }
        if (spec.color) {
            widget->setColor(*spec.color);
        }
        if (spec.opacity) {
            // The cast loses nothing, as the field's reader accepted only 0..255.
            widget->setOpacity(static_cast<std::uint8_t>(*spec.opacity));
        }
        if (spec.visible) {
            widget->setVisible(*spec.visible);
        }
        // Overrides what the widget's init() chose, for example to make a Button ignore touches.
        if (spec.touchEnabled) {
            widget->setTouchEnabled(*spec.touchEnabled);
        }
        if (spec.enabled) {
            widget->setEnabled(*spec.enabled);
        }
        return widget;
    }

    // Applies the fields that belong to one kind. The casts are unchecked and rely on make()
    // having created the widget from the same spec.kind.
    void applyKind(Widget& widget, const Spec& spec) const {
        switch (spec.kind) {
        case kPanel:
        case kPageView: {
            auto& panel = static_cast<Layout&>(widget);
            if (spec.backgroundColor) {
                panel.setBackgroundColor(*spec.backgroundColor);
            }
            if (spec.backgroundImage) {
                panel.setBackgroundImage(spec.backgroundImage->name, spec.backgroundImage->type);
            }
            // The colour switches the border on, and the width falls back to 2 when it is not
            // given. A width of 0 draws no border.
            if (spec.borderColor) {
                panel.setBorder(*spec.borderColor, spec.borderWidth.value_or(2.0f));
            }
            if (spec.clipping) {
                panel.setClippingEnabled(*spec.clipping);
            }
            break;
        }
        case kButton: {
            auto& button = static_cast<Button&>(widget);
            if (spec.normal) {
                button.loadTextureNormal(spec.normal->name, spec.normal->type);
            }
            if (spec.pressed) {
                button.loadTexturePressed(spec.pressed->name, spec.pressed->type);
            }
            if (spec.disabled) {
                button.loadTextureDisabled(spec.disabled->name, spec.disabled->type);
            }
            if (spec.titleFontSize) {
                button.setTitleFontSize(*spec.titleFontSize);
            }
            if (spec.titleColor) {
                button.setTitleColor(*spec.titleColor);
            }
            if (spec.title) {
                button.setTitleText(*spec.title);
            }
            break;
        }
        case kLabel: {
            auto& label = static_cast<Label&>(widget);
            if (spec.fontSize) {
                label.setFontSize(*spec.fontSize);
            }
            if (spec.bold) {
                label.setBold(*spec.bold);
            }
            if (spec.shadow) {
                label.setShadowEnabled(*spec.shadow);
            }
            // The text comes last, but the label measures itself again after a change of font,
            // weight or text, so its final size would be the same in another order.
            if (spec.text) {
                label.setText(*spec.text);
            }
            break;
        }
        case kAtlasLabel: {
            auto& label = static_cast<AtlasLabel&>(widget);
            // The four values describe the strip together, so none is used without the others. The
            // text may be missing and is then empty.
            if (spec.charMap && spec.cellWidth && spec.cellHeight && spec.firstChar) {
                label.setProperty(spec.text.value_or(""), *spec.charMap, *spec.cellWidth,
                                  *spec.cellHeight, *spec.firstChar);
            } else {
                log("Layout %s: %s: an AtlasLabel needs \"charMap\", \"cellWidth\", "
                    "\"cellHeight\" and \"firstChar\"; it shows nothing",
                    source.c_str(), spec.name.c_str());
            }
            break;
        }
        case kImageView:
            if (spec.image) {
                static_cast<ImageView&>(widget).loadTexture(spec.image->name, spec.image->type);
            }
            break;
        case kSlider: {
            auto& slider = static_cast<Slider&>(widget);
            if (spec.bar) {
                slider.loadBarTexture(spec.bar->name, spec.bar->type);
            }
            if (spec.progress) {
                slider.loadProgressBarTexture(spec.progress->name, spec.progress->type);
            }
            if (spec.ball) {
                slider.loadSlidBallTexture(spec.ball->name, spec.ball->type);
            }
            if (spec.percent) {
                slider.setPercent(*spec.percent);
            }
            break;
        }
        case kCheckBox: {
            auto& box = static_cast<CheckBox&>(widget);
            // loadTextures() sets both pictures at once, so a missing one is passed as an empty
            // name. Without either, the call is skipped.
            if (spec.box || spec.check) {
                const PictureRef none;
                const PictureRef& b = spec.box ? *spec.box : none;
                const PictureRef& c = spec.check ? *spec.check : none;
                // One type covers both names. With just a "check" frame, `none` would say Local,
                // so the type must come from the check picture.
                box.loadTextures(b.name, c.name, spec.box ? b.type : c.type);
                // The box decides when the two types differ: the pair is loaded again without the
                // check name, because that name belongs to the other type.
                if (spec.box && spec.check && b.type != c.type) {
                    log("Layout %s: %s: \"box\" and \"check\" must both be files or both "
                        "frames; the check mark is left out",
                        source.c_str(), spec.name.c_str());
                    box.loadTextures(b.name, "", b.type);
                }
            }
            if (spec.selected) {
                box.setSelected(*spec.selected);
            }
            break;
        }
        case kLoadingBar: {
            auto& bar = static_cast<LoadingBar&>(widget);
            if (spec.bar) {
                bar.loadTexture(spec.bar->name, spec.bar->type);
            }
            if (spec.percent) {
                bar.setPercent(*spec.percent);
            }
            if (spec.direction) {
                bar.setDirection(*spec.direction);
            }
            break;
        }
        default:
            break;
        }
    }

    // Builds the children in file order and attaches them to the parent. A child that fails is
    // passed over, and its siblings are still built.
    void addChildren(Widget& parent, const Spec& spec, int depth, const std::string& here) {
        auto* pageView = spec.kind == kPageView ? static_cast<PageView*>(&parent) : nullptr;
        for (rapidjson::SizeType i = 0; i < spec.children->Size(); ++i) {
            // The index is the position in the file, counting skipped children too. The second
            // child of a panel named "shop" is reported as shop/children[1].
            const std::string where = here + "/children[" + std::to_string(i) + "]";
            Widget* child = build((*spec.children)[i], depth + 1, where);
            if (!child) {
                continue;
            }
            if (pageView) {
                auto* page = dynamic_cast<Layout*>(child);
                // A PageView would pass the cast to Layout as well, so it needs a test of its own
                // to be kept out as a page.
                if (!page || dynamic_cast<PageView*>(child)) {
                    log("Layout %s: %s: the pages of a PageView must be Panels; skipped",
                        source.c_str(), where.c_str());
                    continue;
                }
                pageView->addPage(page);
            } else {
                parent.addChild(child);
            }
        }
    }

    const std::string& source;
};

} // namespace

// The one shared reader is created on first use, and its cache of file texts lives with it.
LayoutReader& LayoutReader::getInstance() {
    static LayoutReader instance;
    return instance;
}

Widget* LayoutReader::widgetFromFile(const std::string& file) {
    auto it = fileTexts.find(file);
    // The text is cached, not the widgets: a later call with the same name parses again and
    // returns a new tree without reading the file. A failed read is not stored, so the next call
    // tries again.
    if (it == fileTexts.end()) {
        std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(file);
        if (!text) {
            log("Layout %s: the file cannot be read; no widgets", file.c_str());
            return nullptr;
        }
        it = fileTexts.emplace(file, std::move(*text)).first;
    }
    return widgetFromText(it->second, file);
}

// Checks from the outside in: valid JSON, an object, its kind, its version, then the root. A
// failure returns null after a log line. `sourceName` serves the log lines only, so the text need
// not come from a file.
Widget* LayoutReader::widgetFromText(std::string_view text, const std::string& sourceName) {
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
    // The number must be present and written as an integer; 1.0 or "1" is refused like a wrong
    // version.
    if (version == file.MemberEnd() || !version->value.IsInt() ||
        version->value.GetInt() != kFormatVersion) {
        log("Layout %s: \"version\" must be %d; no widgets", sourceName.c_str(), kFormatVersion);
        return nullptr;
    }
    for (auto it = file.MemberBegin(); it != file.MemberEnd(); ++it) {
        const std::string_view key(it->name.GetString(), it->name.GetStringLength());
        // An extra top-level field is reported, which helps to find a misspelt key, but it does
        // not stop the build.
        if (key != "kind" && key != "version" && key != "root") {
            // A string_view is not bound to end in a zero character, so the length is given to the
            // format, which expects an int.
            log("Layout %s: unknown top-level field \"%.*s\"; ignored", sourceName.c_str(),
                static_cast<int>(key.size()), key.data());
        }
    }
    auto root = file.FindMember("root");
    if (root == file.MemberEnd()) {
        log("Layout %s: no \"root\" widget; no widgets", sourceName.c_str());
        return nullptr;
    }
    // This also rejects a root that is not an object or has no type, so the caller gets a Panel or
    // null.
    if (!isString(root->value, "type", "Panel")) {
        log("Layout %s: the root must be a Panel; no widgets", sourceName.c_str());
        return nullptr;
    }
    Builder builder(sourceName);
    // `document` is still in scope during this call, as the children pointers need. Names and
    // texts were copied into the Spec, so the finished widgets do not depend on it.
    return builder.build(root->value, 0, "root");
}

} // namespace engine::ui
