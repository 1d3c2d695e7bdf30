/*
 * Resolves a picture name to a sprite, through the sprite-frame cache or the texture cache, and
 * draws it stretched over a box. Loading replaces whatever was held, so after a failed load the
 * sprite is null and both draw calls return without drawing. A whole picture goes through the
 * sprite's own draw; a partial one is cut here, by reading the sprite's quad and sending a
 * narrowed copy to the renderer. Both paths use the same stretch matrix, so a part lines up with
 * the whole.
 */
#include "engine/ui/Picture.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <array>

namespace engine::ui {

namespace {

// The two triangles share the edge between vertices 1 and 2. This fits the lower-left,
// lower-right, upper-left, upper-right order used in drawPart; change both together.
constexpr int kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

// Maps the picture's own space onto the box.
AffineTransform stretchTo(const Size& picture, const Size& box) {
    AffineTransform t;
    // A picture 50 wide on a box 200 wide gets a scale of 4. An empty picture side keeps the scale
    // at 1 instead of dividing by zero.
    t.a = picture.width > 0.0f ? box.width / picture.width : 1.0f;
    t.d = picture.height > 0.0f ? box.height / picture.height : 1.0f;
    return t;
}

} // namespace

Picture::Picture() = default;
Picture::~Picture() = default;

bool Picture::load(const std::string& pictureName, TextureResType resType,
                   const std::string& owner) {
    // The name and type are stored before the look-up, so getName still gives the requested name
    // after a failure. The old sprite is dropped first, so each early return leaves the picture
    // empty.
    name = pictureName;
    type = resType;
    sprite = nullptr;
    if (pictureName.empty()) {
        return true;
    }
    if (resType == TextureResType::Plist) {
        SpriteFrameCache& frames = SpriteFrameCache::getInstance();
        SpriteFrame* frame = frames.getSpriteFrameByName(pictureName);
        if (!frame) {
            // Once per name: every widget showing the frame would say it again.
            if (frames.reportMissingFrame(pictureName)) {
                log("Widget '%s': sprite frame '%s' is not in the cache", owner.c_str(),
                    pictureName.c_str());
            }
            return false;
        }
        sprite = Sprite::createWithSpriteFrame(frame);
    } else {
        TextureCache& pictures = TextureCache::getInstance();
        Texture* texture = pictures.addImage(pictureName);
        if (!texture) {
            if (pictures.reportMissingPicture(pictureName)) {
                log("Widget '%s': picture '%s' could not be loaded", owner.c_str(),
                    pictureName.c_str());
            }
            return false;
        }
        sprite = Sprite::createWithTexture(texture);
    }
    return sprite != nullptr;
}

void Picture::loadFrame(SpriteFrame* frame) {
    // A frame handed over directly brings no name, so getName returns an empty string even though
    // a picture is loaded.
    name.clear();
    type = TextureResType::Plist;
    sprite = frame ? Sprite::createWithSpriteFrame(frame) : nullptr;
}

void Picture::clear() {
    sprite = nullptr;
    name.clear();
}

bool Picture::isLoaded() const {
    // A sprite without a texture counts as not loaded; drawPart relies on this when it
    // dereferences getTexture().
    return sprite && sprite->getTexture();
}

Size Picture::getSize() const {
    return sprite ? sprite->getContentSize() : Size{};
}

void Picture::draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& displayed,
                   const Size& box) const {
    if (!isLoaded()) {
        return;
    }
    sprite->draw(renderer, nodeToWorld * stretchTo(getSize(), box), displayed);
}

void Picture::drawPart(Renderer& renderer, const AffineTransform& nodeToWorld,
                       const Color4B& displayed, const Size& box, float fromX, float toX) const {
    if (!isLoaded() || displayed.a == 0 || toX <= fromX) {
        return;
    }
    const Size size = getSize();
    const AffineTransform toWorld = nodeToWorld * stretchTo(size, box);
    // The cut, in the picture's own space.
    const float sx = box.width > 0.0f ? size.width / box.width : 1.0f;
    // With a picture 50 wide on a box 200 wide, sx is 0.25, so a cut at 120 in the box falls at 30
    // in the picture.
    const float cutLeft = fromX * sx;
    const float cutRight = toX * sx;

    // The quad is axis-aligned in the picture's space: lower-left, lower-right, upper-left,
    // upper-right. Cutting it at two x values only moves its left and right edges.
    const std::array<Vertex, 4>& q = sprite->getQuad();
    const float x0 = q[0].position.x, x1 = q[1].position.x;
    // The divisions by x1 - x0 below need a positive width.
    if (x1 <= x0) {
        return;
    }
    // The quad may not fill the untrimmed size, so the cut is limited to the quad's own edges. A
    // cut that lies wholly beside the quad gives right <= left and draws nothing.
    const float left = std::max(x0, cutLeft);
    const float right = std::min(x1, cutRight);
    if (right <= left) {
        return;
    }
    const float u0 = q[0].texCoord.x, u1 = q[1].texCoord.x;
    // The texture coordinate follows x linearly, so the picture is cropped and not squeezed: for a
    // quad from 0 to 50 with u from 0 to 1, a right edge at 30 gives u = 0.6.
    const float uLeft = u0 + (u1 - u0) * (left - x0) / (x1 - x0);
    const float uRight = u0 + (u1 - u0) * (right - x0) / (x1 - x0);
    const float y0 = q[0].position.y, y1 = q[2].position.y;
    const float vBottom = q[0].texCoord.y, vTop = q[2].texCoord.y;

    const TextureId id = sprite->getTexture()->getTextureId(renderer);
    // Id 0 is what fillRect passes for untextured shapes, so it cannot stand for this picture.
    if (id == 0) {
        return;
    }
    const std::array<Vertex, 4> world = {
        Vertex{toWorld.apply(Vec2{left, y0}), {uLeft, vBottom}, displayed},
        Vertex{toWorld.apply(Vec2{right, y0}), {uRight, vBottom}, displayed},
        Vertex{toWorld.apply(Vec2{left, y1}), {uLeft, vTop}, displayed},
        Vertex{toWorld.apply(Vec2{right, y1}), {uRight, vTop}, displayed},
    };
    renderer.drawTriangles(id, sprite->getBlendMode(), world.data(), world.size(), kQuadIndices, 6);
}

} // namespace engine::ui
