// Feeds arbitrary bytes to the armature-file reader (ArmatureDataManager), then builds and
// plays what it read. Whatever the file holds:
//   - a refused file always says why;
//   - every armature it names can be found by that name, and what was read holds together: a
//     size and opacities in range, finite numbers, animations of positive length whose tracks
//     move parts the armature has, with keys at times of 0 or more in time order;
//   - a built armature has one part sprite for each part whose frame is in the sprite-frame
//     cache, and none for the others (half the frames are made to exist, the rest missing);
//   - playing any animation for any time leaves it inside its length (a non-looping one
//     stopped on its end), and every part's pose finite.

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"
#include "engine/ui/Armature.h"
#include "engine/ui/ArmatureDataManager.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::ui::ArmatureData;

const std::string kFile = "fuzz.ExportJson";

engine::RefPtr<engine::Texture> frameTexture;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

bool finite(engine::Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

template <typename T> bool inTimeOrder(const engine::ui::KeyChannel<T>& channel) {
    for (std::size_t i = 0; i < channel.keys.size(); ++i) {
        const float time = channel.keys[i].first;
        if (!std::isfinite(time) || time < 0.0f || (i > 0 && time < channel.keys[i - 1].first)) {
            return false;
        }
    }
    return true;
}

void checkData(const ArmatureData& data) {
    check(!data.name.empty());
    check(std::isfinite(data.size.width) && std::isfinite(data.size.height) &&
          data.size.width >= 0.0f && data.size.height >= 0.0f);
    std::set<std::string> partNames;
    for (const engine::ui::ArmaturePart& part : data.parts) {
        partNames.insert(part.name);
        check(finite(part.position) && finite(part.anchor) && finite(part.scale) &&
              std::isfinite(part.rotation));
        check(part.opacity >= 0.0f && part.opacity <= 255.0f);
    }
    for (const engine::ui::ArmatureMovement& movement : data.movements) {
        check(std::isfinite(movement.duration) && movement.duration > 0.0f);
        for (const engine::ui::ArmatureTrack& track : movement.tracks) {
            check(partNames.count(track.part) == 1);
            check(inTimeOrder(track.position) && inTimeOrder(track.rotation) &&
                  inTimeOrder(track.scale) && inTimeOrder(track.opacity));
            for (const auto& [time, value] : track.opacity.keys) {
                check(value >= 0.0f && value <= 255.0f);
            }
        }
    }
}

void checkPose(const engine::ui::Armature& armature) {
    for (const engine::Node* part : armature.getChildren()) {
        check(finite(part->getPosition()) && std::isfinite(part->getRotation()) &&
              std::isfinite(part->getScaleX()) && std::isfinite(part->getScaleY()));
    }
}

// Every other distinct frame name the parts use is made to exist; returns those names.
std::set<std::string> provideHalfTheFrames(const ArmatureData& data) {
    std::set<std::string> provided;
    std::set<std::string> seen;
    auto& frames = engine::SpriteFrameCache::getInstance();
    for (const engine::ui::ArmaturePart& part : data.parts) {
        if (!seen.insert(part.frame).second || seen.size() % 2 == 0 ||
            frames.getSpriteFrameByName(part.frame)) {
            continue;
        }
        frames.addSpriteFrame(
            engine::SpriteFrame::createWithTexture(frameTexture.get(), engine::Rect{0, 0, 2, 2}),
            part.frame);
        provided.insert(part.frame);
    }
    return provided;
}

void buildAndPlay(const std::string& name, const ArmatureData& data) {
    const std::set<std::string> provided = provideHalfTheFrames(data);
    engine::RefPtr<engine::ui::Armature> armature = engine::ui::Armature::create(name);
    check(armature && armature->getArmatureData() == &data);
    const auto withFrame = std::count_if(
        data.parts.begin(), data.parts.end(), [](const engine::ui::ArmaturePart& part) {
            return engine::SpriteFrameCache::getInstance().getSpriteFrameByName(part.frame);
        });
    check(armature->getChildrenCount() == static_cast<std::size_t>(withFrame));

    auto* animation = armature->getAnimation();
    check(animation->getMovementCount() == static_cast<int>(data.movements.size()));
    check(!animation->playByIndex(animation->getMovementCount()));
    for (int i = 0; i < animation->getMovementCount(); ++i) {
        const engine::ui::ArmatureMovement& movement = data.movements[static_cast<std::size_t>(i)];
        check(animation->playByIndex(i) && animation->getCurrentIndex() == i);
        checkPose(*armature);
        // The last step alone covers the whole animation: a non-looping one must then be over.
        for (float step : {movement.duration * 0.5f, 0.25f, 100.0f, movement.duration}) {
            armature->update(step);
            check(animation->getElapsed() >= 0.0f && animation->getElapsed() <= movement.duration);
            checkPose(*armature);
        }
        if (!movement.loop) {
            check(!animation->isPlaying() && animation->getElapsed() == movement.duration);
        }
    }
    for (const std::string& frame : provided) {
        engine::SpriteFrameCache::getInstance().removeSpriteFrameByName(frame);
    }
}

} // namespace

// The engine starts as a host starts it: the director first, so the nodes built here find
// their scheduler.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Director::getInstance();
    engine::setLogToStderr(false);
    frameTexture = engine::Texture::createWithPixels(2, 2, std::vector<std::uint8_t>(16, 255));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto& armatures = engine::ui::ArmatureDataManager::getInstance();
    {
        engine::LogCapture capture;
        if (!armatures.addArmatureFromText(text, kFile)) {
            check(!capture.lines().empty()); // a refused file always says why
            check(armatures.getArmatureNames(kFile).empty());
        }
    }
    // A later armature of the same name replaces an earlier one, so each name is checked once.
    std::set<std::string> names;
    for (const std::string& name : armatures.getArmatureNames(kFile)) {
        if (!names.insert(name).second) {
            continue;
        }
        const std::shared_ptr<const ArmatureData> armature = armatures.getArmatureData(name);
        check(armature && armature->name == name);
        checkData(*armature);
        buildAndPlay(name, *armature);
    }
    armatures.purge();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
