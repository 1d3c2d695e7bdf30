/*
 * Renders a JSON screen layout with cairo, so that a screen can be previewed as a picture. Loading
 * turns the file into a tree of nodes; the setters keep overrides by widget name beside the tree,
 * and painting looks them up as it goes. Painting walks the tree from the root: each node is
 * measured, its transform is set, its own content is drawn, and then its children and added
 * drawings follow by z-order. All of this happens in a y-up space, so pictures and text are
 * flipped back just before they are drawn. Load a layout before painting, since without a tree
 * nothing is drawn.
 */
#include "tools/assetgen/LayoutPainter.h"

#include "tools/assetgen/FrameLibrary.h"
#include "tools/assetgen/WidgetFonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <rapidjson/document.h>
#include <sstream>
#include <utility>

namespace assetgen {

struct LayoutPainter::Node {
    std::string type, name;
    double x = 0, y = 0, w = 0, h = 0, ax = 0.5, ay = 0.5, sx = 1, sy = 1, rotation = 0;
    // hasSize tells a size given in the layout from the zero default; without it naturalSize takes
    // the size from a picture.
    bool hasSize = false, visible = true, enabled = true;
    int z = 0, opacity = 255;
    double colour[3] = {1, 1, 1};
    // Panel
    bool hasBackground = false, hasBorder = false, clipping = false;
    double background[4] = {0, 0, 0, 1}, border[4] = {1, 1, 1, 1}, borderWidth = 2;
    std::string backgroundImage;
    // Picture widgets; a picture is "file" or "frame:" + name.
    std::string normal, pressedLook, disabled, image, bar, progress, ball, box, check, charMap;
    // Text
    std::string title, text, firstChar = "0";
    double titleSize = 28, fontSize = 24, titleColour[3] = {1, 1, 1};
    bool bold = false, shadow = true, selected = false, fromRight = false;
    int percent = 0, cellW = 0, cellH = 0;
    std::vector<std::unique_ptr<Node>> children;
};

namespace {

using Value = rapidjson::Value;

// Like string and flag below, treats a value of the wrong type as if it were absent and returns
// the fallback. `v` must be a JSON object, which load and parse check before they descend.
double number(const Value& v, const char* key, double fallback)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsNumber() ? it->value.GetDouble() : fallback;
}

std::string string(const Value& v, const char* key, const std::string& fallback = "")
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsString() ? it->value.GetString() : fallback;
}

bool flag(const Value& v, const char* key, bool fallback)
{
    auto it = v.FindMember(key);
    return it != v.MemberEnd() && it->value.IsBool() ? it->value.GetBool() : fallback;
}

// [a, b] into out[0], out[1]; false when absent.
bool pair(const Value& v, const char* key, double out[2])
{
    // Exactly two elements are required; on false `out` is untouched, so the caller's defaults
    // stand. An element that is not a number becomes 0.
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsArray() || it->value.Size() != 2)
        return false;
    for (unsigned i = 0; i < 2; ++i)
        out[i] = it->value[i].IsNumber() ? it->value[i].GetDouble() : 0.0;
    return true;
}

// [r, g, b] or [r, g, b, a] in 0..255 into 0..1 channels.
bool colour(const Value& v, const char* key, double* out, bool withAlpha)
{
    // The result also serves as the "was it given" flag: parse stores it in hasBackground and
    // hasBorder. On false `out` keeps its defaults.
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsArray())
        return false;
    const Value& a = it->value;
    if (a.Size() < 3)
        return false;
    for (unsigned i = 0; i < 3; ++i)
        out[i] = a[i].GetDouble() / 255.0;
    // Three channels mean opaque: [255, 0, 0] gives 1, 0, 0 and alpha 1. `out` needs room for four
    // values when withAlpha is set.
    if (withAlpha)
        out[3] = a.Size() > 3 ? a[3].GetDouble() / 255.0 : 1.0;
    return true;
}

// Folds a picture object into the one string that surfaceOf understands: {"frame": "ok.png"}
// becomes "frame:ok.png", and a "file" wins when both are given. An empty result means no picture.
std::string pictureOf(const Value& v, const char* key)
{
    auto it = v.FindMember(key);
    if (it == v.MemberEnd() || !it->value.IsObject())
        return "";
    std::string file = string(it->value, "file");
    if (!file.empty())
        return file;
    std::string frame = string(it->value, "frame");
    return frame.empty() ? "" : "frame:" + frame;
}

