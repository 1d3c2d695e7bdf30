/*
 * Makes a parent node that holds a picture and a capacity, and whose addChild turns away children
 * that are not particle systems. Creating from a file loads the picture, then goes on through
 * createWithTexture.
 */
#include "engine/scene/ParticleBatchNode.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/TextureCache.h"

namespace engine {

ParticleBatchNode* ParticleBatchNode::create(const std::string& file, int capacity) {
    // A missing picture still gives a batch: its emitters run and draw nothing.
    return createWithTexture(TextureCache::getInstance().addImage(file), capacity);
}

ParticleBatchNode* ParticleBatchNode::createWithTexture(Texture* texture, int capacity) {
    return created(new ParticleBatchNode(), [&](ParticleBatchNode* batch) {
        batch->texture = texture;
        batch->capacity = capacity;
    });
}

void ParticleBatchNode::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        return;
    }
    // The test is on the runtime type, so classes derived from ParticleSystem pass as well.
    if (!dynamic_cast<ParticleSystem*>(child)) {
        log("ParticleBatchNode: only particle systems can join a particle batch");
        return;
    }
    Node::addChild(child, zOrder, tag);
}

} // namespace engine
