#pragma once

#include "Classes/objects/HitEdges.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

// Boxes by their edges, packed edge by edge four to a block (the four left edges, then the four
// bottom ones, ...), so that one test takes a whole block at once and one question asks whether
// any of two blocks overlaps: every player's bullet tests its box against every air enemy every
// frame, and almost every pair misses. Before the blocks, one test against the box around all
// the boxes: the bullets fly below most of the wave most of the time, and miss it all at once.
class PackedEdges {
public:
    void clear() {
        blocks.clear();
        count = 0;
        around = kAroundNothing;
    }
    void add(const HitEdges& edges) {
        takeIntoAround(edges);
        if (count % (2 * kLanes) == 0) {
            blocks.push_back(kEmptyBlock);
            blocks.push_back(kEmptyBlock);
        }
        Block& block = blocks[count / kLanes];
        const std::size_t lane = count % kLanes;
        block.minX[lane] = edges.minX;
        block.minY[lane] = edges.minY;
        block.maxX[lane] = edges.maxX;
        block.maxY[lane] = edges.maxY;
        ++count;
    }
    std::size_t size() const { return count; }
    // Whether `box` misses the box around them all, and so every one of them, in a single
    // test (a box that misses them all may still pass this one).
    bool missesAll(const HitEdges& box) const {
        const Lanes lanes{box.minX, box.minY, -box.maxX, -box.maxY};
        return !noneSet(around < lanes);
    }

    // Calls `visit(i)` with the place i of every box that overlaps `box` (as
    // HitEdges::overlaps() has it), in order, until a call returns true; returns whether one
    // did.
    template <class Visit> bool visitOverlapping(const HitEdges& box, Visit&& visit) const {
        if (missesAll(box)) {
            return false;
        }
        const Lanes boxMinX{box.minX, box.minX, box.minX, box.minX};
        const Lanes boxMinY{box.minY, box.minY, box.minY, box.minY};
        const Lanes boxMaxX{box.maxX, box.maxX, box.maxX, box.maxX};
        const Lanes boxMaxY{box.maxY, box.maxY, box.maxY, box.maxY};
        const auto missedIn = [&](const Block& block) -> Mask {
            return (block.maxX < boxMinX) | (boxMaxX < block.minX) | (block.maxY < boxMinY) |
                   (boxMaxY < block.minY);
        };
        const Block* const end = blocks.data() + blocks.size();
        for (const Block* pair = blocks.data(); pair != end; pair += 2) {
            const Mask missed[2] = {missedIn(pair[0]), missedIn(pair[1])};
            if (allMissed(missed[0] & missed[1])) {
                continue;
            }
            const auto first = static_cast<std::size_t>(pair - blocks.data()) * kLanes;
            for (std::size_t lane = 0; lane < 2 * kLanes; ++lane) {
                const std::size_t i = first + lane;
                if (missed[lane / kLanes][lane % kLanes] == 0 && i < count && visit(i)) {
                    return true;
                }
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kLanes = 4;
    using Lanes [[gnu::vector_size(kLanes * sizeof(float))]] = float;
    using Mask [[gnu::vector_size(kLanes * sizeof(std::int32_t))]] = std::int32_t;
    struct Block {
        Lanes minX, minY, maxX, maxY;
    };
    // The lanes past the last box: no finite box overlaps them.
    static constexpr float kInf = std::numeric_limits<float>::infinity();
    static constexpr Block kEmptyBlock{{kInf, kInf, kInf, kInf},
                                       {kInf, kInf, kInf, kInf},
                                       {-kInf, -kInf, -kInf, -kInf},
                                       {-kInf, -kInf, -kInf, -kInf}};

    // The box around every box, as the four lanes {maxX, maxY, -minX, -minY}: a box misses it
    // when any lane is below the same lane of {minX, minY, -maxX, -maxY} of that box (a negation
    // is exact and turns `a < b` into `-b < -a`). Around nothing it is {-inf, -inf, -inf, -inf},
    // which every box misses but one that is not a number or reaches infinity on every side. A box
    // that is not a number overlaps everything: taking one in makes the box around {inf, inf, inf,
    // inf}, which no box misses.
    static constexpr Lanes kAroundNothing{-kInf, -kInf, -kInf, -kInf};
    void takeIntoAround(const HitEdges& edges) {
        const Lanes lanes{edges.maxX, edges.maxY, -edges.minX, -edges.minY};
        const Mask notNumbers = lanes != lanes;
        if (!noneSet(notNumbers)) {
            around = Lanes{kInf, kInf, kInf, kInf};
            return;
        }
        // The larger of each lane; an infinity in `around` stays (never smaller than a lane).
        around = around < lanes ? lanes : around;
    }
    static bool noneSet(Mask mask) {
        std::uint64_t halves[2];
        std::memcpy(halves, &mask, sizeof halves);
        return (halves[0] | halves[1]) == 0;
    }

    static bool allMissed(Mask missed) {
        std::uint64_t halves[2];
        std::memcpy(halves, &missed, sizeof halves);
        return (halves[0] & halves[1]) == ~std::uint64_t{0};
    }

    // Always an even number of blocks: they are tested two at a time.
    std::vector<Block> blocks;
    std::size_t count = 0;
    Lanes around = kAroundNothing;
};