// Splits at line feeds and keeps empty lines, so the result has at least one entry: "" gives one
// empty line and "a\n" gives "a" and "". Empty text therefore still measures one line high.
std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            return out;
        start = nl + 1;
    }
}

} // namespace

LayoutPainter::LayoutPainter(FrameLibrary& lib, const WidgetFonts& faces)
    : library(lib), fonts(faces)
{
}

LayoutPainter::~LayoutPainter() = default;

namespace {

// Builds a node and, by recursion, its subtree. The strings are copied out of the JSON, so the
// tree outlives the document it was read from.
std::unique_ptr<LayoutPainter::Node> parse(const Value& v)
{
    auto n = std::make_unique<LayoutPainter::Node>();
    n->type = string(v, "type");
    n->name = string(v, "name");
    double p[2];
    if (pair(v, "position", p)) {
        n->x = p[0];
        n->y = p[1];
    }
    if (pair(v, "size", p)) {
        n->w = p[0];
        n->h = p[1];
        n->hasSize = true;
    }
    // These two types are anchored at their lower left corner by default, the others at their
    // centre. This must come before the "anchor" key is read, or it would overwrite an explicit
    // value.
    if (n->type == "Panel" || n->type == "PageView")
        n->ax = n->ay = 0.0;
    if (pair(v, "anchor", p)) {
        n->ax = p[0];
        n->ay = p[1];
    }
    n->z = int(number(v, "z", 0));
    n->visible = flag(v, "visible", true);
    n->enabled = flag(v, "enabled", true);
    // The scale may be one number for both axes or a pair [x, y]; anything else leaves it at 1.
    auto s = v.FindMember("scale");
    if (s != v.MemberEnd() && s->value.IsNumber())
        n->sx = n->sy = s->value.GetDouble();
    else if (pair(v, "scale", p)) {
        n->sx = p[0];
        n->sy = p[1];
    }
    n->rotation = number(v, "rotation", 0);
    colour(v, "color", n->colour, false);
    n->opacity = int(number(v, "opacity", 255));

    n->hasBackground = colour(v, "backgroundColor", n->background, true);
    n->hasBorder = colour(v, "borderColor", n->border, true);
    n->borderWidth = number(v, "borderWidth", 2);
    n->clipping = flag(v, "clipping", false);

    // Every picture a widget may name, by its key in the layout file.
    using Node = LayoutPainter::Node;
    // Pairs of member pointer and key, so that one loop fills all the picture fields. A new
    // picture field of Node needs an entry here to be read from the layout.
    const std::pair<std::string Node::*, const char*> pictures[] = {
        {&Node::backgroundImage, "backgroundImage"},
        {&Node::normal, "normal"},
        {&Node::pressedLook, "pressed"},
        {&Node::disabled, "disabled"},
        {&Node::image, "image"},
        {&Node::bar, "bar"},
        {&Node::progress, "progress"},
        {&Node::ball, "ball"},
        {&Node::box, "box"},
        {&Node::check, "check"},
    };
    for (const auto& [field, key] : pictures)
        (*n).*field = pictureOf(v, key);
    // Unlike the pictures above, this key holds a plain string, which surfaceOf later takes as a
    // file name unless it starts with "frame:".
    n->charMap = string(v, "charMap");

    n->title = string(v, "title");
    n->titleSize = number(v, "titleFontSize", 28);
    colour(v, "titleColor", n->titleColour, false);
    n->text = string(v, "text");
    n->fontSize = number(v, "fontSize", 24);
    n->bold = flag(v, "bold", false);
    n->shadow = flag(v, "shadow", true);
    n->firstChar = string(v, "firstChar", "0");
    n->cellW = int(number(v, "cellWidth", 0));
    n->cellH = int(number(v, "cellHeight", 0));
    n->percent = int(number(v, "percent", 0));
    n->selected = flag(v, "selected", false);
    n->fromRight = string(v, "direction") == "right";

    auto c = v.FindMember("children");
    // Entries that are not objects are skipped. The order in the file is kept, because it decides
    // which of two children with equal z is painted on top.
    if (c != v.MemberEnd() && c->value.IsArray())
        for (const Value& child : c->value.GetArray())
            if (child.IsObject())
                n->children.push_back(parse(child));
    return n;
}

} // namespace

