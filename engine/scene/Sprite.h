#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <array>
#include <string>

namespace engine {

// A textured quad. Its content size is the untrimmed size of its frame; the trimmed picture sits
// inside it at ((sourceW - w) / 2 + offset.x, (sourceH - h) / 2 + offset.y), y up. Colour and
// opacity (cascaded from the parents) reach the vertex colours. The anchor starts at the centre.
//
// A sprite whose frame or picture is missing logs a line and stays empty: it draws nothing but
// still works as a node (it moves, runs actions, holds children). The quad is kept in node
// space and rebuilt only when frame, flip or texture change; drawing only transforms it.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* create(const std::string& file, const Rect& rect);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture, const Rect& rect);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);

    // Shows another picture and takes its untrimmed size as content size; null empties the
    // sprite. A missing name logs a line and keeps the current picture.
    void setSpriteFrame(SpriteFrame* frame);
    void setSpriteFrame(const std::string& name);
    void setDisplayFrame(SpriteFrame* frame) { setSpriteFrame(frame); }
    // The picture shown, or null for an empty sprite.
    SpriteFrame* getSpriteFrame() const { return frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* other) const;

    Texture* getTexture() const { return frame ? frame->getTexture() : nullptr; }
    // The whole of another texture (null empties the sprite).
    void setTexture(Texture* texture);
    // Part of the current texture, in texture pixels (origin top-left), untrimmed.
    void setTextureRect(const Rect& rect);
    Rect getTextureRect() const { return frame ? frame->getRect() : Rect{}; }

    // Mirrors the picture about its content centre.
    void setFlipX(bool flip);
    void setFlipY(bool flip);
    bool isFlipX() const { return flipX; }
    bool isFlipY() const { return flipY; }

    void setBlendMode(BlendMode mode) { blend = mode; }
    BlendMode getBlendMode() const { return blend; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

    // The quad in node space, lower-left, lower-right, upper-left, upper-right (colours unset).
    const std::array<Vertex, 4>& getQuad() const;

protected:
    Sprite();

private:
    void rebuildQuad() const;

    RefPtr<SpriteFrame> frame;
    bool flipX = false;
    bool flipY = false;
    BlendMode blend = BlendMode::Alpha;

    mutable std::array<Vertex, 4> quad{};
    mutable bool quadDirty = true;
    mutable std::uint32_t quadTextureVersion = 0;
};

} // namespace engine
