/*
 * Builds the sprites of a craft from frames in the sprite-frame cache, recolours them and plays
 * its explosion. The sprites are attached to the craft as children, and the returned struct only
 * points at them, so those pointers hold good only while the children live.
 */
#include "Classes/objects/CraftPicture.h"

#include "engine/action/Actions.h"
#include "engine/scene/Animation.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

#include <utility>

CraftPicture addCraftPicture(engine::Node& craft, engine::Vec2 centre,
                             const std::function<std::string(int)>& frameName) {
    CraftPicture picture;
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    for (int i = 1; i <= 32; ++i) {
        const std::string name = frameName(i);
        if (!frames.getSpriteFrameByName(name)) {
            break;
        }
        engine::Sprite* body = engine::Sprite::createWithSpriteFrameName(name);
        if (!body) {
            break;
        }
        body->setPosition(centre);
        body->setVisible(false);
        craft.addChild(body);
        picture.bodySprites.push_back(body);
    }
    if (!picture.bodySprites.empty()) {
        // Whole-number halving: five sprites give index 2, the third frame, and a single one gives
        // 0. An empty row leaves `middle` at 0 with no sprite behind it, so check the size before
        // indexing.
        picture.middle = picture.bodySprites.size() / 2;
        picture.bodySprites[picture.middle]->setVisible(true);
    }
    picture.effectNode = engine::Sprite::create();
    picture.effectNode->setPosition(centre);
    craft.addChild(picture.effectNode);
    return picture;
}

void tintBody(const std::vector<engine::Sprite*>& bodySprites, const engine::Color3B& colour) {
    for (engine::Sprite* body : bodySprites) {
        body->setColor(colour);
    }
}

void runExplosion(engine::Sprite& effectNode, const char* pattern, float delay,
                  std::function<void()> done) {
    engine::Animation* animation = engine::Animation::createWithFramePattern(pattern, delay);
    // Puts the effect sprite back to its empty picture after the last frame, so no blast frame
    // lingers when `done` is called.
    animation->setRestoreOriginalFrame(true);
    effectNode.runAction(engine::Sequence::create(engine::Animate::create(animation),
                                                  engine::CallFunc::create(std::move(done))));
}
