#include "engine/scene/Label.h"

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/MappedFile.h"
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace engine {

namespace {

// Larger renders would not fit a texture on common hardware.
constexpr int kMaxTextureSide = 4096;
constexpr int kShadowOffset = 2;
constexpr std::uint8_t kShadowAlpha = 150;
// Two triangles sharing the edge between corners 1 and 2, for corners ordered bottom-left,
// bottom-right, top-left, top-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// The open fonts, by weight and pixel size, kept for the life of the process. Every size of a
// font reads the one mapping of its file: the font engine reads a glyph's outline where it
// lies instead of seeking and reading the file for each one, which start-up paid for in
// thousands of system calls.
class FontLibrary {
public:
    static FontLibrary& getInstance() {
        static FontLibrary instance;
        return instance;
    }

    TTF_Font* font(bool bold, int size) {
        const auto key = std::make_pair(bold, size);
        if (auto it = fonts.find(key); it != fonts.end()) {
            return it->second;
        }
        if (!ready()) {
            return nullptr;
        }
        TTF_Font* opened = nullptr;
        for (const std::string& path : fontPaths(bold)) {
            if (broken.contains(path)) {
                continue;
            }
            std::string error;
            opened = open(path, size, error);
            if (opened) {
                break;
            }
            // A damaged font shipped with the assets gives way to the system's; it is not
            // tried again at other sizes.
            broken.insert(path);
            log("Label: cannot open the font %s: %s", path.c_str(), error.c_str());
        }
        if (!opened) {
            if (!reportedMissing) {
                log("Label: no usable font %s; labels stay empty", bold ? kBoldFile : kRegularFile);
                reportedMissing = true;
            }
            return nullptr;
        }
        fonts.emplace(key, opened);
        return opened;
    }

    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

private:
    static constexpr const char* kRegularFile = "DejaVuSans.ttf";
    static constexpr const char* kBoldFile = "DejaVuSans-Bold.ttf";
    static constexpr const char* kSystemFolder = "/usr/share/fonts/truetype/dejavu/";

    FontLibrary() = default;
    // The fonts close before the files they read are unmapped (the members go after this).
    ~FontLibrary() {
        // Fonts have to be closed while SDL2_ttf is still running, so this loop comes before
        // TTF_Quit.
        for (auto& entry : fonts) {
            TTF_CloseFont(entry.second);
        }
        if (initialised) {
            TTF_Quit();
        }
    }

    // `path`'s font at `size`, read from the file's mapping (made on first use); null with
    // `error` saying why.
    TTF_Font* open(const std::string& path, int size, std::string& error) {
        auto file = files.find(path);
        if (file == files.end()) {
            std::optional<MappedFile> mapped = MappedFile::open(path, error);
            if (!mapped) {
                return nullptr;
            }
            file = files.emplace(path, std::move(*mapped)).first;
        }
        SDL_RWops* stream =
            SDL_RWFromConstMem(file->second.data(), static_cast<int>(file->second.size()));
        // The font owns the stream from here, and closes it also when it fails to open.
        TTF_Font* font = stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
        if (!font) {
            error = TTF_GetError();
        }
        return font;
    }

    // Starts SDL2_ttf at the first request for a font that is not cached. It tries once only:
    // after a failure initFailed prevents further attempts and repeated log lines.
    bool ready() {
        if (!initialised && !initFailed) {
            initialised = TTF_Init() == 0;
            initFailed = !initialised;
            if (initFailed) {
                log("Label: SDL2_ttf cannot start: %s", TTF_GetError());
            }
        }
        return initialised;
    }

    // The fonts to try, best first: one shipped with the assets wins over the system's DejaVu.
    static std::vector<std::string> fontPaths(bool bold) {
        const std::string file = bold ? kBoldFile : kRegularFile;
        std::vector<std::string> paths;
        for (const std::string& name : {"fonts/" + file, kSystemFolder + file}) {
            std::string path = FileUtils::getInstance().fullPathForFilename(name);
            // Names without a path are left out, so the list may be empty; font() then reports
            // that no font is usable.
            if (!path.empty()) {
                paths.push_back(std::move(path));
            }
        }
        return paths;
    }

    std::map<std::string, MappedFile> files;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    bool initialised = false;
    bool initFailed = false;
    bool reportedMissing = false;
    // Font files that would not open.
    std::set<std::string> broken;
};

int wrappedAlign(TextAlignment alignment) {
    switch (alignment) {
    case TextAlignment::Left:
        return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Right:
        return TTF_WRAPPED_ALIGN_RIGHT;
    // Center leaves the switch for the final return, which also covers a value outside the enum.
    case TextAlignment::Center:
        break;
    }
    return TTF_WRAPPED_ALIGN_CENTER;
}

} // namespace

Label* Label::create() {
    return created(new Label(), &Label::init);
}

Label* Label::create(const std::string& text, float fontSize, bool bold) {
    Label* label = create();
    if (label) {
        // The fields are set directly, not through the setters, so setString renders once with
        // size and weight already in place. An empty text equals the initial one and renders
        // nothing.
        label->fontSize = std::clamp(fontSize, kMinFontSize, kMaxFontSize);
        label->bold = bold;
        label->setString(text);
    }
    return label;
}

bool Label::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

void Label::setString(const std::string& newText) {
    // The game sets its counters every frame; only a real change renders again.
    if (newText == text) {
        return;
    }
    text = newText;
    render();
}

void Label::setFontSize(float size) {
    // NaN is replaced first because clamp would pass it through, and as NaN differs from
    // everything, the test below would then render on every call.
    const float clamped =
        std::isnan(size) ? kDefaultFontSize : std::clamp(size, kMinFontSize, kMaxFontSize);
    if (clamped != fontSize) {
        fontSize = clamped;
        render();
    }
}

void Label::setBold(bool isBold) {
    if (isBold != bold) {
        bold = isBold;
        render();
    }
}

void Label::setAlignment(TextAlignment newAlignment) {
    if (newAlignment != alignment) {
        alignment = newAlignment;
        // Alignment only shifts lines against each other, so a single line keeps its texture. The
        // new value is stored for the next multi-line render.
        if (text.find('\n') != std::string::npos) {
            render();
        }
    }
}

void Label::render() {
    if (text.empty()) {
        texture = nullptr;
        setContentSize({});
        return;
    }
    // Fonts are opened at whole sizes: 24.4 uses 24 and 24.5 uses 25. The minimum of 1 keeps the
    // rounded size above zero.
    TTF_Font* font = FontLibrary::getInstance().font(bold, static_cast<int>(std::lround(fontSize)));
    if (!font) {
        texture = nullptr;
        setContentSize({});
        return;
    }
    // Measure before rendering, so an absurd text costs a log line, not a huge picture.
    const bool multiLine = text.find('\n') != std::string::npos;
    int widest = 0, height = 0;
    // The `<=` admits an empty last line: "AB\n" gives "AB" and then an empty line starting at
    // text.size(), whose height counts too. When no break is left, min turns npos into
    // text.size(), and start moves past it to end the loop.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        int w = 0, h = 0;
        if (!line.empty() && TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) {
            // A line that cannot be measured is given a width over the limit, so the text is
            // refused below.
            w = kMaxTextureSide + 1;
        }
        widest = std::max(widest, w);
        height += multiLine ? TTF_FontLineSkip(font) : h;
        if (widest > kMaxTextureSide || height > kMaxTextureSide) {
            break;
        }
        start = end + 1;
    }
    if (widest > kMaxTextureSide || height > kMaxTextureSide) {
        log("Label: the text \"%.40s\" is too large to draw at size %g", text.c_str(),
            static_cast<double>(fontSize));
        texture = nullptr;
        setContentSize({});
        return;
    }
    if (widest == 0) {
        // Only line breaks: nothing to see.
        texture = nullptr;
        setContentSize({});
        return;
    }
    // Alignment is a setting of the font, which labels of the same size and weight share, so it is
    // set before every multi-line render.
    if (multiLine) {
        TTF_SetFontWrappedAlign(font, wrappedAlign(alignment));
    }

    // A wrap length of 0 makes SDL2_ttf break lines only at '\n', matching the measurement above.
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* rendered = multiLine ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, 0)
                                      : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    // RGBA32 puts the bytes in R, G, B, A order on any machine. The first surface is freed whether
    // or not the conversion succeeds.
    SDL_Surface* rgba =
        rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (rendered) {
        SDL_FreeSurface(rendered);
    }
    // The finished surface is checked again, as its size may differ from the measured one; a
    // failed render or conversion also ends here.
    if (!rgba || rgba->w <= 0 || rgba->h <= 0 || rgba->w > kMaxTextureSide ||
        rgba->h > kMaxTextureSide) {
        log("Label: cannot render the text \"%.40s\": %s", text.c_str(), TTF_GetError());
        if (rgba) {
            SDL_FreeSurface(rgba);
        }
        texture = nullptr;
        setContentSize({});
        return;
    }

    const int w = rgba->w, h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    SDL_LockSurface(rgba);
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    // SDL may pad each row, so the source advances by pitch while the packed copy advances by w *
    // 4.
    for (int row = 0; row < h; ++row) {
        std::memcpy(&pixels[static_cast<std::size_t>(row) * w * 4],
                    source + static_cast<std::ptrdiff_t>(row) * rgba->pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);

    // An existing texture is refilled in place, so a pointer from getTexture stays the same across
    // a change of text.
    if (texture) {
        texture->setPixels(w, h, std::move(pixels));
    } else {
        texture = Texture::createWithPixels(w, h, std::move(pixels));
    }
    setContentSize({static_cast<float>(w), static_cast<float>(h)});
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& displayed) {
    if (!texture || displayed.a == 0) {
        return;
    }
    const TextureId id = texture->getTextureId(renderer);
    if (id == 0) {
        return;
    }
    const Size& size = getContentSize();
    // Local y grows upwards while texture rows run downwards, so the bottom corners take v = 1.
    // The offsets are applied before nodeToWorld, so the shadow scales and turns with the label.
    auto quad = [&](float dx, float dy, const Color4B& color) {
        return std::array<Vertex, 4>{
            Vertex{nodeToWorld.apply(Vec2{dx, dy}), {0, 1}, color},
            Vertex{nodeToWorld.apply(Vec2{size.width + dx, dy}), {1, 1}, color},
            Vertex{nodeToWorld.apply(Vec2{dx, size.height + dy}), {0, 0}, color},
            Vertex{nodeToWorld.apply(Vec2{size.width + dx, size.height + dy}), {1, 0}, color},
        };
    };
    // The shadow is drawn first so the face covers it. Its alpha follows the label's: 255 gives
    // 150, and 128 gives 128 * 150 / 255 = 75.
    if (shadow) {
        const Color4B dark{0, 0, 0,
                           static_cast<std::uint8_t>((unsigned{displayed.a} * kShadowAlpha) / 255)};
        const auto shade = quad(kShadowOffset, -kShadowOffset, dark);
        renderer.drawTriangles(id, BlendMode::Alpha, shade.data(), shade.size(), kQuadIndices, 6);
    }
    const auto face = quad(0, 0, displayed);
    renderer.drawTriangles(id, BlendMode::Alpha, face.data(), face.size(), kQuadIndices, 6);
}

} // namespace engine
