#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec3.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// Cells across and up.
struct GridSize {
    int width = 1;
    int height = 1;

    constexpr bool operator==(const GridSize&) const = default;
};

// A grid laid over a node's content, for effects that bend the drawn picture (the super bomb's
// screen shake). A grid of W x H cells has (W + 1) x (H + 1) vertices; vertex (x, y) rests at
// (x / W, y / H) of the content, (0, 0) its lower-left corner, and each keeps an offset in
// design units, all zero at rest. The engine draws in 2D, so the z of an offset is kept but
// not drawn.
//
// While a node has a grid, Node::visit draws the node's subtree into the grid's render target
// (the size of the node's content, in the node's own space, at full colour), then draws that
// picture as the grid's cells with their corners moved by the offsets, at the node's place,
// with its displayed colour and opacity. The target is made on the first draw and made again
// when the content size changes or the renderer lost its textures (a device reset). The picture
// is drawn with straight-alpha blending twice (into the target, then onto the screen), which is
// exact where the content is opaque, as the battle's scrolling map is everywhere; content that
// is see-through over nothing of its own comes out a little darker.
class NodeGrid : public Ref {
public:
    // More cells than this a side would be a mistake, not an effect.
    static constexpr int kMaxCellsPerSide = 1024;

    // Null (and a log line) for a grid without cells or with more than the most a side.
    static NodeGrid* create(GridSize size);
    ~NodeGrid() override;

    GridSize getGridSize() const { return size; }
    int getVertexCount() const { return (size.width + 1) * (size.height + 1); }

    // Vertex (x, y), x in [0, width], y in [0, height]; zero for a vertex outside the grid.
    Vec3 getOffset(int x, int y) const;
    // A vertex outside the grid is ignored.
    void setOffset(int x, int y, const Vec3& offset);
    // Every offset, row by row from the bottom: vertex (x, y) is at y * (width + 1) + x.
    const std::vector<Vec3>& getOffsets() const { return offsets; }
    // Every vertex back at rest.
    void reset();
    bool isAtRest() const;

    // ---- Drawing, for Node::visit ----
    // Starts drawing into the grid's target, which covers `contentSize`, cleared to
    // transparent. False, with drawing left where it was, when no target can be had (an empty
    // content size, a backend without targets): the node is drawn without its grid then.
    bool beginCapture(Renderer& renderer, const Size& contentSize);
    void endCapture(Renderer& renderer);
    // Draws the captured picture as the cells, their corners moved by the offsets, mapped by
    // `nodeToWorld` and tinted with `displayed`.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& displayed);

private:
    explicit NodeGrid(GridSize size);
    int indexOf(int x, int y) const;
    // A target of `contentSize` in `owner`, made (again) when needed; false when none can be had.
    bool ensureTarget(Renderer& owner, const Size& contentSize);
    // The renderer the target lives in, if that renderer still exists.
    Renderer* liveTargetOwner() const;
    void releaseTarget();

    GridSize size;
    std::vector<Vec3> offsets;

    TextureId target = 0;
    Size targetSize;
    std::uint32_t targetGeneration = 0;
    std::weak_ptr<const Renderer*> targetLiveness;
    const Renderer* targetOwner = nullptr; // compared only, never followed
    bool warnedNoTarget = false;

    // The drawn cells, kept from frame to frame so steady drawing allocates nothing.
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
