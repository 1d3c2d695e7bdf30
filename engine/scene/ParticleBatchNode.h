#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

#include <string>

namespace engine {

class ParticleSystem;

// The shared parent of emitters that draw with one picture (the rockets' smoke trails). Its
// children are particle systems; anything else added to it is refused with a log line, so
// the batch only ever holds emitters of its own picture.
class ParticleBatchNode : public Node {
public:
    static constexpr int kDefaultCapacity = 500;

    static ParticleBatchNode* create(const std::string& file, int capacity = kDefaultCapacity);
    static ParticleBatchNode* createWithTexture(Texture* texture, int capacity = kDefaultCapacity);

    Texture* getTexture() const { return texture.get(); }
    int getCapacity() const { return capacity; }

    void addChild(Node* child, int zOrder, int tag) override;
    using Node::addChild;

protected:
    ParticleBatchNode() = default;

private:
    RefPtr<Texture> texture;
    int capacity = kDefaultCapacity;
};

} // namespace engine
