#pragma once

#include "engine/render/Renderer.h"

#include <cstdint>
#include <vector>

namespace engine {

// One frame's drawing kept as data, in the order it was asked for: clears, triangle batches
// (vertices already in output pixels) and render-target passes. A backend fills it during the
// frame and hands it to SDL at the end, unless it is exactly the frame already on the screen:
// a still picture (a title, a paused battle, an open panel) is then not drawn again.
//
// Exactly means bit for bit: the same commands with the same textures, blend modes, colours,
// vertices and indices. A texture id is never reused and a texture's pixels never change, so
// the same commands draw the same pixels; whatever else changes the picture (the window, a
// texture's sampling, a lost device) is the backend's to report by redrawing.
class FrameRecord {
public:
    enum class Kind : std::uint8_t { Clear, Triangles, BeginTarget, EndTarget };

    struct Command {
        Kind kind = Kind::Clear;
        // Triangles: the texture drawn from (0: none); BeginTarget: the target drawn into.
        TextureId texture = 0;
        BlendMode blend = BlendMode::Alpha;
        // Clear and BeginTarget: the colour the output starts from.
        Color4B colour;
        std::uint32_t firstVertex = 0;
        std::uint32_t vertexCount = 0;
        std::uint32_t firstIndex = 0;
        std::uint32_t indexCount = 0;
    };

    void clear();
    void addClear(const Color4B& colour);
    // Indices are relative to the batch's own first vertex.
    void addTriangles(TextureId texture, BlendMode blend, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices);
    void addBeginTarget(TextureId target, const Color4B& clear);
    void addEndTarget();

    bool isEmpty() const { return commands.empty(); }
    bool sameAs(const FrameRecord& other) const;

    const std::vector<Command>& getCommands() const { return commands; }
    const Vertex* verticesOf(const Command& command) const {
        return vertices.data() + command.firstVertex;
    }
    const int* indicesOf(const Command& command) const {
        return indices.data() + command.firstIndex;
    }

private:
    bool sameCommand(const Command& mine, const FrameRecord& other,
                     const Command& theirs) const;

    std::vector<Command> commands;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
