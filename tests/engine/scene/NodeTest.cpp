#include "engine/scene/Node.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class NodeTest : public ::testing::Test {
protected:
    void TearDown() override { Director::getInstance().reset(); }
};

std::vector<int> tagsOf(const Node& node) {
    std::vector<int> tags;
    for (Node* child : node.getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

TEST_F(NodeTest, ChildrenSortByZOrderThenInsertion) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 2, 3);
    parent->addChild(Node::create(), 0, 4);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    parent->reorderChild(parent->getChildByTag(1), 2);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 3, 1}));
}

TEST_F(NodeTest, XRotation180MirrorsVertically) {
    RefPtr<Node> node = Node::create();
    node->setContentSize({84, 67});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100, 200);
    node->setRotationX(180);
    Vec2 top = node->getNodeToParentTransform().apply(Vec2{42, 67});
    EXPECT_NEAR(top.x, 100, 1e-4);
    EXPECT_NEAR(top.y, 200 - 33.5, 1e-4);
    Vec2 right = node->getNodeToParentTransform().apply(Vec2{84, 33.5f});
    EXPECT_NEAR(right.x, 142, 1e-4);
    EXPECT_NEAR(right.y, 200, 1e-4);
}

} // namespace
