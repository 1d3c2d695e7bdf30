#include "GameLayer.h"

#include "engine/scene/LayerColor.h"

CGameLayer* CGameLayer::create() {
    auto* layer = new CGameLayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CGameLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // A colour of its own, so a glance (or a screenshot) tells which screen is up.
    if (engine::LayerColor* background =
            engine::LayerColor::create(engine::Color4B{8, 8, 16, 255}, 1280.0f, 720.0f)) {
        addChild(background, 0);
    }
    return true;
}
