/*
 * Creates frames, each tying a texture to a rect and its placement, and compares them by content.
 */
#include "engine/scene/SpriteFrame.h"

#include "engine/base/Create.h"

namespace engine {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, Vec2 offset,
                                 const Size& originalSize) {
    return created(new SpriteFrame(), [&](SpriteFrame* frame) {
        frame->texture = texture;
        frame->rect = rect;
        frame->offset = offset;
        frame->originalSize = originalSize;
    });
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    // Zero offset and an original size equal to the rect put the picture exactly over a sprite's
    // content box.
    return create(texture, rect, Vec2{}, rect.size);
}

bool SpriteFrame::showsSameAs(const SpriteFrame& other) const {
    // Textures are compared by identity, the placement by value.
    return texture.get() == other.texture.get() && rect == other.rect && offset == other.offset &&
           originalSize == other.originalSize;
}

} // namespace engine
