#pragma once

#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

namespace engine::test {

// A running scene to put nodes in, stepped frame by frame through the director.
class ActionFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        Director::getInstance().mainLoop(0.0);
        ASSERT_EQ(Director::getInstance().getRunningScene(), scene.get());
    }

    void TearDown() override {
        scene = nullptr;
        Director::getInstance().reset();
    }

    // A node in the running scene, so its actions advance.
    Node* addNode(Vec2 position = {}) {
        Node* node = Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }

    static void frames(int count, double dt = kFrame) {
        for (int i = 0; i < count; ++i) {
            Director::getInstance().mainLoop(dt);
        }
    }

    RefPtr<Scene> scene;
};

} // namespace engine::test
