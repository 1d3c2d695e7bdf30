#pragma once

#include "Classes/objects/HitEdges.h"
#include "Classes/objects/PackedEdges.h"

#include "engine/base/AffineTransform.h"
#include "engine/base/Rect.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

#include <cstdint>
#include <vector>

class CBoss;
class CEnemy;

// A node's box in the battle layer's space: the node's box lives in its parent's space, and
// the parent is a container or batch of the layer. Every bullet asks for its own every frame;
// for a final class (the bullet) the box is worked out in place, without a virtual call.
template <class NodeKind> inline engine::Rect boxInLayer(const NodeKind* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Node* parent = node->getParent();
    return parent ? parent->getNodeToParentTransform().apply(box) : box;
}

// HitEdges::of(boxInLayer(node)), the same floats to the last bit, in fewer steps where the
// parent only moves (AffineTransform::apply() multiplies by a and d, both 1 there, and a
// product by 1 is its factor, whatever the float): every bullet asks for its edges every frame,
// and a call of its own would cost more than the steps saved.
template <class NodeKind>
[[gnu::always_inline]] inline HitEdges edgesInLayer(const NodeKind* node) {
    const engine::Rect box = node->boundingBox();
    const engine::Node* parent = node->getParent();
    if (!parent) {
        return HitEdges::of(box);
    }
    const engine::AffineTransform& t = parent->getNodeToParentTransform();
    if (!parent->transformOnlyMoves()) {
        return HitEdges::of(t.apply(box));
    }
    return HitEdges::of(engine::AffineTransform::spanOf(
        box.getMinX() + t.tx, box.getMaxX() + t.tx, box.getMinY() + t.ty, box.getMaxY() + t.ty));
}

// The targets of the player's bullets with their hit boxes, taken once for all the bullets of
// a step instead of once per bullet and target: every air enemy of the air-enemy container and
// every boss of the boss container, in their containers' order.
//
// Each answer is the boxes as they are at the moment of asking. The board takes them again
// whenever one could have changed since it last took them: an enemy or boss that moved,
// turned or changed its size, one that came, went or changed its place, a container that
// moved, a boss whose hit box moved. Only the boxes are kept; whether a target can be hit
// (its tag, its state) is for the caller to ask the target itself.
class HitBoard {
public:
    struct AirTarget {
        engine::Rect box;        // boxInLayer() of the enemy
        CEnemy* enemy = nullptr; // held by its container while the board is current
        HitEdges edges = HitEdges::of(box);
    };
    // The air targets in their container's order, with their edges packed for the scan of
    // every player's bullet (PackedEdges).
    class AirTargets {
    public:
        using const_iterator = std::vector<AirTarget>::const_iterator;
        const_iterator begin() const { return targets.begin(); }
        const_iterator end() const { return targets.end(); }
        std::size_t size() const { return targets.size(); }
        bool empty() const { return targets.empty(); }
        const AirTarget& operator[](std::size_t i) const { return targets[i]; }
        // Their edges, place by place as above.
        const PackedEdges& edges() const { return packed; }

    private:
        friend class HitBoard;
        void clear() {
            targets.clear();
            packed.clear();
        }
        void add(const AirTarget& target) {
            targets.push_back(target);
            packed.add(target.edges);
        }

        std::vector<AirTarget> targets;
        PackedEdges packed;
    };
    struct BossTarget {
        engine::Rect box;               // the boss's hit box, CBoss::getCurBoundbox()
        CBoss* boss = nullptr;          // held by its container while the board is current
        std::uint64_t partsVersion = 0; // the boss's children when the box was taken
        HitEdges edges = HitEdges::of(box);
    };

    // Every player's bullet asks for both every frame, and almost always the boxes it finds
    // are still current: that check is inline, taking them again is a call.

    // The air enemies of `container` (the nodes that are CEnemy), in its order.
    const AirTargets& airTargets(engine::Node* container) {
        return airStamp.matches(container) ? air : takeAirTargets(container);
    }
    // The bosses of `container` (the nodes that are CBoss), in its order.
    const std::vector<BossTarget>& bossTargets(engine::Node* container) {
        if (!bossStamp.matches(container)) {
            return takeBossTargets(container);
        }
        if (!bosses.empty()) {
            followHitBoxes();
        }
        return bosses;
    }

private:
    // What a container looked like when its children's boxes were taken. The container is
    // held, so that no other node can come to its address and pass for it.
    struct Stamp {
        engine::RefPtr<engine::Node> container;
        std::uint32_t transformVersion = 0;
        std::uint64_t childrenVersion = 0;

        bool matches(const engine::Node* node) const {
            return container.get() == node && node &&
                   node->getTransformVersion() == transformVersion &&
                   node->getChildrenVersion() == childrenVersion;
        }
        void take(engine::Node* node);
    };

    const AirTargets& takeAirTargets(engine::Node* container);
    const std::vector<BossTarget>& takeBossTargets(engine::Node* container);
    // A boss's hit box is a part of the boss: it moves without the boss's container hearing
    // of it.
    void followHitBoxes();

    Stamp airStamp;
    AirTargets air;
    Stamp bossStamp;
    std::vector<BossTarget> bosses;
};
