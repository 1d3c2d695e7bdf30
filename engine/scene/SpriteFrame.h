#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Texture.h"

namespace engine {

// A picture inside a texture: `rect` is in texture pixels with its origin at the top-left
// corner (as the picture is stored); `originalSize` is the untrimmed size, which becomes a
// sprite's content size; `offset` is the centre of the trimmed rect minus the centre of the
// untrimmed picture, y up.
class SpriteFrame : public Ref {
public:
    static SpriteFrame* create(Texture* texture, const Rect& rect, Vec2 offset,
                               const Size& originalSize);
    // The whole rect, untrimmed.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);

    Texture* getTexture() const { return texture.get(); }
    const Rect& getRect() const { return rect; }
    Vec2 getOffset() const { return offset; }
    const Size& getOriginalSize() const { return originalSize; }

    // Same texture and same placement: the same picture, whichever object holds it.
    bool showsSameAs(const SpriteFrame& other) const;

private:
    SpriteFrame() = default;

    RefPtr<Texture> texture;
    Rect rect;
    Vec2 offset;
    Size originalSize;
};

} // namespace engine
