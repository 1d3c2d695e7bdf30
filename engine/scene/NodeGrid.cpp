/*
 * Bends a node's drawn picture by drawing it as a mesh whose corners can be moved. A frame goes
 * through beginCapture, which gets a render target by way of ensureTarget and starts drawing into
 * it, then endCapture, then draw, which maps the captured picture onto the displaced cells. The
 * offsets are set separately and read afresh in each draw. The target stays from frame to frame
 * and is tied to one renderer, texture generation and content size; a change in one of these makes
 * a new target.
 */
#include "engine/scene/NodeGrid.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

NodeGrid* NodeGrid::create(GridSize size) {
    // The upper limit also keeps the int arithmetic on cell and vertex counts in range: at 1024 a
    // side there are 1025 * 1025 = 1050625 vertices.
    if (size.width < 1 || size.height < 1 || size.width > kMaxCellsPerSide ||
        size.height > kMaxCellsPerSide) {
        log("NodeGrid: a grid of %d x %d cells cannot be made", size.width, size.height);
        return nullptr;
    }
    return created(new NodeGrid(size));
}

NodeGrid::NodeGrid(GridSize gridSize)
    : size(gridSize),
      offsets(static_cast<std::size_t>((gridSize.width + 1) * (gridSize.height + 1))) {}

NodeGrid::~NodeGrid() {
    releaseTarget();
}

// Rows are width + 1 long, because a row has one more vertex than it has cells. In a 2 x 1 grid
// the last vertex (2, 1) is at 1 * 3 + 2 = 5, the last of six offsets. The -1 lets getOffset and
// setOffset turn down outside vertices with one test.
int NodeGrid::indexOf(int x, int y) const {
    if (x < 0 || y < 0 || x > size.width || y > size.height) {
        return -1;
    }
    return y * (size.width + 1) + x;
}

Vec3 NodeGrid::getOffset(int x, int y) const {
    const int i = indexOf(x, y);
    return i < 0 ? Vec3{} : offsets[static_cast<std::size_t>(i)];
}

void NodeGrid::setOffset(int x, int y, const Vec3& offset) {
    if (const int i = indexOf(x, y); i >= 0) {
        offsets[static_cast<std::size_t>(i)] = offset;
    }
}

void NodeGrid::reset() {
    std::fill(offsets.begin(), offsets.end(), Vec3{});
}

bool NodeGrid::isAtRest() const {
    return std::all_of(offsets.begin(), offsets.end(), [](const Vec3& o) { return o == Vec3{}; });
}

// ---- Drawing ----

Renderer* NodeGrid::liveTargetOwner() const {
    // The pointer comes out of the liveness token rather than from targetOwner, which may dangle
    // once the renderer is gone.
    std::shared_ptr<const Renderer*> alive = targetLiveness.lock();
    return alive ? const_cast<Renderer*>(*alive) : nullptr;
}

void NodeGrid::releaseTarget() {
    if (Renderer* owner = liveTargetOwner(); owner && target != 0) {
        // After a device reset the id is stale, which the renderer ignores.
        owner->destroyTexture(target);
    }
    // These are cleared even when the renderer no longer exists, so a stale id can't be drawn or
    // destroyed a second time.
    target = 0;
    targetOwner = nullptr;
    targetLiveness.reset();
}

bool NodeGrid::ensureTarget(Renderer& owner, const Size& contentSize) {
    // The same address with a live token is the same renderer (as textures check it).
    if (target != 0 && targetOwner == &owner && !targetLiveness.expired() &&
        targetGeneration == owner.getTextureGeneration() && targetSize == contentSize) {
        return true;
    }
    // The old target goes before its id is overwritten, since the id is the one handle by which it
    // can be destroyed.
    releaseTarget();
    target = owner.createRenderTarget(contentSize);
    if (target == 0) {
        // Said once, not every frame: the node is drawn without its grid meanwhile.
        if (!warnedNoTarget) {
            log("NodeGrid: no %gx%g render target; the node is drawn without its grid",
                static_cast<double>(contentSize.width), static_cast<double>(contentSize.height));
            warnedNoTarget = true;
        }
        return false;
    }
    warnedNoTarget = false;
    // draw() scales the mesh by this size, so it has to describe the target just made.
    targetSize = contentSize;
    targetGeneration = owner.getTextureGeneration();
    targetLiveness = owner.getLiveness();
    targetOwner = &owner;
    return true;
}

bool NodeGrid::beginCapture(Renderer& renderer, const Size& contentSize) {
    // The picture is drawn straight into the renderer that keeps the textures: a wrapper in
    // between (a clipping one, say) works in screen space, which the target's space is not.
    Renderer& owner = renderer.getTextureOwner();
    return ensureTarget(owner, contentSize) && owner.beginRenderTarget(target, Color4B{0, 0, 0, 0});
}

void NodeGrid::endCapture(Renderer& renderer) {
    renderer.getTextureOwner().endRenderTarget();
}

void NodeGrid::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                    const Color4B& displayed) {
    // Zero here means that no capture target was obtained, or that it was released.
    if (target == 0) {
        return;
    }
    const int across = size.width + 1;
    const auto count = static_cast<std::size_t>(getVertexCount());
    vertices.resize(count);
    // The loops follow the layout of indexOf, so i picks the matching offset. With 4 cells across
    // a target 200 wide, vertex x = 1 has fx = 0.25 and rests at 50, before its offset is added.
    for (int y = 0; y <= size.height; ++y) {
        const float fy = static_cast<float>(y) / static_cast<float>(size.height);
        for (int x = 0; x <= size.width; ++x) {
            const float fx = static_cast<float>(x) / static_cast<float>(size.width);
            const auto i = static_cast<std::size_t>(y * across + x);
            const Vec3& o = offsets[i];
            const Vec2 local{fx * targetSize.width + o.x, fy * targetSize.height + o.y};
            // The picture's top row is the content's top edge (v runs down).
            vertices[i] = Vertex{nodeToWorld.apply(local), Vec2{fx, 1.0f - fy}, displayed};
        }
    }
    // The indices depend on the grid size alone, which is fixed at construction, so they are built
    // once. In a 2 x 1 grid the right-hand cell has bottomLeft 1 and topLeft 4, giving the
    // triangles 1, 2, 4 and 4, 2, 5.
    if (indices.empty()) {
        indices.reserve(static_cast<std::size_t>(size.width * size.height * 6));
        for (int y = 0; y < size.height; ++y) {
            for (int x = 0; x < size.width; ++x) {
                const int bottomLeft = y * across + x;
                const int topLeft = bottomLeft + across;
                indices.insert(indices.end(), {bottomLeft, bottomLeft + 1, topLeft, topLeft,
                                               bottomLeft + 1, topLeft + 1});
            }
        }
    }
    renderer.drawTriangles(target, BlendMode::Alpha, vertices.data(), vertices.size(),
                           indices.data(), indices.size());
}

} // namespace engine
