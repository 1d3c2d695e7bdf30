/*
 * Turns the XML of a sprite atlas into AtlasData. pugixml builds the tree, entriesOf pairs each
 * key with its value, parseFrame checks one frame at a time, and the brace notation inside the
 * strings goes through BraceParser. The atlas is built in a local and handed to the result only at
 * the very end, so a failure part way leaves an error and no half-filled atlas.
 */
#include "engine/scene/AtlasReader.h"

#include "engine/base/NumberText.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>

namespace engine {

namespace {

// Reads "{a,b}" and "{{a,b},{c,d}}" one token at a time.
class BraceParser {
public:
    explicit BraceParser(std::string_view s) : text(s) {}

    // Consumes `c` only when it comes next after any spaces; on a mismatch the position stays on
    // the unexpected character.
    bool expect(char c) {
        skipSpaces();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    bool number(float& out) {
        skipSpaces();
        float read = 0.0f;
        const std::size_t taken = readFloat(text.substr(pos), read);
        // Infinities and NaN are refused here because later range checks use `< 0`, which a NaN
        // would pass.
        if (taken == 0 || !std::isfinite(read)) {
            return false;
        }
        out = read;
        pos += taken;
        return true;
    }
    // Stops at the first mismatch, possibly with `a` already written, so the outputs count only
    // when this returns true.
    bool pair(float& a, float& b) {
        return expect('{') && number(a) && expect(',') && number(b) && expect('}');
    }
    // Lets callers refuse trailing text: "{1,2}x" holds a good pair but is not a good point.
    bool atEnd() {
        skipSpaces();
        return pos == text.size();
    }

private:
    void skipSpaces() {
        while (pos < text.size() &&
               (text[pos] == ' ' || text[pos] == '\t' || text[pos] == '\n' || text[pos] == '\r')) {
            ++pos;
        }
    }

    // A view, not a copy: the string given to the constructor must outlive the parser.
    std::string_view text;
    std::size_t pos = 0;
};

// A property-list dict: <key> elements, each followed by its value element.
std::vector<std::pair<std::string, pugi::xml_node>> entriesOf(pugi::xml_node dict) {
    std::vector<std::pair<std::string, pugi::xml_node>> entries;
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = key.next_sibling();
        // Steps over siblings that are not elements, such as stray text; a key with nothing after
        // it is paired with a null node, which isElement rejects.
        while (value && value.type() != pugi::node_element) {
            value = value.next_sibling();
        }
        entries.emplace_back(key.text().get(), value);
    }
    return entries;
}

// The first entry wins when a key is repeated, and an absent key gives a null node. The pairs are
// rebuilt on each call, so this suits a few lookups, not a loop over the frames.
pugi::xml_node valueOf(pugi::xml_node dict, const char* name) {
    for (auto& [key, value] : entriesOf(dict)) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

bool isElement(pugi::xml_node node, const char* name) {
    return node && std::strcmp(node.name(), name) == 0;
}

// Exactly one of the three outcomes is set when parseFrame returns: a frame, the rotated mark, or
// an error text.
struct FrameParse {
    std::optional<AtlasData::Frame> frame;
    bool skippedRotated = false;
    std::string error;
};

FrameParse parseFrame(const std::string& name, pugi::xml_node dict) {
    FrameParse out;
    if (!isElement(dict, "dict")) {
        out.error = "frame '" + name + "' is not a dict";
        return out;
    }
    AtlasData::Frame frame;
    frame.name = name;
    bool haveRect = false;
    bool haveSource = false;
    for (auto& [key, value] : entriesOf(dict)) {
        if (key == "rotated") {
            // Returns at once, so keys after this one go unread, while a bad rect placed before it
            // has already failed the frame.
            if (isElement(value, "true")) {
                out.skippedRotated = true;
                return out;
            }
            continue;
        }
        if (key != "frame" && key != "offset" && key != "sourceSize") {
            continue;
        }
        // A value that is not a string becomes empty text, which the parsers below refuse, so a
        // wrong type is reported like a malformed value.
        const std::string text = isElement(value, "string") ? value.text().get() : std::string();
        if (key == "frame") {
            std::optional<Rect> rect = AtlasReader::parseRect(text);
            // Zero width or height is accepted; only negative numbers are refused.
            if (!rect || rect->size.width < 0.0f || rect->size.height < 0.0f ||
                rect->origin.x < 0.0f || rect->origin.y < 0.0f) {
                out.error = "frame '" + name + "' has a bad rect \"" + text + "\"";
                return out;
            }
            frame.rect = *rect;
            haveRect = true;
        } else {
            std::optional<Vec2> point = AtlasReader::parsePoint(text);
            if (!point) {
                out.error = "frame '" + name + "' has a bad " + key + " \"" + text + "\"";
                return out;
            }
            if (key == "offset") {
                // An offset may be negative, unlike a source size.
                frame.offset = *point;
            } else {
                if (point->x < 0.0f || point->y < 0.0f) {
                    out.error = "frame '" + name + "' has a negative source size";
                    return out;
                }
                frame.sourceSize = Size{point->x, point->y};
                haveSource = true;
            }
        }
    }
    if (!haveRect) {
        out.error = "frame '" + name + "' has no rect";
        return out;
    }
    // Decided after the loop because the keys may come in any order. With the rect
    // "{{2,4},{30,20}}" and no sourceSize, the source size becomes 30 by 20.
    if (!haveSource) {
        frame.sourceSize = frame.rect.size;
    }
    out.frame = std::move(frame);
    return out;
}

} // namespace

std::optional<Rect> AtlasReader::parseRect(const std::string& text) {
    BraceParser p(text);
    float x = 0, y = 0, w = 0, h = 0;
    // For "{{2,4},{30,20}}" the outer brace is taken first, then the pair 2,4, the comma, the pair
    // 30,20 and the closing brace, after which only spaces may remain.
    if (p.expect('{') && p.pair(x, y) && p.expect(',') && p.pair(w, h) && p.expect('}') &&
        p.atEnd()) {
        return Rect{x, y, w, h};
    }
    return std::nullopt;
}

std::optional<Vec2> AtlasReader::parsePoint(const std::string& text) {
    BraceParser p(text);
    float x = 0, y = 0;
    if (p.pair(x, y) && p.atEnd()) {
        return Vec2{x, y};
    }
    return std::nullopt;
}

AtlasReader::Result AtlasReader::parse(const char* text, std::size_t size) {
    Result result;
    pugi::xml_document doc;
    // No entity expansion beyond the standard ones and no external input: pugixml reads only
    // what it is given.
    pugi::xml_parse_result parsed = doc.load_buffer(text, size);
    if (!parsed) {
        result.error = std::string("not an XML file: ") + parsed.description();
        return result;
    }
    pugi::xml_node root = doc.document_element();
    if (!isElement(root, "plist")) {
        result.error = "not a property list";
        return result;
    }
    pugi::xml_node top = root.child("dict");
    if (!top) {
        result.error = "property list without a dict";
        return result;
    }

    AtlasData atlas;
    pugi::xml_node metadata = valueOf(top, "metadata");
    // Metadata is optional: without a dict here the file name stays empty, the size stays zero and
    // the format goes unchecked.
    if (isElement(metadata, "dict")) {
        pugi::xml_node format = valueOf(metadata, "format");
        // A missing format is accepted, but one that is present must be an integer element equal
        // to 2; a string holding 2 is refused.
        if (format && !(isElement(format, "integer") && format.text().as_int(-1) == 2)) {
            result.error = std::string("unsupported atlas format \"") + format.text().get() + "\"";
            return result;
        }
        pugi::xml_node file = valueOf(metadata, "textureFileName");
        if (isElement(file, "string")) {
            atlas.textureFileName = file.text().get();
        }
        pugi::xml_node texSize = valueOf(metadata, "size");
        if (isElement(texSize, "string")) {
            std::optional<Vec2> s = parsePoint(texSize.text().get());
            // A size that is present but malformed or negative fails the whole file, whereas a
            // missing one leaves textureSize at zero.
            if (!s || s->x < 0.0f || s->y < 0.0f) {
                result.error = std::string("bad texture size \"") + texSize.text().get() + "\"";
                return result;
            }
            atlas.textureSize = Size{s->x, s->y};
        }
    }

    pugi::xml_node frames = valueOf(top, "frames");
    // The dict must exist but may be empty, which gives a valid atlas without frames.
    if (!isElement(frames, "dict")) {
        result.error = "no frames dict";
        return result;
    }
    for (auto& [name, value] : entriesOf(frames)) {
        if (name.empty()) {
            result.error = "a frame without a name";
            return result;
        }
        FrameParse frame = parseFrame(name, value);
        // Tested before the missing frame below, since a rotated frame also comes back without one
        // and has no error text to report.
        if (frame.skippedRotated) {
            result.warnings.push_back("frame '" + name + "' is rotated; skipped");
            continue;
        }
        // One bad frame fails the whole atlas, though warnings gathered so far stay in the result.
        if (!frame.frame) {
            result.error = frame.error;
            return result;
        }
        atlas.frames.push_back(std::move(*frame.frame));
    }
    result.atlas = std::move(atlas);
    return result;
}

} // namespace engine