// Replaces the tree only after the file has parsed and has an object as "root"; on failure the
// earlier tree stays. An unreadable file gives empty text, which counts as a parse error, so it
// ends in the same message.
bool LayoutPainter::load(const std::string& layoutFile)
{
    std::ifstream f(layoutFile);
    std::stringstream ss;
    ss << f.rdbuf();
    rapidjson::Document doc;
    doc.Parse(ss.str().c_str());
    if (doc.HasParseError() || !doc.IsObject() || !doc.HasMember("root") ||
        !doc["root"].IsObject()) {
        std::fprintf(stderr, "preview: cannot read the layout %s\n", layoutFile.c_str());
        return false;
    }
    root = parse(doc["root"]);
    return root != nullptr;
}

// The overrides are kept by name and not written into the tree, so they may be set before load and
// they survive a later one. A name that no node bears has no effect, and nodes sharing a name
// share the override.
void LayoutPainter::setVisible(const std::string& name, bool shown) { visible[name] = shown; }
void LayoutPainter::setText(const std::string& name, const std::string& text) { texts[name] = text; }
void LayoutPainter::setPercent(const std::string& name, int p) { percents[name] = p; }
// Holds a single name, so pressing another widget releases the former one.
void LayoutPainter::setPressed(const std::string& name) { pressed = name; }
void LayoutPainter::setImageFrame(const std::string& name, const std::string& frame)
{
    // Stored with the prefix so that it can stand in for the image string of an ImageView.
    imageFrames[name] = "frame:" + frame;
}
void LayoutPainter::addChild(const std::string& parent, int z, Extra draw)
{
    // Drawings for one parent pile up in call order, which paintNode uses to settle equal z
    // values.
    extras[parent].emplace_back(z, std::move(draw));
}

// Turns a picture string into a surface that the library owns, so it must not be destroyed here.
// Null stands for an empty string or a picture that could not be found, and the drawing helpers
// skip null.
cairo_surface_t* LayoutPainter::surfaceOf(const std::string& picture)
{
    if (picture.empty())
        return nullptr;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the 6 below is the length of "frame:".
    if (picture.rfind("frame:", 0) == 0)
        return library.frame(picture.substr(6));
    return library.picture(picture);
}

void LayoutPainter::place(cairo_t* cr, cairo_surface_t* s, double x, double y, double ax,
                          double ay, double scale, double rotationDeg, double alpha)
{
    // A missing picture is left out and the rest of the screen is still drawn.
    if (!s)
        return;
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // In a y-up space cairo's positive angles turn counter-clockwise, so the sign is reversed to
    // make positive degrees turn clockwise on screen.
    cairo_rotate(cr, -rotationDeg * M_PI / 180.0);
    cairo_scale(cr, scale, scale);
    // The space is y up; pictures are stored y down.
    cairo_translate(cr, -ax * w, (1.0 - ay) * h);
    cairo_scale(cr, 1, -1);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

namespace {

// Stretches a picture over the box (0, 0, w, h) of a y-up space, showing only the columns
// from `fromX` to `toX` of the box.
void stretch(cairo_t* cr, cairo_surface_t* s, double w, double h, double fromX, double toX,
             double dim = 1.0)
{
    // An empty column range draws nothing, which is how a bar at 0 percent disappears.
    if (!s || toX <= fromX)
        return;
    const double pw = cairo_image_surface_get_width(s), ph = cairo_image_surface_get_height(s);
    cairo_save(cr);
    // The clip is set before the scaling below, so its columns are in box units and not in picture
    // pixels. The picture keeps its full stretch and is merely cut off, not squeezed into the
    // visible part.
    cairo_rectangle(cr, fromX, 0, toX - fromX, h);
    cairo_clip(cr);
    cairo_translate(cr, 0, h);
    // Scales picture pixels to the box and flips y at once: a picture 340 wide in a box 170 wide
    // gets a factor of 0.5.
    cairo_scale(cr, w / pw, -h / ph);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    if (dim < 1.0) {
        // A picture drawn darker: the same picture's shape filled with black.
        cairo_set_source_rgba(cr, 0, 0, 0, 1.0 - dim);
        // Masking with the picture's own alpha keeps its transparent parts clear. With dim 190/255
        // the black has alpha 65/255, leaving opaque pixels at about 75 percent brightness.
        cairo_mask_surface(cr, s, 0, 0);
    }
    cairo_restore(cr);
}

} // namespace

// Measures text as drawText will lay it out: the width is that of the widest line, the height is
// the font's line height times the number of lines. Both use the same font call and line split and
// must be changed together.
void LayoutPainter::textSize(cairo_t* cr, const std::string& text, double size, bool bold,
                             double& w, double& h)
{
    cairo_save(cr);
    fonts.use(cr, size, bold);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    w = 0;
    const auto ls = lines(text);
    for (const std::string& line : ls) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, line.c_str(), &te);
        // The advance is used and not the inked width, so trailing spaces count and the centring
        // in drawText matches.
        w = std::max(w, te.x_advance);
    }
    h = fe.height * double(ls.size());
    cairo_restore(cr);
}

