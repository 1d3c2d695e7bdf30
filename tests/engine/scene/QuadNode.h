#pragma once

#include "engine/base/Create.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine::test {

// A node that draws its content rectangle as one quad (lower-left, lower-right, upper-left,
// upper-right) with its displayed colour, from `texture` (0: vertex colours only). The grid and
// renderer tests draw known pictures with it.
class QuadNode : public Node {
public:
    static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};

    static QuadNode* create(TextureId texture, Vec2 position, Size size) {
        return engine::created(new QuadNode(texture), [&](QuadNode* node) {
            node->setPosition(position);
            node->setContentSize(size);
        });
    }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override {
        const Size& s = getContentSize();
        const Vertex quad[4] = {{nodeToWorld.apply(Vec2{0, 0}), {0, 1}, displayed},
                                {nodeToWorld.apply(Vec2{s.width, 0}), {1, 1}, displayed},
                                {nodeToWorld.apply(Vec2{0, s.height}), {0, 0}, displayed},
                                {nodeToWorld.apply(Vec2{s.width, s.height}), {1, 0}, displayed}};
        renderer.drawTriangles(texture, BlendMode::Alpha, quad, 4, kIndices, 6);
    }

private:
    explicit QuadNode(TextureId t) : texture(t) {}
    TextureId texture;
};

} // namespace engine::test
