/*
 * Reduces the game's state to one hash per group and a final hash over the groups. digestGameState
 * fills a GroupHasher for each: addData and addBattle read fixed lists of fields, while
 * ObjectGroups walks the running scene and sorts its nodes by class. The values pass through the
 * add overloads of Hasher, whose running hash depends on the order of the calls. Adding, dropping
 * or reordering a field therefore changes the digest, and digests taken before and after such a
 * change cannot be compared.
 */
#include "Classes/app/StateDigest.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/Player.h"
#include "Classes/objects/Props.h"
#include "Classes/objects/SuperBomb.h"

#include "engine/base/Clock.h"
#include "engine/base/LibraryRandom.h"
#include "engine/base/Vec2.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"

#include <cmath>
#include <string_view>
#include <typeinfo>

namespace {

// FNV-1a over the bytes of each value, low byte first, so the digest is the same on every
// machine the game builds for.
class Hasher {
public:
    // Each round xors in one byte and then multiplies, and the unsigned product simply wraps. For
    // 0x0102 the byte 0x02 goes in first, then 0x01, then six zero bytes.
    void add(std::uint64_t value) {
        for (int byte = 0; byte < 8; ++byte) {
            hash = (hash ^ ((value >> (8 * byte)) & 0xFF)) * kPrime;
        }
    }
    // A negative number wraps to its two's complement pattern, so -1 feeds eight 0xFF bytes. The
    // int overload widens with the sign first, so an int and a 64-bit integer of equal value hash
    // alike.
    void add(std::int64_t value) { add(static_cast<std::uint64_t>(value)); }
    void add(int value) { add(static_cast<std::int64_t>(value)); }
    void add(bool value) { add(std::uint64_t{value ? 1u : 0u}); }
    // To 1/1000: positions and timers agree to well below what a player could see, and the
    // digest does not hang on how the last bit of a float was printed. What cannot be a
    // number is a value of its own.
    void add(float value) {
        // The bound keeps the conversion below in range: 1e12 times 1000 is 1e15, well under the
        // 9.2e18 a signed 64-bit integer holds. Finite values past the bound share the codes of
        // the infinities: 2e12 and +infinity both give 1, their negatives 2, and NaN gives 0.
        if (!std::isfinite(value) || std::fabs(value) > 1e12f) {
            add(std::uint64_t{0x7FF0'0000'0000'0001});
            add(std::uint64_t{std::isnan(value) ? 0u : value > 0 ? 1u : 2u});
            return;
        }
        // Rounds to the nearest thousandth: 1.2344 becomes 1234, and -0.0004 becomes 0, the same
        // as 0.0. The product is taken in double so that it is not rounded to float precision
        // first.
        add(static_cast<std::int64_t>(std::llround(static_cast<double>(value) * 1000.0)));
    }
    void add(engine::Vec2 point) {
        add(point.x);
        add(point.y);
    }
    void add(engine::TimeStamp time) {
        add(time.seconds);
        add(time.microseconds);
    }
    // The length goes in first to keep neighbouring texts apart: "ab" then "c" differs from "a"
    // then "bc". The cast to unsigned char stops a byte above 0x7F from being sign-extended over
    // the upper bits of the hash.
    void add(std::string_view text) {
        add(static_cast<std::uint64_t>(text.size()));
        for (const char c : text) {
            hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
        }
    }

    std::uint64_t value() const { return hash; }

private:
    static constexpr std::uint64_t kOffset = 0xCBF2'9CE4'8422'2325;
    static constexpr std::uint64_t kPrime = 0x0000'0100'0000'01B3;
    std::uint64_t hash = kOffset;
};

// The name is only pointed to, which works because the hashers are built from string literals;
// done() copies it into the result. The count stays outside this hash and enters the whole digest
// separately.
struct GroupHasher {
    const char* name;
    Hasher hash;
    std::uint64_t count = 0;

    StateDigest::Group done() const { return {name, count, hash.value()}; }
};

void addData(GroupHasher& group) {
    const CGlobalData& data = CGlobalData::getSingleton();
    group.count = 1;
    Hasher& h = group.hash;
    // The selection and the battle's running state. itemSoundId is left out: it is the sound
    // device's handle, not the game's.
    h.add(data.selectedPlaneId);
    h.add(static_cast<int>(data.curPlaneData.kind));
    h.add(data.curLevelData.level);
    h.add(data.score);
    h.add(data.lifeNum);
    h.add(data.superBombCharge);
    h.add(data.isLevelClear);
    h.add(data.bossHpPercentage);
    h.add(data.gameClock);
    h.add(data.lastDropTime);
    h.add(data.lastHitTime);
    h.add(data.hitCount);
    h.add(data.maxHitCount);
    h.add(data.enemyNum);
    h.add(data.killNum);
    // Only the length goes in here, not the entries.
    h.add(static_cast<std::uint64_t>(data.flyDataList.size()));
    // Settings and progress: what a battle reads from them and what it earns.
    h.add(data.difficulty);
    h.add(data.levelUnlock);
    h.add(data.planeUnlock);
    h.add(data.superBombNum);
    h.add(data.goldCoins);
    h.add(data.playerPoint);
    for (const int score : data.levelScore) {
        h.add(score);
    }
    for (const int score : data.levelMaxScoreList) {
        h.add(score);
    }
    for (const bool unlocked : data.planeUnlockList) {
        h.add(unlocked);
    }
    for (const int unlocked : data.planeLevelUnlockList) {
        h.add(unlocked);
    }
}

void addBattle(GroupHasher& group, const CGameLayer& battle) {
    // One record while a battle runs. Without a battle this function is not called and the group
    // keeps its count of 0.
    group.count = 1;
    Hasher& h = group.hash;
    h.add(battle.battleState);
    h.add(battle.stopReturnState);
    h.add(battle.resurgenceReturnState);
    h.add(battle.resurgenceCount);
    h.add(battle.bossNameShown);
    h.add(battle.levelClock);
    h.add(battle.landingTimer);
    h.add(battle.levelId);
    // releaseSpawn erases each entry it releases, so the length tells how far the waves have come.
    h.add(static_cast<std::uint64_t>(battle.flyList.size()));
    h.add(battle.stars);
    h.add(battle.isRecord);
    for (std::size_t arrow = 0; arrow < battle.arrowHeld.size(); ++arrow) {
        h.add(battle.arrowHeld[arrow]);
        h.add(battle.arrowReleased[arrow]);
    }
    h.add(battle.touchId);
}

// The groups the scene's objects fall into, filled by one walk of the node tree in its
// order (the order objects were added, the order the game updates them).
struct ObjectGroups {
    GroupHasher craft{"craft", {}};
    GroupHasher enemies{"enemies", {}};
    GroupHasher bosses{"bosses", {}};
    GroupHasher bullets{"bullets", {}};
    GroupHasher items{"items", {}};
    GroupHasher bombs{"bombs", {}};

    // A parent is noted before its children. The walk also goes on below a recognised object, so
    // game objects nested under one another are all found.
    void walk(const engine::Node& node) {
        note(node);
        for (const engine::Node* child : node.getChildren()) {
            walk(*child);
        }
    }

private:
    void note(const engine::Node& node) {
        // The first matching class wins, so a node enters one group at most. The casts look at the
        // real type, so a class derived from CBoss counts as a boss. A node that matches nothing
        // adds nothing itself.
        if (const auto* plane = dynamic_cast<const CPlayer*>(&node)) {
            Hasher& h = counted(craft);
            h.add(static_cast<int>(plane->stats.kind));
            h.add(plane->state);
            h.add(plane->getPosition());
            h.add(plane->stats.health);
            h.add(plane->powerLevel);
            h.add(plane->powerTimer);
        } else if (const auto* enemy = dynamic_cast<const CEnemy*>(&node)) {
            Hasher& h = counted(enemies);
            h.add(static_cast<int>(enemy->kind));
            h.add(enemy->state);
            h.add(enemy->getPosition());
            h.add(enemy->hp);
        } else if (const auto* boss = dynamic_cast<const CBoss*>(&node)) {
            Hasher& h = counted(bosses);
            h.add(boss->bossNumber());
            h.add(boss->state);
            h.add(boss->getPosition());
            h.add(boss->hp);
        } else if (const auto* bullet = dynamic_cast<const CBullet*>(&node)) {
            Hasher& h = counted(bullets);
            h.add(bullet->getTag());
            h.add(static_cast<int>(bullet->kind));
            h.add(bullet->state);
            h.add(bullet->getPosition());
            h.add(bullet->damage);
        } else if (const auto* item = dynamic_cast<const CProps*>(&node)) {
            Hasher& h = counted(items);
            h.add(static_cast<int>(item->kind));
            h.add(item->state);
            h.add(item->getPosition());
        } else if (const auto* bomb = dynamic_cast<const CSuperBomb*>(&node)) {
            Hasher& h = counted(bombs);
            h.add(bomb->getPosition());
        }
    }

    // Counting and handing out the hash in one step keeps the count equal to the number of objects
    // hashed.
    static Hasher& counted(GroupHasher& group) {
        ++group.count;
        return group.hash;
    }
};

std::string layerClass(const engine::Scene* scene) {
    if (!scene) {
        return "none";
    }
    if (scene->getChildren().empty()) {
        return "empty";
    }
    // The first child stands for the layer. Applied to a reference of a polymorphic type, typeid
    // names the object's real class, so a battle does not report itself as a plain engine::Node.
    const engine::Node& layer = *scene->getChildren().front();
    // The implementation's type name: the same for every build of one compiler, and a
    // replay's digest is only compared within one build id.
    return typeid(layer).name();
}

} // namespace

StateDigest digestGameState() {
    GroupHasher data{"data", {}};
    addData(data);

    GroupHasher random{"random", {}};
    random.count = 1;
    random.hash.add(engine::libraryRandomState());

    const engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    GroupHasher layer{"layer", {}};
    layer.count = scene && !scene->getChildren().empty() ? 1 : 0;
    layer.hash.add(layerClass(scene));

    GroupHasher battle{"battle", {}};
    if (const CGameLayer* running = battleLayer()) {
        addBattle(battle, *running);
    }

    ObjectGroups objects;
    if (scene) {
        objects.walk(*scene);
    }

    StateDigest digest;
    // This order is part of the result: the whole digest below depends on it, and the header lists
    // the groups in the same order.
    for (const GroupHasher* group :
         {&data, &random, &layer, &battle, &objects.craft, &objects.enemies, &objects.bosses,
          &objects.bullets, &objects.items, &objects.bombs}) {
        digest.groups.push_back(group->done());
    }
    Hasher whole;
    // An empty group still counts: it adds its name, a count of 0 and the untouched starting hash.
    for (const StateDigest::Group& group : digest.groups) {
        whole.add(std::string_view(group.name));
        whole.add(group.count);
        whole.add(group.digest);
    }
    digest.digest = whole.value();
    return digest;
}
