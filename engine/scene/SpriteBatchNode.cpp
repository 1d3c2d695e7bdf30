/*
 * Groups sprites under one node that remembers a texture and an expected capacity. Adding a child
 * compares textures but never refuses it.
 */
#include "engine/scene/SpriteBatchNode.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

namespace engine {

SpriteBatchNode* SpriteBatchNode::create(const std::string& file, int capacity) {
    TextureCache& cache = TextureCache::getInstance();
    Texture* texture = cache.addImage(file);
    if (!texture && cache.reportMissingPicture(file)) {
        log("SpriteBatchNode: picture '%s' is missing; the batch has no texture", file.c_str());
    }
    // Goes on with a null texture too, so a missing picture still yields a batch.
    return createWithTexture(texture, capacity);
}

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture* texture, int capacity) {
    return created(new SpriteBatchNode(), [&](SpriteBatchNode* batch) {
        if (!batch->init()) {
            return false;
        }
        batch->texture = texture;
        // Zero or a negative capacity falls back to the default of 29.
        batch->capacity = capacity > 0 ? capacity : kDefaultCapacity;
        return true;
    });
}

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (auto* sprite = dynamic_cast<Sprite*>(child)) {
        Texture* own = sprite->getTexture();
        // Checked only when both sides have a texture; empty sprites and other kinds of node pass
        // silently. A later setTexture does not repeat the check.
        if (own && texture && own != texture.get()) {
            log("SpriteBatchNode: a sprite of texture '%s' was added to the batch of '%s'; it "
                "is drawn with its own texture",
                own->getPath().c_str(), texture->getPath().c_str());
        }
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
