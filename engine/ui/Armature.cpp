/*
 * Builds a node whose child sprites are the parts of a named armature, and lets an
 * ArmatureAnimation move them. Creation looks up the shared data, makes one entry in parts for
 * each part in it, sets the rest pose and asks for updates; after that, update() only hands the
 * time step on to the animation. An entry in parts and its data->parts record are matched by index
 * alone, so the two must stay in step.
 */
#include "engine/ui/Armature.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/ArmatureDataManager.h"

#include <cmath>

namespace engine::ui {

Armature* Armature::create(const std::string& name) {
    return created(new Armature(), [&](Armature* armature) {
        return armature->init() && armature->initWithName(name);
    });
}

Armature::~Armature() = default;

bool Armature::initWithName(const std::string& name) {
    armatureName = name;
    data = ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data) {
        log("Armature: no loaded armature file has an armature named '%s'; it stays empty",
            name.c_str());
        // Counts as success, so the caller still gets a node; data stays null, which getPart() and
        // resetPose() check for, and no update is scheduled.
        return true;
    }
    setContentSize(data->size);
    parts.reserve(data->parts.size());
    for (const ArmaturePart& part : data->parts) {
        SpriteFrameCache& frames = SpriteFrameCache::getInstance();
        SpriteFrame* frame = frames.getSpriteFrameByName(part.frame);
        if (!frame) {
            // Once per frame name: the hangar builds its armature again at every visit.
            if (frames.reportMissingFrame(part.frame)) {
                log("Armature '%s': part '%s' has no frame '%s' in the cache; left out",
                    name.c_str(), part.name.c_str(), part.frame.c_str());
            }
            // The null holds the place: without it, later sprites would take the pose and name of
            // the part before theirs.
            parts.emplace_back(nullptr);
            continue;
        }
        Sprite* sprite = Sprite::createWithSpriteFrame(frame);
        sprite->setName(part.name);
        addChild(sprite, part.z);
        parts.emplace_back(sprite);
    }
    resetPose();
    scheduleUpdate();
    return true;
}

// When two parts share a name the first one wins, even if its own sprite is null.
Sprite* Armature::getPart(const std::string& name) const {
    if (!data) {
        return nullptr;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (data->parts[i].name == name) {
            return parts[i].get();
        }
    }
    return nullptr;
}

void Armature::resetPose() {
    if (!data) {
        return;
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Sprite* sprite = parts[i].get();
        if (!sprite) {
            continue;
        }
        const ArmaturePart& part = data->parts[i];
        sprite->setAnchorPoint(part.anchor);
        sprite->setPosition(part.position);
        sprite->setScale(part.scale.x, part.scale.y);
        sprite->setRotation(part.rotation);
        // Rounds to nearest, so 254.6 becomes 255 where a plain cast would give 254.
        sprite->setOpacity(static_cast<std::uint8_t>(std::lround(part.opacity)));
    }
}

void Armature::update(float dt) {
    animation.update(dt);
}

} // namespace engine::ui