// Draws into a box whose lower left corner is the current origin of a y-up space; `w` and `h`
// should come from textSize, or the lines will not sit evenly in it.
void LayoutPainter::drawText(cairo_t* cr, const std::string& text, double size, bool bold,
                             bool shadow, const double rgba[4], double w, double h)
{
    cairo_save(cr);
    fonts.use(cr, size, bold);
    cairo_font_extents_t fe;
    cairo_font_extents(cr, &fe);
    // Back to y down inside the text's box, lines centred.
    cairo_translate(cr, 0, h);
    cairo_scale(cr, 1, -1);
    const auto ls = lines(text);
    for (std::size_t i = 0; i < ls.size(); ++i) {
        cairo_text_extents_t te;
        cairo_text_extents(cr, ls[i].c_str(), &te);
        // The baseline of the first line lies one ascent below the top: with ascent 20 and line
        // height 25, two lines sit at 20 and 45.
        const double x = (w - te.x_advance) / 2.0, y = fe.ascent + fe.height * double(i);
        // The shadow goes first so that the text covers it, 2 px right and down, and it fades
        // along with the text's own alpha.
        if (shadow) {
            cairo_move_to(cr, x + 2, y + 2);
            cairo_set_source_rgba(cr, 0, 0, 0, rgba[3] * 150.0 / 255.0);
            cairo_show_text(cr, ls[i].c_str());
        }
        cairo_move_to(cr, x, y);
        cairo_set_source_rgba(cr, rgba[0], rgba[1], rgba[2], rgba[3]);
        cairo_show_text(cr, ls[i].c_str());
    }
    cairo_restore(cr);
}

void LayoutPainter::drawLabel(cairo_t* cr, const std::string& text, double size, bool bold,
                              unsigned rgb, double x, double y, double ax, double ay)
{
    double w, h;
    textSize(cr, text, size, bold, w, h);
    const double rgba[4] = {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0,
                            (rgb & 0xff) / 255.0, 1.0};
    cairo_save(cr);
    cairo_translate(cr, x - ax * w, y - ay * h);
    drawText(cr, text, size, bold, true, rgba, w, h);
    cairo_restore(cr);
}

// Finds the size of a node's box before its anchor is applied. False means that no size was found;
// a picture that cannot be loaded leaves `w` and `h` as they were, so the caller should set them
// to 0 first.
bool LayoutPainter::naturalSize(cairo_t* cr, const Node& n, double& w, double& h)
{
    auto pictureSize = [&](const std::string& pic) {
        cairo_surface_t* s = surfaceOf(pic);
        if (!s)
            return false;
        w = cairo_image_surface_get_width(s);
        h = cairo_image_surface_get_height(s);
        return true;
    };
    auto textOf = [&](const Node& node) {
        auto it = texts.find(node.name);
        return it != texts.end() ? it->second : node.text;
    };
    // Both text types come before the hasSize test, so their box follows the current text and a
    // "size" in the layout is ignored.
    if (n.type == "Label") {
        textSize(cr, textOf(n), n.fontSize, n.bold, w, h);
        return true;
    }
    if (n.type == "AtlasLabel") {
        // One cell for each byte of the text: "12/34" with cells 10 wide is 50 wide.
        w = double(n.cellW) * double(textOf(n).size());
        h = n.cellH;
        return true;
    }
    if (n.hasSize) {
        w = n.w;
        h = n.h;
        return true;
    }
    if (n.type == "Button")
        return pictureSize(n.normal);
    if (n.type == "ImageView") {
        // A replaced frame also changes the size when the layout gives none, so the box fits the
        // picture that is shown.
        auto it = imageFrames.find(n.name);
        return pictureSize(it != imageFrames.end() ? it->second : n.image);
    }
    if (n.type == "Slider" || n.type == "LoadingBar")
        return pictureSize(n.bar);
    if (n.type == "CheckBox")
        return pictureSize(n.box);
    w = h = 0;
    return false;
}

