#include "Classes/SelectUILayer.h"

#include "engine/scene/LayerColor.h"

// Returns null when init() fails. The layer has not been handed to autorelease at that point, so
// it is deleted directly.
SelectUILayer* SelectUILayer::create() {
    auto* layer = new SelectUILayer();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool SelectUILayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // A colour of its own, so a glance (or a screenshot) tells which screen is up.
    if (engine::LayerColor* background =
            engine::LayerColor::create(engine::Color4B{20, 64, 40, 255}, 1280.0f, 720.0f)) {
        addChild(background, 0);
    }
    return true;
}
