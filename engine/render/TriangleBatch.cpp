/*
 * Joins submissions that share a texture and blend mode into one vertex list and one index list,
 * which begin() and clear() empty.
 */
#include "engine/render/TriangleBatch.h"

namespace engine {

void TriangleBatch::begin(TextureId t, BlendMode b) {
    texture = t;
    blend = b;
    vertices.clear();
    indices.clear();
}

std::size_t TriangleBatch::append(const Vertex* vertexData, std::size_t vertexCount,
                                  const int* indexData, std::size_t indexCount) {
    const std::size_t base = vertices.size();
    vertices.insert(vertices.end(), vertexData, vertexData + vertexCount);
    // With 4 vertices already held, incoming indices 0, 1, 2 are stored as 4, 5, 6, so they still
    // point at their own vertices.
    const int shift = static_cast<int>(base);
    if (indexData) {
        for (std::size_t i = 0; i < indexCount; ++i) {
            indices.push_back(indexData[i] + shift);
        }
    } else {
        for (std::size_t i = 0; i < vertexCount; ++i) {
            indices.push_back(static_cast<int>(i) + shift);
        }
    }
    return base;
}

void TriangleBatch::clear() {
    vertices.clear();
    indices.clear();
}

} // namespace engine
