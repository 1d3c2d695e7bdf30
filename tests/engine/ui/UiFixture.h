#pragma once

// Shared by the widget tests: a running scene on the null renderer, pictures and frames made in
// memory under the names the widgets load, touches and keys sent through the real dispatchers,
// and a clean engine afterwards.

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "engine/ui/ArmatureDataManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ui_fixture {

using engine::ui::TouchEventType;

// Writes down what a widget's touch listener hears.
struct TouchJournal {
    std::vector<TouchEventType> events;

    engine::ui::Widget::TouchEventListener listener() {
        return [this](engine::Ref*, TouchEventType type) { events.push_back(type); };
    }
};

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedSearchPaths = engine::FileUtils::getInstance().getSearchPaths();
        engine::Director::getInstance().setRenderer(&renderer);
        renderer.setRecording(true);
    }

    void TearDown() override {
        engine::Director::getInstance().reset();
        engine::Director::getInstance().setRenderer(nullptr);
        engine::TouchDispatcher::getInstance().reset();
        engine::KeypadDispatcher::getInstance().reset();
        engine::ui::LayoutReader::getInstance().purge();
        engine::ui::ArmatureDataManager::getInstance().purge();
        engine::SpriteFrameCache::getInstance().removeAll();
        engine::TextureCache::getInstance().removeAllTextures();
        engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths);
    }

    // A w x h picture of one colour, found by widgets under `name` as if it were a file.
    engine::Texture* picture(const std::string& name, int w, int h, std::uint8_t shade = 200) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, shade);
        engine::Texture* texture = engine::Texture::createWithPixels(w, h, std::move(rgba));
        engine::TextureCache::getInstance().addTexture(texture, name);
        return texture;
    }

    // A sprite frame of its own w x h texture, under `name` in the frame cache.
    engine::SpriteFrame* frame(const std::string& name, int w, int h) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4, 180);
        engine::Texture* texture = engine::Texture::createWithPixels(w, h, std::move(rgba));
        engine::SpriteFrame* f = engine::SpriteFrame::createWithTexture(
            texture, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)});
        engine::SpriteFrameCache::getInstance().addSpriteFrame(f, name);
        return f;
    }

    // A running scene with a widget layer in it.
    engine::ui::WidgetLayer* stage() {
        scene = engine::Scene::create();
        engine::ui::WidgetLayer* layer = engine::ui::WidgetLayer::create();
        scene->addChild(layer);
        engine::Director::getInstance().runWithScene(scene.get());
        step();
        return layer;
    }

    // One 1/60 s frame.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Director::getInstance().mainLoop(1.0 / 60.0);
        }
    }

    static void tap(engine::Vec2 at, int id = 1) {
        engine::TouchDispatcher::getInstance().touchBegan(id, at);
        engine::TouchDispatcher::getInstance().touchEnded(id, at);
    }

    static void press(engine::Vec2 at, int id = 1) {
        engine::TouchDispatcher::getInstance().touchBegan(id, at);
    }
    static void drag(engine::Vec2 to, int id = 1) {
        engine::TouchDispatcher::getInstance().touchMoved(id, to);
    }
    static void lift(engine::Vec2 at, int id = 1) {
        engine::TouchDispatcher::getInstance().touchEnded(id, at);
    }

    engine::NullRenderer renderer;
    engine::RefPtr<engine::Scene> scene;
    std::vector<std::string> savedSearchPaths;
};

} // namespace ui_fixture
