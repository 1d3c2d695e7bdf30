/*
 * Stores a frame as a list of commands plus two shared arrays, one of vertices and one of indices,
 * and compares two such frames. Each triangle batch is appended to the arrays and its command
 * remembers the range it occupies. Comparison walks both command lists in step and checks the
 * bytes of those ranges, so order matters as much as content.
 */
#include "engine/render/FrameRecord.h"

#include <cstring>

namespace engine {

// Vertices are compared as bytes: the struct must have no padding whose contents are unknown.
static_assert(sizeof(Vertex) == 2 * sizeof(Vec2) + sizeof(Color4B),
              "a vertex has no padding, so equal bytes mean equal vertices");

// The vectors keep their capacity, so a record refilled each frame soon stops allocating. Pointers
// obtained from verticesOf or indicesOf must not be used afterwards.
void FrameRecord::clear() {
    commands.clear();
    vertices.clear();
    indices.clear();
}

void FrameRecord::addClear(const Color4B& colour) {
    Command command;
    command.kind = Kind::Clear;
    command.colour = colour;
    commands.push_back(command);
}

void FrameRecord::addTriangles(TextureId texture, BlendMode blend,
                               const std::vector<Vertex>& batchVertices,
                               const std::vector<int>& batchIndices) {
    Command command;
    command.kind = Kind::Triangles;
    command.texture = texture;
    command.blend = blend;
    // Offsets are taken before the append: after a first batch of 4 vertices and 6 indices, the
    // second gets firstVertex 4 and firstIndex 6, while its indices still count from 0.
    command.firstVertex = static_cast<std::uint32_t>(vertices.size());
    command.vertexCount = static_cast<std::uint32_t>(batchVertices.size());
    command.firstIndex = static_cast<std::uint32_t>(indices.size());
    command.indexCount = static_cast<std::uint32_t>(batchIndices.size());
    vertices.insert(vertices.end(), batchVertices.begin(), batchVertices.end());
    indices.insert(indices.end(), batchIndices.begin(), batchIndices.end());
    commands.push_back(command);
}

void FrameRecord::addBeginTarget(TextureId target, const Color4B& clear) {
    Command command;
    command.kind = Kind::BeginTarget;
    command.texture = target;
    command.colour = clear;
    commands.push_back(command);
}

void FrameRecord::addEndTarget() {
    Command command;
    command.kind = Kind::EndTarget;
    commands.push_back(command);
}

// Fields a kind does not use keep their defaults, so comparing them is harmless. The first offsets
// are left out because they follow from the counts of the commands before. Bytes are stricter than
// values: 0.0 and -0.0 count as different.
bool FrameRecord::sameCommand(const Command& mine, const FrameRecord& other,
                              const Command& theirs) const {
    if (mine.kind != theirs.kind || mine.texture != theirs.texture ||
        mine.blend != theirs.blend || !(mine.colour == theirs.colour) ||
        mine.vertexCount != theirs.vertexCount || mine.indexCount != theirs.indexCount) {
        return false;
    }
    // (memcmp must not see the null data of empty vectors, even for no bytes.)
    return (mine.vertexCount == 0 || std::memcmp(verticesOf(mine), other.verticesOf(theirs),
                                                 mine.vertexCount * sizeof(Vertex)) == 0) &&
           (mine.indexCount == 0 || std::memcmp(indicesOf(mine), other.indicesOf(theirs),
                                                mine.indexCount * sizeof(int)) == 0);
}

bool FrameRecord::sameAs(const FrameRecord& other) const {
    // Unequal sizes settle the matter without touching the data; two empty records are the same.
    if (commands.size() != other.commands.size() || vertices.size() != other.vertices.size() ||
        indices.size() != other.indices.size()) {
        return false;
    }
    for (std::size_t i = 0; i < commands.size(); ++i) {
        if (!sameCommand(commands[i], other, other.commands[i])) {
            return false;
        }
    }
    return true;
}

} // namespace engine
