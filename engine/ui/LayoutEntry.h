#pragma once

// The words of a layout file the reader and the widget maker share: the widget kinds, and what
// one widget object of a file says once its fields are checked.

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <optional>
#include <string>

namespace engine::ui::layoutfile {

// Widget kinds, as bits, so a field can name the kinds it belongs to.
enum Kind : unsigned {
    kPanel = 1u << 0,
    kButton = 1u << 1,
    kLabel = 1u << 2,
    kAtlasLabel = 1u << 3,
    kImageView = 1u << 4,
    kSlider = 1u << 5,
    kCheckBox = 1u << 6,
    kPageView = 1u << 7,
    kLoadingBar = 1u << 8,
    kAnyKind = 0x1ffu,
    kTextKinds = kLabel | kAtlasLabel,
};

// The "type" each kind is written as.
struct KindName {
    const char* name;
    Kind kind;
};

inline constexpr KindName kKindNames[] = {
    {"Panel", kPanel},           {"Button", kButton},       {"Label", kLabel},
    {"AtlasLabel", kAtlasLabel}, {"ImageView", kImageView}, {"Slider", kSlider},
    {"CheckBox", kCheckBox},     {"PageView", kPageView},   {"LoadingBar", kLoadingBar},
};

struct PictureRef {
    std::string name;
    TextureResType type = TextureResType::Local;
};

// Everything one widget object of a file said, checked (its children aside); applied to the
// widget afterwards in a fixed order, so the order of the fields in the file does not matter.
// A field the file left out, or gave wrongly, is empty and leaves the widget's own default.
struct WidgetEntry {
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
};

// The widget (autoreleased, without children) the entry describes: its name, its kind's own
// fields, then the fields every widget has. Fields that do not go together (an AtlasLabel
// without its character map, a check box's pictures of two sorts) are a log line naming
// `source`, the file.
Widget* makeWidget(const WidgetEntry& entry, const std::string& source);

} // namespace engine::ui::layoutfile
