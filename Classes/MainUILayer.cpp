#include "Classes/MainUILayer.h"

#include "engine/scene/LayerColor.h"

CMainUILayer* CMainUILayer::create() {
    auto* layer = new CMainUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool CMainUILayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // A colour of its own, so a glance (or a screenshot) tells which screen is up.
    if (engine::LayerColor* background =
            engine::LayerColor::create(engine::Color4B{24, 40, 88, 255}, 1280.0f, 720.0f)) {
        addChild(background, 0);
    }
    return true;
}
