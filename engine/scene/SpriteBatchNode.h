#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

#include <string>

namespace engine {

// Holds sprites of one texture so that all of them, however many, cost one draw call. Sprites
// keep their own positions; the batch is usually left at the origin. A sprite of another texture
// added to it logs a line and is still drawn correctly (at the price of extra calls).
class SpriteBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 29;

    // A missing picture gives a log line and a batch without texture, which still holds and
    // draws its children.
    static SpriteBatchNode* create(const std::string& file, int capacity = kDefaultCapacity);
    static SpriteBatchNode* createWithTexture(Texture* texture, int capacity = kDefaultCapacity);

    Texture* getTexture() const { return texture.get(); }
    void setTexture(Texture* t) { texture = t; }
    // How many sprites the callers expect; the renderer's buffers grow on demand anyway, so
    // this is only kept for them to read back.
    int getCapacity() const { return capacity; }

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

protected:
    SpriteBatchNode() = default;

private:
    RefPtr<Texture> texture;
    int capacity = kDefaultCapacity;
};

} // namespace engine
