/*
 * Rebuilds the cached target lists when their container's stamp no longer matches. Each rebuild
 * empties its list, stamps the container and walks its children, so a null container gives an
 * empty list. Between rebuilds, boss boxes are refreshed one by one.
 */
#include "Classes/objects/HitBoard.h"

#include "Classes/objects/Boss.h"
#include "Classes/objects/Enemy.h"

void HitBoard::Stamp::take(engine::Node* node) {
    container = node;
    transformVersion = node ? node->getTransformVersion() : 0;
    childrenVersion = node ? node->getChildrenVersion() : 0;
}

const HitBoard::AirTargets& HitBoard::takeAirTargets(engine::Node* container) {
    air.clear();
    airStamp.take(container);
    if (!container) {
        return air;
    }
    for (engine::Node* node : container->getChildren()) {
        // The type of a node never changes; its tag and state may, so the bullets ask those.
        if (auto* enemy = dynamic_cast<CEnemy*>(node)) {
            air.add(AirTarget{boxInLayer(enemy), enemy});
        }
    }
    return air;
}

const std::vector<HitBoard::BossTarget>& HitBoard::takeBossTargets(engine::Node* container) {
    bosses.clear();
    bossStamp.take(container);
    if (!container) {
        return bosses;
    }
    for (engine::Node* node : container->getChildren()) {
        if (auto* boss = dynamic_cast<CBoss*>(node)) {
            bosses.push_back(BossTarget{boss->getCurBoundbox(), boss, boss->getChildrenVersion()});
        }
    }
    return bosses;
}

void HitBoard::followHitBoxes() {
    for (BossTarget& target : bosses) {
        // The container's stamp does not show a part moving inside a boss, so each boss's own
        // version is compared. Box, edges and version change together, or bullets would test old
        // edges.
        if (target.boss->getChildrenVersion() != target.partsVersion) {
            target.box = target.boss->getCurBoundbox();
            target.edges = HitEdges::of(target.box);
            target.partsVersion = target.boss->getChildrenVersion();
        }
    }
}
