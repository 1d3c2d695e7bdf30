#pragma once

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine::test {

// A layer that writes every event it gets into a journal shared with the other layers of a
// test, as "<name> <event> <touch ids or key code>", so the order across layers shows.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create(std::vector<std::string>& journal, std::string name) {
        return engine::created(new RecordingLayer(journal, std::move(name)), &RecordingLayer::init);
    }

    // Decides whether a one-by-one touch is claimed (default: every touch).
    std::function<bool(const Touch&)> claims = [](const Touch&) { return true; };
    // Runs inside every handler, after the event is written down.
    std::function<void(RecordingLayer&)> onEvent;

    // What the last handler received.
    std::vector<Touch> lastTouches;

    bool onTouchBegan(const Touch& touch) override {
        note("touchBegan", {touch});
        return claims(touch);
    }
    void onTouchMoved(const Touch& touch) override { note("touchMoved", {touch}); }
    void onTouchEnded(const Touch& touch) override { note("touchEnded", {touch}); }
    void onTouchCancelled(const Touch& touch) override { note("touchCancelled", {touch}); }

    void onTouchesBegan(const std::vector<Touch>& touches) override {
        note("touchesBegan", touches);
    }
    void onTouchesMoved(const std::vector<Touch>& touches) override {
        note("touchesMoved", touches);
    }
    void onTouchesEnded(const std::vector<Touch>& touches) override {
        note("touchesEnded", touches);
    }
    void onTouchesCancelled(const std::vector<Touch>& touches) override {
        note("touchesCancelled", touches);
    }

    void onArrowPressed(int code) override { noteKey("arrowPressed " + std::to_string(code)); }
    void onArrowReleased(int code) override { noteKey("arrowReleased " + std::to_string(code)); }
    void onCenterPressed() override { noteKey("centerPressed"); }
    void onEnterPressed() override { noteKey("enterPressed"); }
    void onBackPressed() override { noteKey("backPressed"); }

private:
    RecordingLayer(std::vector<std::string>& journal_, std::string name_)
        : journal(journal_), name(std::move(name_)) {}

    void note(const char* event, const std::vector<Touch>& touches) {
        std::string line = name + " " + event;
        for (std::size_t i = 0; i < touches.size(); ++i) {
            // Two appends: GCC 12 warns falsely (-Wrestrict) on "x" + a temporary at -O2.
            line += i == 0 ? ' ' : ',';
            line += std::to_string(touches[i].id);
        }
        lastTouches = touches;
        finish(std::move(line));
    }

    void noteKey(const std::string& key) { finish(name + " " + key); }

    void finish(std::string line) {
        journal.push_back(std::move(line));
        if (onEvent) {
            // The layer may be released inside the hook; the dispatcher keeps it alive.
            onEvent(*this);
        }
    }

    std::vector<std::string>& journal;
    std::string name;
};

// A running scene that layers are added to, with clean dispatchers before and after.
class InputFixture : public ::testing::Test {
protected:
    void SetUp() override {
        TouchDispatcher::getInstance().reset();
        KeypadDispatcher::getInstance().reset();
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().mainLoop(0.0);
        ASSERT_EQ(Director::getInstance().getRunningScene(), scene.get());
    }

    void TearDown() override {
        scene = nullptr;
        Director::getInstance().reset();
        TouchDispatcher::getInstance().reset();
        KeypadDispatcher::getInstance().reset();
    }

    RecordingLayer* touchLayer(const std::string& name, TouchMode mode, int priority = 0,
                               Node* parent = nullptr) {
        RecordingLayer* layer = RecordingLayer::create(journal, name);
        layer->setTouchMode(mode);
        layer->setTouchPriority(priority);
        layer->setTouchEnabled(true);
        (parent ? parent : scene.get())->addChild(layer);
        return layer;
    }

    RecordingLayer* keypadLayer(const std::string& name, Node* parent = nullptr) {
        RecordingLayer* layer = RecordingLayer::create(journal, name);
        layer->setKeypadEnabled(true);
        (parent ? parent : scene.get())->addChild(layer);
        return layer;
    }

    // Ends a frame, so the autorelease pool lets go of new layers and only the tree holds them:
    // a layer removed after this is freed at once.
    static void endFrame() { Director::getInstance().mainLoop(0.0); }

    std::vector<std::string> takeJournal() { return std::exchange(journal, {}); }

    TouchDispatcher& touches() { return TouchDispatcher::getInstance(); }
    KeypadDispatcher& keys() { return KeypadDispatcher::getInstance(); }

    RefPtr<Scene> scene;
    std::vector<std::string> journal;
};

} // namespace engine::test
