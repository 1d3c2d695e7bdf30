/*
 * Runs one movement at a time by keeping its index and a clock. A start by name is turned into a
 * start by index, which resets the clock and shows the pose at time zero; updates then advance the
 * clock, wrap or stop it at the duration, and write the pose for that time to the armature's
 * sprites. The pose step does not check the index, so its callers must.
 */
#include "engine/ui/ArmatureAnimation.h"

#include "engine/base/Log.h"
#include "engine/ui/Armature.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

int ArmatureAnimation::getMovementCount() const {
    const ArmatureData* data = armature.getArmatureData();
    return data ? static_cast<int>(data->movements.size()) : 0;
}

bool ArmatureAnimation::play(const std::string& name, ArmatureLoop loop) {
    const ArmatureData* data = armature.getArmatureData();
    if (data) {
        for (std::size_t i = 0; i < data->movements.size(); ++i) {
            if (data->movements[i].name == name) {
                return playByIndex(static_cast<int>(i), loop);
            }
        }
    }
    log("Armature '%s': no animation named '%s'", armature.getArmatureName().c_str(), name.c_str());
    return false;
}

bool ArmatureAnimation::playByIndex(int index, ArmatureLoop loop) {
    // The count is 0 without data, so this test also keeps the data pointer used below from being
    // null.
    if (index < 0 || index >= getMovementCount()) {
        log("Armature '%s': no animation number %d (it has %d)", armature.getArmatureName().c_str(),
            index, getMovementCount());
        return false;
    }
    const ArmatureMovement& movement =
        armature.getArmatureData()->movements[static_cast<std::size_t>(index)];
    current = index;
    elapsed = 0.0f;
    looping = loop == ArmatureLoop::Default ? movement.loop : loop == ArmatureLoop::Forever;
    playing = true;
    paused = false;
    // A movement writes just the channels it has keys for; without the reset, a rotation left by
    // the previous movement would stay.
    armature.resetPose();
    applyPose(0.0f);
    return true;
}

void ArmatureAnimation::update(float dt) {
    if (!playing || paused || current < 0 || current >= getMovementCount()) {
        return;
    }
    const ArmatureMovement& movement =
        armature.getArmatureData()->movements[static_cast<std::size_t>(current)];
    elapsed += dt * speedScale;
    if (elapsed >= movement.duration) {
        if (looping) {
            // The remainder carries over: with a duration of 2, an elapsed 2.3 goes on at 0.3. The
            // parser refuses durations of 0 or less, so the divisor is positive.
            elapsed = std::fmod(elapsed, movement.duration);
        } else {
            // Set to the exact end, so the applyPose below still shows the last pose before
            // updates cease.
            elapsed = movement.duration;
            playing = false;
        }
    }
    applyPose(elapsed);
}

void ArmatureAnimation::applyPose(float time) {
    const ArmatureMovement& movement =
        armature.getArmatureData()->movements[static_cast<std::size_t>(current)];
    for (const ArmatureTrack& track : movement.tracks) {
        Sprite* sprite = armature.getPart(track.part);
        if (!sprite) {
            continue;
        }
        // KeyChannel::at reads the first key unchecked, so an empty channel must be skipped; the
        // part then keeps its rest value.
        if (!track.position.empty()) {
            sprite->setPosition(track.position.at(time));
        }
        if (!track.rotation.empty()) {
            sprite->setRotation(track.rotation.at(time));
        }
        if (!track.scale.empty()) {
            const Vec2 s = track.scale.at(time);
            sprite->setScale(s.x, s.y);
        }
        if (!track.opacity.empty()) {
            const float o = std::clamp(track.opacity.at(time), 0.0f, 255.0f);
            sprite->setOpacity(static_cast<std::uint8_t>(std::lround(o)));
        }
    }
}

} // namespace engine::ui
