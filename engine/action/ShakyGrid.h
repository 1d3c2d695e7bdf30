#pragma once

#include "engine/action/Action.h"
#include "engine/base/Random48.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/NodeGrid.h"

namespace engine {

// Shakes its target's picture: on start it attaches a grid of `gridSize` cells to the target
// (or keeps the one attached, when it has that size); every step then moves every vertex of the
// grid to a fresh random offset, a whole number in [-range, range] design units in x and y, and
// in z too when `shakeZ` (z is kept but not drawn). When the shake ends, and also when it is
// removed early, the vertices go back to rest; the grid stays attached for its owner to detach
// (the battle layer does at the end of its frame update), so a shake that follows reuses it.
//
// The offsets come from a generator of the action's own (engine/base/Random48.h), seeded anew
// on every start: a shake replays the same for the same seed and takes no numbers from the
// game's lrand48 stream.
class ShakyGrid : public ActionInterval {
public:
    static constexpr long kDefaultSeed = 0;

    // A range below zero counts as zero.
    static ShakyGrid* create(double duration, GridSize gridSize, int range, bool shakeZ,
                             long seed = kDefaultSeed);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    ShakyGrid* clone() const override;
    // A shake looks the same backwards.
    ShakyGrid* reverse() const override;

    GridSize getGridSize() const { return gridSize; }
    int getRange() const { return range; }
    bool shakesZ() const { return shakeZ; }
    long getSeed() const { return seed; }

private:
    ShakyGrid(double duration, GridSize gridSize, int range, bool shakeZ, long seed);
    // The target's grid when it is still the one this shake moves.
    NodeGrid* shakenGrid() const;

    GridSize gridSize;
    int range;
    bool shakeZ;
    long seed;
    Random48 random;
    RefPtr<NodeGrid> grid;
};

} // namespace engine
