/*
 * Builds the Sky that the steering works on from what the game shows in one step. Velocities come
 * from comparing places: motionOf notes each centre in now and looks the same id up in before, and
 * read swaps the two maps at the end. The ids serve only as keys and are never followed as
 * pointers.
 */
#include "platform/autopilot/SkyReader.h"

#include "platform/shell/GameStep.h"

#include <optional>

namespace autopilot {

namespace {

// A thing that moved further than this in one step is taken for another one that came to the
// same place in memory, not for a fast one.
constexpr float kFastestStep = 60.0f;

engine::Vec2 centreOf(const engine::Rect& box) {
    return {box.getMidX(), box.getMidY()};
}

// The enemy worth flying under: the lowest one on the screen above the craft; none when the
// sky is empty.
std::optional<float> airAim(const player_view::Sky& seen, engine::Vec2 craft) {
    std::optional<float> aim;
    float lowest = 0.0f;
    for (const player_view::Sky::Enemy& enemy : seen.enemies) {
        if (!enemy.hittable) {
            continue;
        }
        const engine::Vec2 at = centreOf(enemy.box);
        // Only enemies more than 80 above the craft's centre count; of two at the same height the
        // first one listed stays.
        if (at.y > craft.y + 80.0f && (!aim || at.y < lowest)) {
            aim = at.x;
            lowest = at.y;
        }
    }
    return aim;
}

std::optional<float> bossAim(const player_view::Sky& seen) {
    if (!seen.boss) {
        return std::nullopt;
    }
    return seen.boss->getMidX();
}

} // namespace

engine::Vec2 SkyReader::motionOf(const void* id, engine::Vec2 centre, engine::Vec2 firstGuess) {
    // Noted even when the first guess is returned, so that the next step has a place to compare
    // with.
    now[id] = centre;
    const auto seen = before.find(id);
    if (seen == before.end()) {
        return firstGuess;
    }
    const engine::Vec2 moved = centre - seen->second;
    return moved.length() > kFastestStep ? firstGuess : moved;
}

Sky SkyReader::read(const player_view::Sky& seen, const player_view::Battle& battle,
                    const void* battleId, std::uint64_t step) {
    // Places from step 10 compared at step 13 would pass three steps of motion off as one.
    if (battleId != lastBattle || step != lastStep + 1) {
        before.clear();
    }
    lastBattle = battleId;
    lastStep = step;
    now.clear();

    Sky sky;
    sky.stepX = seen.stepX;
    sky.stepY = seen.stepY;
    if (seen.craft) {
        sky.craft = centreOf(*seen.craft);
        sky.craftHitBox = seen.craft->size;
        const engine::Size& picture = seen.craftPicture;
        // The centre stays half a picture from each edge: a picture 100 wide on a screen 1280 wide
        // leaves x from 50 to 1230.
        sky.craftRoom = {picture.width / 2, picture.height / 2, seen.screen.width - picture.width,
                         seen.screen.height - picture.height};
    }
    for (const player_view::Sky::Shot& shot : seen.shots) {
        const engine::Vec2 ownHeading =
            shot.ownVelocity * static_cast<float>(host::kGameStepSeconds);
        sky.obstacles.push_back(
            {shot.box, motionOf(shot.id, centreOf(shot.box), ownHeading), Obstacle::Kind::Shot});
    }
    for (const player_view::Sky::Enemy& enemy : seen.enemies) {
        if (enemy.rams) {
            sky.obstacles.push_back({enemy.box, motionOf(enemy.id, centreOf(enemy.box), {}),
                                     Obstacle::Kind::Body});
        }
    }
    sky.items = seen.items;
    sky.aimX = battle.state == player_view::kBattleBoss ? bossAim(seen) : airAim(seen, sky.craft);
    // Outside the boss state, a boss that is there is still aimed at when no enemy qualifies.
    if (!sky.aimX) {
        sky.aimX = bossAim(seen);
    }
    // Ids not met in this step drop out here, so one that comes back later starts from its first
    // guess.
    before.swap(now);
    return sky;
}

} // namespace autopilot
