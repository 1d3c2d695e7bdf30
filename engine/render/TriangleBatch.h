#pragma once

#include "engine/render/Renderer.h"

#include <cstddef>
#include <vector>

namespace engine {

// The draw call a backend is building: consecutive submissions with the same texture and blend
// mode land here until one of them changes. The buffers keep their capacity from frame to
// frame, so steady drawing allocates nothing.
class TriangleBatch {
public:
    bool isEmpty() const { return indices.empty(); }
    bool accepts(TextureId t, BlendMode b) const {
        return isEmpty() || (t == texture && b == blend);
    }

    // Starts a new call; the caller flushes the previous one first.
    void begin(TextureId t, BlendMode b);
    // Appends vertices and their indices (shifted past the vertices already held); null indices
    // mean a plain triangle list. Returns the index of the first appended vertex.
    std::size_t append(const Vertex* vertices, std::size_t vertexCount, const int* indexData,
                       std::size_t indexCount);
    void clear();

    TextureId getTexture() const { return texture; }
    BlendMode getBlend() const { return blend; }
    std::vector<Vertex>& getVertices() { return vertices; }
    const std::vector<Vertex>& getVertices() const { return vertices; }
    const std::vector<int>& getIndices() const { return indices; }

private:
    TextureId texture = 0;
    BlendMode blend = BlendMode::Alpha;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
