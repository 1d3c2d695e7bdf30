/*
 * Draws new offsets for the grid's vertices on each update before the last, going through
 * shakenGrid, which answers null once the grid is no longer the target's. startWithTarget finds or
 * makes that grid and reseeds the generator, and both stop and the last update put the vertices
 * back to rest.
 */
#include "engine/action/ShakyGrid.h"

#include "engine/base/Create.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ShakyGrid::ShakyGrid(double d, GridSize size, int r, bool z, long s)
    : ActionInterval(d), gridSize(size), range(std::max(r, 0)), shakeZ(z), seed(s), random(s) {}

ShakyGrid* ShakyGrid::create(double duration, GridSize gridSize, int range, bool shakeZ,
                             long seed) {
    return created(new ShakyGrid(duration, gridSize, range, shakeZ, seed));
}

void ShakyGrid::startWithTarget(Node* t) {
    ActionInterval::startWithTarget(t);
    random.reseed(seed);
    NodeGrid* attached = t->getGrid();
    if (attached && attached->getGridSize() == gridSize) {
        grid = attached;
    } else {
        // Null for an impossible size (with a log line): the shake then runs its time and
        // moves nothing.
        grid = NodeGrid::create(gridSize);
        if (grid) {
            t->setGrid(grid.get());
        }
    }
    if (grid) {
        // A grid that was already attached may hold offsets, so it is put to rest first.
        grid->reset();
    }
}

NodeGrid* ShakyGrid::shakenGrid() const {
    // Someone may have detached or replaced the grid meanwhile; that one is not ours to move.
    return target && grid && target->getGrid() == grid.get() ? grid.get() : nullptr;
}

void ShakyGrid::stop() {
    if (NodeGrid* g = shakenGrid()) {
        g->reset();
    }
    // Cleared only after the reset, as shakenGrid needs it to find the grid.
    grid = nullptr;
    ActionInterval::stop();
}

void ShakyGrid::update(double t) {
    NodeGrid* g = shakenGrid();
    if (!g) {
        return;
    }
    if (t >= 1.0) {
        g->reset();
        return;
    }
    const GridSize size = g->getGridSize();
    // Vertices outnumber cells by one each way, hence <=: 4 x 3 cells have 5 x 4 = 20 vertices.
    for (int y = 0; y <= size.height; ++y) {
        for (int x = 0; x <= size.width; ++x) {
            // Separate statements fix the order of the draws; changing it, or drawing z without
            // shakeZ, would change what a seed replays.
            const auto dx = static_cast<float>(random.between(-range, range));
            const auto dy = static_cast<float>(random.between(-range, range));
            const float dz = shakeZ ? static_cast<float>(random.between(-range, range)) : 0.0f;
            g->setOffset(x, y, Vec3{dx, dy, dz});
        }
    }
}

ShakyGrid* ShakyGrid::clone() const {
    return create(duration, gridSize, range, shakeZ, seed);
}

ShakyGrid* ShakyGrid::reverse() const {
    return clone();
}

} // namespace engine