void LayoutPainter::paint(cairo_t* cr)
{
    if (!root)
        return;
    cairo_save(cr);
    // The layouts are y up with the origin at the lower left of the 1280 x 720 screen.
    cairo_translate(cr, 0, 720);
    cairo_scale(cr, 1, -1);
    paintNode(cr, *root);
    cairo_restore(cr);
}

void LayoutPainter::paintNode(cairo_t* cr, const Node& n)
{
    // An override from setVisible beats the layout's own flag. Returning here drops the whole
    // subtree along with any drawings added to the node.
    auto shown = visible.find(n.name);
    if (!(shown != visible.end() ? shown->second : n.visible))
        return;
    double w = 0, h = 0;
    naturalSize(cr, n, w, h);
    cairo_save(cr);
    // The order matters: rotation and scale act about the anchor point, and the last shift moves
    // the origin to the lower left corner of the box. Content, children and added drawings all
    // count from that corner and inherit the transform.
    cairo_translate(cr, n.x, n.y);
    cairo_rotate(cr, -n.rotation * M_PI / 180.0);
    cairo_scale(cr, n.sx, n.sy);
    cairo_translate(cr, -n.ax * w, -n.ay * h);
    // A translucent node is painted with its subtree into a group that is faded once as a whole,
    // so overlapping children do not show through each other.
    const bool group = n.opacity < 255;
    if (group)
        cairo_push_group(cr);
    // Set before the children are painted, so it bounds them too. It lies inside the group when
    // there is one, and popping the group or the final restore lifts it.
    if (n.clipping) {
        cairo_rectangle(cr, 0, 0, w, h);
        cairo_clip(cr);
    }
    // The node's own content comes before the sorted entries, so even a child with negative z lies
    // above it.
    paintContent(cr, n, w, h);

    // Children and the screen's own additions, by z-order, ties in the order they were added.
    struct Entry {
        // Exactly one of the two pointers is set. They borrow from the tree and from the extras
        // map and live only for this call.
        int z;
        const Node* node;
        const Extra* extra;
    };
    std::vector<Entry> entries;
    for (const auto& c : n.children)
        entries.push_back({c->z, c.get(), nullptr});
    auto ex = extras.find(n.name);
    if (ex != extras.end() && !n.name.empty())
        for (const auto& [z, draw] : ex->second)
            entries.push_back({z, nullptr, &draw});
    // The sort has to be stable: layout children were put in first, so at equal z an added drawing
    // lands on top of them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.z < b.z; });
    for (const Entry& e : entries) {
        if (e.node)
            paintNode(cr, *e.node);
        else
            (*e.extra)(cr, w, h);
    }
    if (group) {
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, n.opacity / 255.0);
    }
    cairo_restore(cr);
}

