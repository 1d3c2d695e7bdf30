/*
 * Turns a frame, a texture or a file name into a textured quad and draws it. The factories and
 * init methods all lead to setSpriteFrame, apart from the plain empty sprite; it stores the frame,
 * marks the quad dirty and takes the content size. The quad itself is built lazily: getQuad calls
 * rebuildQuad when a setter marked it dirty or the texture's content version moved on, and draw
 * then transforms the cached corners into world space. ProgressTimer reads the same quad, so its
 * corner order matters outside this class too.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <utility>

namespace engine {

namespace {

// Two triangles over the quad's corners: lower-left, lower-right, upper-left, upper-right.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// A missing frame is logged once per name: a sprite that keeps asking for it (every bullet of a
// battle) would otherwise repeat the same line at every use.
SpriteFrame* frameNamed(const std::string& name, const char* consequence) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    SpriteFrame* f = cache.getSpriteFrameByName(name);
    // The order matters: the cache is asked whether to report only after a failed lookup, so names
    // that are found are never marked as missing. The text for the log comes from the caller,
    // because a failed init leaves an empty sprite while a failed change keeps the old picture.
    if (!f && cache.reportMissingFrame(name)) {
        log("Sprite: frame '%s' is missing; %s", name.c_str(), consequence);
    }
    return f;
}

// A missing picture is logged once per name too.
Texture* pictureNamed(const std::string& file) {
    TextureCache& cache = TextureCache::getInstance();
    Texture* texture = cache.addImage(file);
    if (!texture && cache.reportMissingPicture(file)) {
        log("Sprite: picture '%s' is missing; the sprite stays empty", file.c_str());
    }
    return texture;
}

} // namespace

Sprite::Sprite() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
}

Sprite* Sprite::create() {
    return created(new Sprite(), &Sprite::init);
}

Sprite* Sprite::create(const std::string& file) {
    return created(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::create(const std::string& file, const Rect& rect) {
    // A missing picture arrives here as a null texture; initWithTexture then ignores the rect and
    // the sprite is created empty.
    return created(new Sprite(),
                   [&](Sprite* s) { return s->initWithTexture(pictureNamed(file), rect); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return created(new Sprite(), [&](Sprite* s) {
        return s->initWithTexture(texture,
                                  texture ? Rect{Vec2{}, texture->getContentSize()} : Rect{});
    });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return created(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return created(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return created(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = pictureNamed(file);
    if (!texture) {
        // Still a successful init: callers get a usable empty node, not a null pointer.
        return init();
    }
    return initWithTexture(texture, Rect{Vec2{}, texture->getContentSize()});
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    if (!init()) {
        return false;
    }
    // A bare texture is wrapped in an untrimmed frame, so the rest of the class deals with frames
    // only.
    setSpriteFrame(texture ? SpriteFrame::createWithTexture(texture, rect) : nullptr);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* f) {
    if (!init()) {
        return false;
    }
    setSpriteFrame(f);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    // A name that is not found passes null on, which gives an empty sprite and still returns true.
    return initWithSpriteFrame(frameNamed(name, "the sprite stays empty"));
}

void Sprite::setSpriteFrame(SpriteFrame* f) {
    frame = f;
    // Only marks the quad; several changes before the next getQuad cost a single rebuild.
    quadDirty = true;
    setContentSize(f ? f->getOriginalSize() : Size{});
}

void Sprite::setSpriteFrame(const std::string& name) {
    // Passing the null on would empty the sprite and reset its content size to zero, so a failed
    // lookup stops here.
    if (SpriteFrame* f = frameNamed(name, "the picture stays as it was")) {
        setSpriteFrame(f);
    }
}

bool Sprite::isFrameDisplayed(const SpriteFrame* other) const {
    // Compares what the frames show, not the objects, so a frame rebuilt from the same texture and
    // rect still matches. An empty sprite matches nothing, not even null.
    return frame && other && frame->showsSameAs(*other);
}

void Sprite::setTexture(Texture* texture) {
    setSpriteFrame(
        texture ? SpriteFrame::createWithTexture(texture, Rect{Vec2{}, texture->getContentSize()})
                : nullptr);
}

void Sprite::setTextureRect(const Rect& rect) {
    Texture* texture = getTexture();
    if (!texture) {
        log("Sprite: a texture rect needs a texture; the sprite stays empty");
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

void Sprite::setFlipX(bool flip) {
    if (flipX != flip) {
        flipX = flip;
        quadDirty = true;
    }
}

void Sprite::setFlipY(bool flip) {
    if (flipY != flip) {
        flipY = flip;
        quadDirty = true;
    }
}

const std::array<Vertex, 4>& Sprite::getQuad() const {
    Texture* texture = getTexture();
    // The version check catches a texture whose content changed in place, which no setter of this
    // sprite would see.
    if (quadDirty || (texture && texture->getContentVersion() != quadTextureVersion)) {
        rebuildQuad();
    }
    return quad;
}

void Sprite::rebuildQuad() const {
    quadDirty = false;
    Texture* texture = getTexture();
    // The texture's size divides the coordinates below, so a size of zero must stop here; the quad
    // becomes all zeros.
    if (!frame || !texture || texture->getPixelsWide() <= 0 || texture->getPixelsHigh() <= 0) {
        quad = {};
        return;
    }
    // Recorded only past the check above: while the texture has no pixels, a version that differs
    // from the recorded one makes getQuad try again.
    quadTextureVersion = texture->getContentVersion();
    const Rect& r = frame->getRect();
    const Size& source = frame->getOriginalSize();
    const Vec2 offset = frame->getOffset();
    const float w = r.size.width;
    const float h = r.size.height;

    // The trimmed picture inside the untrimmed content box; flipping mirrors it about the box's
    // centre, so a trimmed frame keeps its place relative to the rest of the picture.
    float x0 = (source.width - w) * 0.5f + offset.x;
    float y0 = (source.height - h) * 0.5f + offset.y;
    // With a source 100 wide, a rect 40 wide and an offset of 10, x0 is 30 + 10 = 40. Flipped, it
    // becomes 100 - (40 + 40) = 20: the gaps of 40 on the left and 20 on the right change places.
    if (flipX) {
        x0 = source.width - (x0 + w);
    }
    if (flipY) {
        y0 = source.height - (y0 + h);
    }

    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    float uLeft = r.origin.x / texW;
    float uRight = (r.origin.x + w) / texW;
    float vTop = r.origin.y / texH;
    float vBottom = (r.origin.y + h) / texH;
    // Flipping swaps texture coordinates and leaves the corner order alone: quad[0] stays the
    // lower-left and quad[3] the upper-right, which ProgressTimer relies on when it clips.
    if (flipX) {
        std::swap(uLeft, uRight);
    }
    if (flipY) {
        std::swap(vTop, vBottom);
    }

    // Positions run y up but texture rows run down from the top, so the lower corners take
    // vBottom.
    quad[0] = Vertex{{x0, y0}, {uLeft, vBottom}, {}};
    quad[1] = Vertex{{x0 + w, y0}, {uRight, vBottom}, {}};
    quad[2] = Vertex{{x0, y0 + h}, {uLeft, vTop}, {}};
    quad[3] = Vertex{{x0 + w, y0 + h}, {uRight, vTop}, {}};
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                  const Color4B& displayed) {
    Texture* texture = getTexture();
    if (!texture || displayed.a == 0) {
        return;
    }
    const std::array<Vertex, 4>& local = getQuad();
    const TextureId id = texture->getTextureId(renderer);
    if (id == 0) {
        return;
    }
    std::array<Vertex, 4> world;
    for (std::size_t i = 0; i < 4; ++i) {
        world[i] = Vertex{nodeToWorld.apply(local[i].position), local[i].texCoord, displayed};
    }
    renderer.drawTriangles(id, blend, world.data(), world.size(), kQuadIndices, 6);
}

} // namespace engine
