// The battle's scrolling map: the backdrop, the two main copies that leapfrog, the slow low
// layer and the drifting middle pieces.

#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"

#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/Texture.h"

#include <cstdio>
#include <string>

namespace {

// The main map's tile repeats its first row as its last, so two copies stacked one row less than
// a screen apart overlap by exactly that row: the join is seamless, and no rounding of their
// positions can ever open a gap between them.
constexpr float kSeamOverlap = 1.0f;

std::string frameName(const char* prefix, int m) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%02d.png", prefix, m);
    return name;
}

} // namespace

int CGameLayer::createMapByLevel(int m) {
    const float W = winSize.width;
    const float H = winSize.height;
    const bool turning = m == 2; // map 2's pieces are scattered and turn

    // A piece whose frame the cache lacks is left out.
    auto pieceSprite = [this](const std::string& name) -> engine::Sprite* {
        return frameCache->getSpriteFrameByName(name)
                   ? engine::Sprite::createWithSpriteFrameName(name)
                   : nullptr;
    };

    if (engine::Sprite* backdrop = pieceSprite(frameName("LevelMapStop", m))) {
        backdrop->setPosition(W / 2, H / 2);
        backdrop->setScale(2.0f);
        addChild(backdrop, 1);
    }

    if (engine::Sprite* low = pieceSprite(frameName("LevelMapLow", m))) {
        const float h = low->getContentSize().height;
        low->setPosition(0.2f * W + 0.6f * W * random01(), H + 0.5f * h * random01());
        low->setScale(2.0f);
        addChild(low, 2);
        lowMapSprites.push_back(low);
        if (turning) {
            low->setPositionX(low->getContentSize().width / 2);
        }
    }

    for (int k = 1; k <= 4; ++k) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%02d_%02d.png", "LevelMiddle", m, k);
        engine::Sprite* sprite = pieceSprite(name);
        if (!sprite) {
            continue;
        }
        MIDDLE_MAP piece;
        piece.speed = 30.0f + 30.0f * random01();
        const float h = sprite->getContentSize().height;
        const float x = 0.2f * W + 0.6f * W * random01();
        sprite->setPosition(x, H + h * (static_cast<float>(k - 2) + 2.0f * random01()));
        sprite->setScale(2.0f);
        if (turning) {
            const float ax = random01();
            sprite->setAnchorPoint(engine::Vec2{ax, random01()});
            sprite->setScale(1.0f + random01());
            piece.rotationSpeed = (2.0f * random01() - 1.0f) * 20.0f;
        }
        addChild(sprite, 3);
        piece.sprite = sprite;
        middleMaps.push_back(piece);
    }

    const std::string mainName = frameName("LevelMap", m);
    engine::Sprite* first = pieceSprite(mainName);
    engine::Sprite* second = pieceSprite(mainName);
    if (!first || !second) {
        return 0;
    }
    first->setPosition(W / 2, H / 2);
    addChild(first, 1);
    second->setPosition(W / 2, 1.5f * H - kSeamOverlap);
    addChild(second, 4);
    // Unsmoothed sampling keeps the seam between the two copies invisible.
    if (engine::Texture* texture = first->getTexture()) {
        texture->setAliasTexParameters();
    }
    mapSprites.push_back(first);
    mapSprites.push_back(second);
    return 1;
}

void CGameLayer::moveMap(float dt) {
    const float H = winSize.height;
    // A copy that has left the screen goes above the last one, at its fixed distance, so the
    // copies never drift apart however long a frame is.
    auto scroll = [&](std::vector<engine::Sprite*>& sprites, float step) {
        for (engine::Sprite* sprite : sprites) {
            sprite->setPosition(sprite->getPosition() + mapDir * step);
        }
        if (sprites.size() >= 2 && sprites.front()->getPositionY() < -H / 2) {
            engine::Sprite* front = sprites.front();
            front->setPositionY(sprites.back()->getPositionY() + H - kSeamOverlap);
            sprites.erase(sprites.begin());
            sprites.push_back(front);
        }
    };
    scroll(mapSprites, dt * mapSpeed);
    scroll(lowMapSprites, dt * 5.0f);

    const float W = winSize.width;
    const bool turning = mapLevel == 2;
    for (MIDDLE_MAP& piece : middleMaps) {
        engine::Sprite* sprite = piece.sprite;
        sprite->setPosition(sprite->getPosition() + mapDir * (dt * piece.speed));
        sprite->setRotation(sprite->getRotation() + dt * piece.rotationSpeed);
        const engine::Size& size = sprite->getContentSize();
        if (sprite->getPositionY() < -size.height) {
            sprite->setPositionY(H + size.height * (1.0f + random01()));
            sprite->setPositionX(0.2f * size.width * (2.0f * random01() - 1.0f) + W * random01());
            piece.speed = 30.0f + 30.0f * random01();
            if (turning) {
                sprite->setScale(1.0f + random01());
                const float ax = random01();
                sprite->setAnchorPoint(engine::Vec2{ax, random01()});
                piece.rotationSpeed = (2.0f * random01() - 1.0f) * 20.0f;
            }
        }
    }
}
