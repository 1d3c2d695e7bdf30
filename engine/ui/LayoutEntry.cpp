/*
 * Makes a widget from a checked WidgetEntry. `makeWidget` looks up the row of `kMakers` for the
 * entry's kind, creates the widget through it, names it, and lets the row's function apply the
 * fields special to that kind before `applyCommonFields` sets the shared ones. Optional fields
 * left empty are mostly passed over, so the widget keeps what its `create` gave it. Children are
 * not handled here; the caller attaches them.
 */
#include "engine/ui/LayoutEntry.h"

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

#include <cstdint>

namespace engine::ui::layoutfile {

namespace {

// ---- Each kind's own fields ----

// Panels and page views (a page view is a panel that turns its pages).
void applyPanel(Layout& panel, const WidgetEntry& entry, const std::string&) {
    if (entry.backgroundColor) {
        panel.setBackgroundColor(*entry.backgroundColor);
    }
    if (entry.backgroundImage) {
        panel.setBackgroundImage(entry.backgroundImage->name, entry.backgroundImage->type);
    }
    // The colour decides whether there is a border: a width without a colour changes nothing, and
    // a colour without a width gets a border 2 wide.
    if (entry.borderColor) {
        panel.setBorder(*entry.borderColor, entry.borderWidth.value_or(2.0f));
    }
    if (entry.clipping) {
        panel.setClippingEnabled(*entry.clipping);
    }
}

void applyButton(Button& button, const WidgetEntry& entry, const std::string&) {
    if (entry.normal) {
        button.loadTextureNormal(entry.normal->name, entry.normal->type);
    }
    if (entry.pressed) {
        button.loadTexturePressed(entry.pressed->name, entry.pressed->type);
    }
    if (entry.disabled) {
        button.loadTextureDisabled(entry.disabled->name, entry.disabled->type);
    }
    if (entry.titleFontSize) {
        button.setTitleFontSize(*entry.titleFontSize);
    }
    if (entry.titleColor) {
        button.setTitleColor(*entry.titleColor);
    }
    if (entry.title) {
        button.setTitleText(*entry.title);
    }
}

void applyLabel(Label& label, const WidgetEntry& entry, const std::string&) {
    if (entry.fontSize) {
        label.setFontSize(*entry.fontSize);
    }
    if (entry.bold) {
        label.setBold(*entry.bold);
    }
    if (entry.shadow) {
        label.setShadowEnabled(*entry.shadow);
    }
    if (entry.text) {
        label.setText(*entry.text);
    }
}

// The strip, its cell size and its first character are one setting: without all four there is
// nothing to draw.
void applyAtlasLabel(AtlasLabel& label, const WidgetEntry& entry, const std::string& source) {
    // The text may be missing and is then taken as empty, but the four other fields are needed
    // together because `setProperty` takes them in one call.
    if (entry.charMap && entry.cellWidth && entry.cellHeight && entry.firstChar) {
        label.setProperty(entry.text.value_or(""), *entry.charMap, *entry.cellWidth,
                          *entry.cellHeight, *entry.firstChar);
    } else {
        log("Layout %s: %s: an AtlasLabel needs \"charMap\", \"cellWidth\", "
            "\"cellHeight\" and \"firstChar\"; it shows nothing",
            source.c_str(), entry.name.c_str());
    }
}

void applyImageView(ImageView& view, const WidgetEntry& entry, const std::string&) {
    if (entry.image) {
        view.loadTexture(entry.image->name, entry.image->type);
    }
}

void applySlider(Slider& slider, const WidgetEntry& entry, const std::string&) {
    if (entry.bar) {
        slider.loadBarTexture(entry.bar->name, entry.bar->type);
    }
    if (entry.progress) {
        slider.loadProgressBarTexture(entry.progress->name, entry.progress->type);
    }
    if (entry.ball) {
        slider.loadSlidBallTexture(entry.ball->name, entry.ball->type);
    }
    if (entry.percent) {
        slider.setPercent(*entry.percent);
    }
}

// The box and its check mark load as one pair of one sort (files or frames); a pair of two sorts
// keeps the box and leaves the mark out.
void applyCheckBox(CheckBox& box, const WidgetEntry& entry, const std::string& source) {
    // An entry with neither picture skips loading altogether and goes straight to the ticked
    // state.
    if (entry.box || entry.check) {
        const PictureRef none;
        const PictureRef& b = entry.box ? *entry.box : none;
        const PictureRef& c = entry.check ? *entry.check : none;
        // `loadTextures` takes one type for both names, so the box's type is used when there is a
        // box and the check's otherwise. An entry with just a frame for the check is thus loaded
        // as a frame, not as the default file type.
        box.loadTextures(b.name, c.name, entry.box ? b.type : c.type);
        if (entry.box && entry.check && b.type != c.type) {
            log("Layout %s: %s: \"box\" and \"check\" must both be files or both "
                "frames; the check mark is left out",
                source.c_str(), entry.name.c_str());
            // Loading again with an empty check name replaces the pair just loaded, so the mark
            // does not stay under the box's type.
            box.loadTextures(b.name, "", b.type);
        }
    }
    if (entry.selected) {
        box.setSelected(*entry.selected);
    }
}

void applyLoadingBar(LoadingBar& bar, const WidgetEntry& entry, const std::string&) {
    if (entry.bar) {
        bar.loadTexture(entry.bar->name, entry.bar->type);
    }
    if (entry.percent) {
        bar.setPercent(*entry.percent);
    }
    if (entry.direction) {
        bar.setDirection(*entry.direction);
    }
}

// ---- One row a kind: how its widget is made and which of the above fills it in ----

struct KindMaker {
    Kind kind;
    Widget* (*create)();
    void (*applyOwnFields)(Widget& widget, const WidgetEntry& entry, const std::string& source);
};

// `apply` takes the kind's widget class (or a base of it); the widget handed to it is always
// one `T::create()` made.
template <typename T, auto apply> constexpr KindMaker makerOf(Kind kind) {
    // The lambda picks the `create` without arguments and turns its T* into a Widget*, which a
    // pointer to `T::create` itself would not do.
    return {kind, []() -> Widget* { return T::create(); },
            [](Widget& widget, const WidgetEntry& entry, const std::string& source) {
                // The unchecked cast holds only while `create` and `applyOwnFields` are taken from
                // the same row, as `makeWidget` does.
                apply(static_cast<T&>(widget), entry, source);
            }};
}

// A new kind needs a row here as well as its entry in `kKindNames`; without the row `makeWidget`
// returns null for it. PageView shares `applyPanel` because it derives from Layout.
constexpr KindMaker kMakers[] = {
    makerOf<Layout, applyPanel>(kPanel),
    makerOf<Button, applyButton>(kButton),
    makerOf<Label, applyLabel>(kLabel),
    makerOf<AtlasLabel, applyAtlasLabel>(kAtlasLabel),
    makerOf<ImageView, applyImageView>(kImageView),
    makerOf<Slider, applySlider>(kSlider),
    makerOf<CheckBox, applyCheckBox>(kCheckBox),
    makerOf<PageView, applyPanel>(kPageView),
    makerOf<LoadingBar, applyLoadingBar>(kLoadingBar),
};

const KindMaker* makerFor(Kind kind) {
    // The match is on the exact value, not on a shared bit, so a mask of several kinds such as
    // `kTextKinds` finds no row and gives null.
    for (const KindMaker& maker : kMakers) {
        if (maker.kind == kind) {
            return &maker;
        }
    }
    return nullptr;
}

// ---- The fields every widget has ----

void applyCommonFields(Widget& widget, const WidgetEntry& entry) {
    // On widgets such as ImageView and CheckBox this call also sets their `customSize`, so
    // pictures loaded later in the game keep the size from the file.
    if (entry.size) {
        widget.setContentSize(*entry.size);
    }
    if (entry.tag) {
        widget.setTag(*entry.tag);
    }
    if (entry.z) {
        widget.setZOrder(*entry.z);
    }
    if (entry.anchor) {
        widget.setAnchorPoint(*entry.anchor);
    }
    if (entry.position) {
        widget.setPosition(*entry.position);
    }
    if (entry.scale) {
        widget.setScale(entry.scale->x, entry.scale->y);
    }
    if (entry.rotation) {
        widget.setRotation(*entry.rotation);
    }
    if (entry.color) {
        widget.setColor(*entry.color);
    }
    if (entry.opacity) {
        // The cast would wrap a larger number, 300 becoming 44, so the entry must already hold
        // 0..255; the layout reader's field table refuses anything else.
        widget.setOpacity(static_cast<std::uint8_t>(*entry.opacity));
    }
    if (entry.visible) {
        widget.setVisible(*entry.visible);
    }
    // This runs after `create`, so a false here overrides a widget that turns touch on in its
    // `init`, as CheckBox does.
    if (entry.touchEnabled) {
        widget.setTouchEnabled(*entry.touchEnabled);
    }
    if (entry.enabled) {
        widget.setEnabled(*entry.enabled);
    }
}

} // namespace

// The name goes first: a picture that cannot be loaded is logged under it.
Widget* makeWidget(const WidgetEntry& entry, const std::string& source) {
    const KindMaker* maker = makerFor(entry.kind);
    if (!maker) {
        return nullptr;
    }
    Widget* widget = maker->create();
    if (!widget) {
        return nullptr;
    }
    widget->setName(entry.name);
    maker->applyOwnFields(*widget, entry, source);
    applyCommonFields(*widget, entry);
    return widget;
}

} // namespace engine::ui::layoutfile