// Draws the node's own look in the box (0, 0, w, h), without children. Opacity is left to the
// group in paintNode, and a type that is not listed draws nothing.
void LayoutPainter::paintContent(cairo_t* cr, const Node& n, double w, double h)
{
    auto textOf = [&]() {
        auto it = texts.find(n.name);
        return it != texts.end() ? it->second : n.text;
    };
    auto percentOf = [&]() {
        auto it = percents.find(n.name);
        // Clamped, so a value outside 0..100 cannot push the ball or the fill out of the box.
        return std::clamp(it != percents.end() ? it->second : n.percent, 0, 100);
    };
    if (n.type == "Panel") {
        if (n.hasBackground) {
            cairo_rectangle(cr, 0, 0, w, h);
            cairo_set_source_rgba(cr, n.background[0], n.background[1], n.background[2],
                                  n.background[3]);
            cairo_fill(cr);
        }
        stretch(cr, surfaceOf(n.backgroundImage), w, h, 0, w);
        if (n.hasBorder) {
            const double b = n.borderWidth;
            // A stroke is centred on its path, so the path is inset by half the width: a border of
            // 2 on a box of 100 x 50 runs along (1, 1) at 98 x 48 and stays inside.
            cairo_rectangle(cr, b / 2, b / 2, w - b, h - b);
            cairo_set_source_rgba(cr, n.border[0], n.border[1], n.border[2], n.border[3]);
            cairo_set_line_width(cr, b);
            cairo_stroke(cr);
        }
    } else if (n.type == "ImageView") {
        auto it = imageFrames.find(n.name);
        stretch(cr, surfaceOf(it != imageFrames.end() ? it->second : n.image), w, h, 0, w);
    } else if (n.type == "Button") {
        // Being disabled takes precedence over being pressed. Where the layout has no picture for
        // the state, the normal one is drawn darker instead.
        const bool down = n.name == pressed;
        if (!n.enabled)
            stretch(cr, surfaceOf(n.disabled.empty() ? n.normal : n.disabled), w, h, 0, w,
                    n.disabled.empty() ? 140 / 255.0 : 1.0);
        else if (down)
            stretch(cr, surfaceOf(n.pressedLook.empty() ? n.normal : n.pressedLook), w, h, 0, w,
                    n.pressedLook.empty() ? 190 / 255.0 : 1.0);
        else
            stretch(cr, surfaceOf(n.normal), w, h, 0, w);
        // Titles are always bold and shadowed, centred on the button, and come from the layout
        // alone, since setText is not consulted here. On a disabled button the colour drops to two
        // thirds.
        if (!n.title.empty()) {
            double tw, th;
            textSize(cr, n.title, n.titleSize, true, tw, th);
            const double k = n.enabled ? 1.0 : 170 / 255.0;
            const double rgba[4] = {n.titleColour[0] * k, n.titleColour[1] * k,
                                    n.titleColour[2] * k, 1.0};
            cairo_save(cr);
            cairo_translate(cr, (w - tw) / 2, (h - th) / 2);
            drawText(cr, n.title, n.titleSize, true, true, rgba, tw, th);
            cairo_restore(cr);
        }
    } else if (n.type == "Label") {
        const double rgba[4] = {n.colour[0], n.colour[1], n.colour[2], 1.0};
        drawText(cr, textOf(), n.fontSize, n.bold, n.shadow, rgba, w, h);
    } else if (n.type == "AtlasLabel") {
        cairo_surface_t* strip = surfaceOf(n.charMap);
        const std::string text = textOf();
        if (!strip || n.cellW <= 0 || n.cellH <= 0)
            return;
        // Only whole cells count: a strip 120 wide with cells of 10 has 12.
        const int cells = cairo_image_surface_get_width(strip) / n.cellW;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // The strip holds consecutive character codes: with firstChar "/" (47), "3" (51) is
            // cell 4. A character outside the strip leaves a gap, because the position follows
            // `i`.
            const int cell = text[i] - n.firstChar[0];
            if (cell < 0 || cell >= cells)
                continue;
            cairo_save(cr);
            cairo_rectangle(cr, double(i) * n.cellW, 0, n.cellW, n.cellH);
            cairo_clip(cr);
            // Slides the strip until the wanted cell lies under the clip: cell 4 at position 1
            // with width 10 shifts by 10 - 40 = -30, which brings columns 40..50 to 10..20.
            cairo_translate(cr, double(i) * n.cellW - double(cell) * n.cellW, n.cellH);
            cairo_scale(cr, 1, -1);
            cairo_set_source_surface(cr, strip, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    } else if (n.type == "Slider") {
        // The ball's centre marks the end of the progress part: 25 percent of a width of 200 puts
        // both at 50.
        const double ballX = w * percentOf() / 100.0;
        stretch(cr, surfaceOf(n.bar), w, h, 0, w);
        stretch(cr, surfaceOf(n.progress), w, h, 0, ballX);
        // A held ball dims a little.
        place(cr, surfaceOf(n.ball), ballX, h / 2, 0.5, 0.5, 1.0, 0.0,
              n.name == pressed ? 200 / 255.0 : 1.0);
    } else if (n.type == "LoadingBar") {
        // At 40 percent a bar 340 wide shows 136 px: columns 0..136 normally, or 204..340 when it
        // fills from the right.
        const double shown = w * percentOf() / 100.0;
        if (n.fromRight)
            stretch(cr, surfaceOf(n.bar), w, h, w - shown, w);
        else
            stretch(cr, surfaceOf(n.bar), w, h, 0, shown);
    } else if (n.type == "CheckBox") {
        // The check is stretched over the same box, so its picture should have the proportions of
        // the box picture.
        stretch(cr, surfaceOf(n.box), w, h, 0, w);
        if (n.selected)
            stretch(cr, surfaceOf(n.check), w, h, 0, w);
    }
}

} // namespace assetgen
