/*
 * Checks Node in three ways: the order of its children, the transforms and boxes it works out, and
 * its life cycle inside a running scene. The geometry tests need no scene: they set up nodes held
 * by RefPtr, call setters and compare the result with worked numbers, or with a fresh node that
 * has nothing kept from earlier reads. The life cycle tests start with runScene, add LoggingNodes,
 * step the director with frames and compare the lines the nodes wrote to the fixture's log. The
 * director is one shared instance, so TearDown resets it before the next test starts.
 */
#include "engine/scene/Node.h"

#include "engine/action/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class NodeTest : public ::testing::Test {
protected:
    // Runs after the test body, so locals of the body are already gone when a scene that is still
    // running is torn down.
    void TearDown() override { Director::getInstance().reset(); }

    // Starts a scene and lets the pool go, so only the tree owns what is added later.
    Scene* runScene() {
        // The raw pointer stays good after the pool has let go because the director holds the
        // running scene. Call this before creating the nodes under test, so that its one frame is
        // not counted among theirs.
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        frames(1);
        return scene;
    }
    // Each pass hands the director a fixed step instead of measured time, so the same count gives
    // the same positions and the same log on any machine.
    static void frames(int count) {
        for (int i = 0; i < count; ++i) {
            Director::getInstance().mainLoop(kFrame);
        }
    }

    // Outlives the scene's teardown, which still writes exits into it.
    std::vector<std::string> log;
};

// A node that writes its life cycle, updates and drawing to a shared log, can run a hook in
// its update, and knows when it is destroyed.
class LoggingNode : public Node {
public:
    static LoggingNode* create(std::vector<std::string>* log, std::string name,
                               bool* destroyed = nullptr) {
        // The constructor is private, which leaves this as the way to make one. A test that steps
        // frames before adding the node to a tree must hold it in a RefPtr itself.
        return engine::created(new LoggingNode(log, std::move(name), destroyed));
    }
    ~LoggingNode() override {
        if (destroyed) {
            *destroyed = true;
        }
    }
    // Writes its line before Node::onEnter passes the call on to the children, so a parent's line
    // comes before its child's. The subtree test compares exactly that order, and onExit follows
    // the same pattern.
    void onEnter() override {
        log->push_back("enter " + name);
        Node::onEnter();
    }
    void onExit() override {
        log->push_back("exit " + name);
        Node::onExit();
    }
    // The line is written before the hook runs, so whatever the hook causes comes later in the
    // log: a node that removes itself gives "update self" and then "exit self".
    void update(float) override {
        log->push_back("update " + name);
        if (onUpdate) {
            // Runs a copy, because the hook may clear or replace onUpdate while it is running.
            // Calling the field directly would destroy the function in the middle of its own call.
            auto hook = onUpdate;
            hook(*this);
        }
    }
    // Ignores the renderer, transform and colour, as the drawing test looks at the order of the
    // calls and not at what reaches the screen.
    void draw(Renderer&, const AffineTransform&, const Color4B&) override {
        log->push_back("draw " + name);
    }

    // Empty unless a test sets it. It receives the node itself, so a hook can remove the node or
    // clear this field without capturing a pointer to it.
    std::function<void(LoggingNode&)> onUpdate;
    // The label used in the log. It is separate from the name set with setName, so getChildByName
    // does not find a node by it.
    std::string name;

private:
    LoggingNode(std::vector<std::string>* l, std::string n, bool* d)
        : name(std::move(n)), log(l), destroyed(d) {}
    // Not owned. It must outlive the node, since the node still writes when the scene is torn
    // down; that is why tests pass the fixture's log and not a local vector.
    std::vector<std::string>* log;
    // May be null. Otherwise the destructor writes through it, so the flag must outlive the node:
    // a test that passes a local expects the node to be destroyed before its body ends.
    bool* destroyed;
};

// The tolerance covers float rounding in sines and products, and also expected values that are
// written with four decimals, such as 8.6603.
void expectNear(Vec2 actual, Vec2 expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

// Gives the children in their stored, sorted order. Tests give each child its own tag, so one
// vector comparison shows both the order and who is present.
std::vector<int> tagsOf(const Node& node) {
    std::vector<int> tags;
    for (Node* child : node.getChildren()) {
        tags.push_back(child->getTag());
    }
    return tags;
}

// Z-orders 2, -1, 2, 0 go to tags 1 to 4. Sorted, that is tag 2 at -1, tag 4 at 0, then tags 1 and
// 3, which share 2 and stay in the order they were added.
TEST_F(NodeTest, ChildrenSortByZOrderThenInsertion) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(Node::create(), 2, 1);
    parent->addChild(Node::create(), -1, 2);
    parent->addChild(Node::create(), 2, 3);
    parent->addChild(Node::create(), 0, 4);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 1, 3}));

    // The z-order does not change here, yet the child still moves behind the others with the same
    // value: tags 1, 3 become 3, 1.
    parent->reorderChild(parent->getChildByTag(1), 2);
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{2, 4, 3, 1}));
}

// Children are found for removal by their place in the sorted list: whichever goes, the others
// keep their order, and a node that is not a child stays where it is.
TEST_F(NodeTest, RemovingAnyChildLeavesTheOthersInOrder) {
    const int zOrders[] = {2, -1, 2, 0, 0, 5, -3, 2, 0};
    // Builds a new parent for every child to be removed, so each removal starts from the same nine
    // children and reaches the first, the last and the middle of a run of equal z-orders.
    for (std::size_t gone = 0; gone < std::size(zOrders); ++gone) {
        SCOPED_TRACE(testing::Message() << "removing the child with tag " << gone);
        RefPtr<Node> parent = Node::create();
        std::vector<RefPtr<Node>> kids;
        for (std::size_t i = 0; i < std::size(zOrders); ++i) {
            // The extra reference keeps a removed child alive, so that its parent can still be
            // asked for below.
            kids.emplace_back(Node::create());
            parent->addChild(kids.back().get(), zOrders[i], static_cast<int>(i));
        }
        // Tag 4 leaves the run at 0 and joins the run at 2 behind tag 7. The full order becomes 6,
        // 1, 3, 8, 0, 2, 7, 4, 5, so tag order and list order differ within equal z-orders.
        parent->reorderChild(kids[4].get(), 2); // now after the other children at 2
        std::vector<int> expected = tagsOf(*parent);
        std::erase(expected, static_cast<int>(gone));

        RefPtr<Node> stranger = Node::create();
        RefPtr<Node> elsewhere = Node::create();
        // The stranger gets the same z-order as the child about to go, so a search by z-order
        // alone would find a place for it in the wrong parent.
        elsewhere->addChild(stranger.get(), zOrders[gone]);
        parent->removeChild(stranger.get());
        EXPECT_EQ(stranger->getParent(), elsewhere.get());
        EXPECT_EQ(parent->getChildrenCount(), std::size(zOrders));

        parent->removeChild(kids[gone].get());
        EXPECT_EQ(kids[gone]->getParent(), nullptr);
        EXPECT_EQ(tagsOf(*parent), expected);
    }
}

// The anchor lies at (42, 33.5) in the content and is put at (100, 200). The middle of the top
// edge is 33.5 above it and must land 33.5 below, at 166.5. The middle of the right edge lies
// level with the anchor and stays at 142, 200.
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

// Children are added out of z-order so that the sorting shows. The hidden one at 1 would fall
// between z0 and z2, and must leave no line. Calling visit directly needs no running scene, so the
// log holds drawing alone.
TEST_F(NodeTest, DrawsNegativeZChildrenFirstThenItselfThenTheRest) {
    RefPtr<LoggingNode> parent = LoggingNode::create(&log, "parent");
    parent->addChild(LoggingNode::create(&log, "z2"), 2);
    parent->addChild(LoggingNode::create(&log, "z-1"), -1);
    parent->addChild(LoggingNode::create(&log, "z0"), 0);
    Node* hidden = LoggingNode::create(&log, "hidden");
    hidden->setVisible(false);
    parent->addChild(hidden, 1);
    NullRenderer renderer;
    parent->visit(renderer, AffineTransform::identity(), Color4B{});
    EXPECT_EQ(log, (std::vector<std::string>{"draw z-1", "draw parent", "draw z0", "draw z2"}));
}

// The point is in the node's own space and the expected value in its parent's. The node under test
// has no position, size or scale set, so what is compared is the effect of the two rotations.
struct AxisCase {
    float rotationX;
    float rotationY;
    Vec2 point;
    Vec2 expected;
};

// NodeTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class NodeAxisTest : public NodeTest, public ::testing::WithParamInterface<AxisCase> {};

// With rotationX at 30, (0, 10) goes to (10 sin 30, 10 cos 30) = (5, 8.66) while (10, 0) stays
// put. With rotationY at 30, (10, 0) goes to (10 cos 30, -10 sin 30) = (8.66, -5). Equal angles
// give a plain clockwise turn.
TEST_P(NodeAxisTest, XRotationTurnsTheYAxisAndYRotationTheXAxisClockwise) {
    const AxisCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setRotationX(c.rotationX);
    node->setRotationY(c.rotationY);
    expectNear(node->getNodeToParentTransform().apply(c.point), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rotations, NodeAxisTest,
    ::testing::Values(AxisCase{90, 90, {10, 0}, {0, -10}}, AxisCase{90, 90, {0, 10}, {10, 0}},
                      AxisCase{30, 0, {0, 10}, {5, 8.6603f}}, AxisCase{30, 0, {10, 0}, {10, 0}},
                      AxisCase{0, 30, {10, 0}, {8.6603f, -5}}, AxisCase{0, 30, {0, 10}, {0, 10}},
                      AxisCase{180, 0, {10, 10}, {10, -10}},
                      // A flipped enemy after its turn of 160 degrees.
                      AxisCase{340, 160, {10, 0}, {-9.3969f, -3.4202f}},
                      AxisCase{340, 160, {0, 10}, {-3.4202f, 9.3969f}}));

TEST_F(NodeTest, WorldTransformsChainThroughParentsAndConvertBothWays) {
    RefPtr<Node> root = Node::create();
    Node* parent = Node::create();
    parent->setContentSize({40, 20});
    parent->setAnchorPoint({0.5f, 0.5f});
    parent->setPosition(100, 50);
    parent->setScale(2);
    parent->setRotation(90);
    root->addChild(parent);
    Node* child = Node::create();
    child->setPosition(10, 0);
    parent->addChild(child);
    Node* grandchild = Node::create();
    grandchild->setPosition(0, 5);
    child->addChild(grandchild);

    // The child at (10, 0) is (-10, -10) from the parent's anchor (20, 10). Scaled by 2 that is
    // (-20, -20), turned 90 degrees clockwise (-20, 20), and added to (100, 50) it gives (80, 70).
    expectNear(child->convertToWorldSpace({0, 0}), {80, 70}, "child origin");
    expectNear(grandchild->convertToWorldSpace({0, 0}), {90, 70}, "grandchild origin");
    expectNear(parent->convertToNodeSpace({80, 70}), {10, 0}, "back into the parent");
    for (Vec2 p : {Vec2{0, 0}, Vec2{3, -7}, Vec2{120, 45}}) {
        expectNear(grandchild->convertToNodeSpace(grandchild->convertToWorldSpace(p)), p,
                   "round trip");
    }
}

// The expected rectangle is written as x, y, width, height in the parent's space, for a node of
// 100 by 50 whose anchor stands at (200, 100).
struct BoxCase {
    Vec2 anchor;
    float scaleX, scaleY;
    float rotationX, rotationY;
    Rect expected;
};

class NodeBoundingBoxTest : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

// With anchor (1, 1) and scale 2 by 0.5 the box is 200 by 25 with its top right corner at (200,
// 100), so it starts at (0, 75). With anchor (2, 0.5) the content lies 100 to 200 left of the
// pivot, and half a turn puts it at 300 to 400.
TEST_P(NodeBoundingBoxTest, BoxInTheParentFollowsAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    RefPtr<Node> node = Node::create();
    node->setContentSize({100, 50});
    node->setPosition(200, 100);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotationX(c.rotationX);
    node->setRotationY(c.rotationY);
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.getMinX(), c.expected.getMinX(), 1e-3);
    EXPECT_NEAR(box.getMinY(), c.expected.getMinY(), 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, NodeBoundingBoxTest,
    ::testing::Values(BoxCase{{0, 0}, 1, 1, 0, 0, {200, 100, 100, 50}},
                      BoxCase{{0.5f, 0.5f}, 1, 1, 0, 0, {150, 75, 100, 50}},
                      BoxCase{{0.5f, 0.5f}, 2, 2, 0, 0, {100, 50, 200, 100}},
                      BoxCase{{1, 1}, 2, 0.5f, 0, 0, {0, 75, 200, 25}},
                      BoxCase{{0.5f, 0.5f}, 1, 1, 90, 90, {175, 50, 50, 100}},
                      BoxCase{{0.5f, 0.5f}, 1, 1, 180, 0, {150, 75, 100, 50}},
                      // An anchor outside the content swings the box around a pivot beside it.
                      BoxCase{{2, 0.5f}, 1, 1, 180, 180, {300, 75, 100, 50}}));

// The sines of a rotation are kept between moves; every way of turning a node must still show
// in its transform, whatever moved in between.
TEST_F(NodeTest, ATurnAfterAMoveShowsAsIfTheNodeWereNew) {
    // The two angles are what the node must end up with after the change. Since setRotation sets
    // both, a later setRotationX(120) on a node turned by 30 leaves 120 and 30.
    struct Case {
        const char* name;
        std::function<void(Node&)> change;
        float rotationX, rotationY;
    };
    const Case cases[] = {
        {"turned, moved, turned",
         [](Node& n) {
             n.setRotation(30);
             // The result is dropped on purpose: asking for the transform makes the node work it
             // out, so that the next turn meets values kept from the old angle.
             n.getNodeToParentTransform();
             n.setPosition(5, 6);
             n.getNodeToParentTransform();
             n.setRotation(75);
         },
         75, 75},
        {"x turn alone",
         [](Node& n) {
             n.setRotation(30);
             n.getNodeToParentTransform();
             n.setRotationX(120);
         },
         120, 30},
        {"y turn alone",
         [](Node& n) {
             n.setRotation(30);
             n.getNodeToParentTransform();
             n.setRotationY(-45);
         },
         30, -45},
        {"back to none",
         [](Node& n) {
             n.setRotation(30);
             n.getNodeToParentTransform();
             n.setPosition(1, 1);
             n.getNodeToParentTransform();
             n.setRotation(0);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        node->setContentSize({40, 20});
        node->setAnchorPoint({0.5f, 0.5f});
        c.change(*node);
        node->setPosition(200, 100);
        RefPtr<Node> fresh = Node::create();
        fresh->setContentSize({40, 20});
        fresh->setAnchorPoint({0.5f, 0.5f});
        fresh->setRotationX(c.rotationX);
        fresh->setRotationY(c.rotationY);
        fresh->setPosition(200, 100);
        const AffineTransform& got = node->getNodeToParentTransform();
        const AffineTransform& want = fresh->getNodeToParentTransform();
        // Exact comparison, without a tolerance: both nodes should go through the same arithmetic,
        // so a kept value that is even slightly stale shows up.
        EXPECT_EQ(got.a, want.a);
        EXPECT_EQ(got.b, want.b);
        EXPECT_EQ(got.c, want.c);
        EXPECT_EQ(got.d, want.d);
        EXPECT_EQ(got.tx, want.tx);
        EXPECT_EQ(got.ty, want.ty);
    }
}

// Stricter than ==, which takes 0 and -0 as equal. It also accepts two NaNs with the same bits,
// which == would call different.
bool sameBits(float got, float want) {
    return std::bit_cast<std::uint32_t>(got) == std::bit_cast<std::uint32_t>(want);
}

// The same floats, a zero's sign too: a bullet's box, kept between its moves, is tested edge
// against edge with boxes worked out in full.
void expectSameBox(const Rect& got, const Rect& want) {
    EXPECT_TRUE(sameBits(got.origin.x, want.origin.x) && sameBits(got.origin.y, want.origin.y) &&
                sameBits(got.size.width, want.size.width) &&
                sameBits(got.size.height, want.size.height))
        << got.origin.x << "," << got.origin.y << " " << got.size.width << "x" << got.size.height
        << " against " << want.origin.x << "," << want.origin.y << " " << want.size.width << "x"
        << want.size.height;
}

void expectSameTransform(const AffineTransform& got, const AffineTransform& want) {
    EXPECT_TRUE(sameBits(got.a, want.a) && sameBits(got.b, want.b) && sameBits(got.c, want.c) &&
                sameBits(got.d, want.d) && sameBits(got.tx, want.tx) && sameBits(got.ty, want.ty))
        << got.a << " " << got.b << " " << got.c << " " << got.d << " " << got.tx << " " << got.ty
        << " against " << want.a << " " << want.b << " " << want.c << " " << want.d << " "
        << want.tx << " " << want.ty;
}

// A node that only moves keeps what its box takes from its anchor, size, scale and rotation;
// wherever it goes, its box is the box of its whole transform.
TEST_F(NodeTest, TheBoxOfAMovingNodeIsTheBoxOfItsWholeTransformWhereverItIs) {
    struct Shape {
        Vec2 anchor;
        float scaleX, scaleY;
        float rotationX, rotationY;
        Size size;
    };
    const Shape shapes[] = {
        {{0, 0}, 1, 1, 0, 0, {12, 24}},
        {{0.5f, 0.5f}, 1, 1, 0, 0, {12, 24}},
        {{0.5f, 0.5f}, 0.5f, 0.5f, 0, 0, {33, 17}},
        {{0.5f, 0.5f}, 1, 1, 180, 180, {12, 24}},     // an enemy's shot flying down
        {{0.5f, 0.5f}, 1, 1, 37.5f, 37.5f, {12, 24}}, // a shot fired at an angle
        {{0.5f, 0.5f}, 1, 1, -123, -123, {19, 7}},
        {{0.5f, 0.5f}, -1, 2, 90, 90, {12, 24}},
        {{1, 0.25f}, 1.5f, 0.75f, 180, 0, {40, 20}}, // mirrored, and skewed
        {{2, -1}, 1, 1, 30, 60, {40, 20}},           // the anchor outside the picture
        {{0.5f, 0.5f}, 1, 1, 45, 45, {0, 0}},        // no picture
    };
    // Places chosen for rounding and signs: near 1e7 neighbouring floats are a whole unit apart,
    // so adding in another order can give another result, and the negative zeros show whether a
    // sign gets lost on the way.
    const Vec2 places[] = {{200, 100}, {0, 0},        {-0.0f, -0.0f}, {0.1f, 1e7f},
                           {-6, 6},    {1279.75f, 0}, {3.0f, -0.0f}};
    for (const Shape& shape : shapes) {
        // One node visits every place, so from the second place on its box is asked for after
        // earlier boxes and transforms have been worked out.
        RefPtr<Node> node = Node::create();
        node->setContentSize(shape.size);
        node->setAnchorPoint(shape.anchor);
        node->setScale(shape.scaleX, shape.scaleY);
        node->setRotationX(shape.rotationX);
        node->setRotationY(shape.rotationY);
        for (const Vec2& p : places) {
            SCOPED_TRACE(testing::Message()
                         << "rotation " << shape.rotationX << "/" << shape.rotationY << ", scale "
                         << shape.scaleX << "/" << shape.scaleY << ", anchor " << shape.anchor.x
                         << "," << shape.anchor.y << ", at " << p.x << "," << p.y);
            node->setPosition(p);
            // The box first, as a bullet asks for it, before anything asks for the transform.
            const Rect box = node->boundingBox();
            expectSameBox(box, node->getNodeToParentTransform().applyToSize(shape.size));
        }
    }
}

// Every change to what the kept box and transform take from the node, made after both were
// taken and the node moved, shows as if the node had been made with it.
TEST_F(NodeTest, EveryChangeOfAnchorSizeScaleOrRotationShowsInTheKeptBoxAndTransform) {
    struct Case {
        const char* name;
        std::function<void(Node&)> change;
    };
    const Case cases[] = {
        {"turned", [](Node& n) { n.setRotation(75); }},
        {"x turn alone", [](Node& n) { n.setRotationX(120); }},
        {"y turn alone", [](Node& n) { n.setRotationY(-45); }},
        {"scaled", [](Node& n) { n.setScale(1.5f); }},
        {"x scale alone", [](Node& n) { n.setScaleX(0.25f); }},
        {"y scale alone", [](Node& n) { n.setScaleY(-2); }},
        {"anchored elsewhere",
         [](Node& n) {
             n.setAnchorPoint({0, 1});
         }},
        {"a new size",
         [](Node& n) {
             n.setContentSize({7, 31});
         }},
    };
    // The node every case starts from: turned a little, centred, its size a bullet's.
    auto start = [](Node& n) {
        n.setContentSize({12, 24});
        n.setAnchorPoint({0.5f, 0.5f});
        n.setRotation(30);
        n.setPosition(40, 50);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> node = Node::create();
        start(*node);
        // From here to the change the node is read, moved, and asked for its box but not its
        // transform. The change therefore meets both a box just taken and a transform last taken
        // before the move.
        node->boundingBox();
        node->getNodeToParentTransform();
        node->setPosition(60, 70);
        node->boundingBox();
        c.change(*node);
        node->setPosition(200, 100);

        RefPtr<Node> fresh = Node::create();
        start(*fresh);
        c.change(*fresh);
        fresh->setPosition(200, 100);
        // The fresh node's box first: nothing of it was worked out before.
        const Rect want = fresh->boundingBox();
        expectSameBox(node->boundingBox(), want);
        expectSameTransform(node->getNodeToParentTransform(), fresh->getNodeToParentTransform());
        // Ties the reference to the full calculation as well; otherwise two nodes with the same
        // wrong box would agree with each other.
        expectSameBox(want, fresh->getNodeToParentTransform().applyToSize(fresh->getContentSize()));
    }
}

// Whoever keeps the boxes of a node's children from one frame to the next relies on the
// children version to rise with every change that can move one of those boxes or change the
// list.
TEST_F(NodeTest, TheChildrenVersionRisesWithEveryChangeToAChildsBoxOrTheList) {
    // The flag says whether the parent's version must differ after the change. The cases marked
    // false keep the version from rising for things that leave the children's boxes and the list
    // alone, such as opacity or a grandchild's move.
    struct Case {
        const char* name;
        std::function<void(Node& parent, Node& child, Node& grandchild)> change;
        bool rises;
    };
    const Case cases[] = {
        {"a child moves", [](Node&, Node& c, Node&) { c.setPosition(3, 4); }, true},
        {"a child's anchor",
         [](Node&, Node& c, Node&) {
             c.setAnchorPoint({0, 1});
         },
         true},
        {"a child's size",
         [](Node&, Node& c, Node&) {
             c.setContentSize({9, 9});
         },
         true},
        {"a child scales", [](Node&, Node& c, Node&) { c.setScale(2); }, true},
        {"a child turns", [](Node&, Node& c, Node&) { c.setRotation(10); }, true},
        {"a child turns in x", [](Node&, Node& c, Node&) { c.setRotationX(180); }, true},
        {"a child comes", [](Node& p, Node&, Node&) { p.addChild(Node::create()); }, true},
        {"a child goes", [](Node&, Node& c, Node&) { c.removeFromParent(); }, true},
        {"a child changes place", [](Node& p, Node& c, Node&) { p.reorderChild(&c, 5); }, true},
        {"all children go", [](Node& p, Node&, Node&) { p.removeAllChildren(); }, true},
        {"a grandchild moves", [](Node&, Node&, Node& g) { g.setPosition(7, 7); }, false},
        {"a child fades", [](Node&, Node& c, Node&) { c.setOpacity(10); }, false},
        {"a child hides", [](Node&, Node& c, Node&) { c.setVisible(false); }, false},
        {"the parent itself moves", [](Node& p, Node&, Node&) { p.setPosition(1, 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<Node> parent = Node::create();
        RefPtr<Node> child = Node::create();
        RefPtr<Node> grandchild = Node::create();
        parent->addChild(child.get());
        // A sibling at 1 gives the reordering case something to pass: the child goes from 0 to 5
        // and really changes its place in the list.
        parent->addChild(Node::create(), 1);
        child->addChild(grandchild.get());
        // Read after the tree is built, because adding children raises the version too.
        const std::uint64_t before = parent->getChildrenVersion();
        c.change(*parent, *child, *grandchild);
        EXPECT_EQ(parent->getChildrenVersion() != before, c.rises);
    }
    // A child that has left no longer speaks for its old parent.
    RefPtr<Node> parent = Node::create();
    RefPtr<Node> child = Node::create();
    parent->addChild(child.get());
    child->removeFromParent();
    // Read after the removal, which itself raises the version, so that only the later move of the
    // departed child is tested.
    const std::uint64_t after = parent->getChildrenVersion();
    child->setPosition(50, 50);
    EXPECT_EQ(parent->getChildrenVersion(), after);
}

TEST_F(NodeTest, NodeThatRemovesItselfInItsOwnUpdateIsDestroyedSafelyAfterIt) {
    Scene* scene = runScene();
    bool destroyed = false;
    LoggingNode* self = LoggingNode::create(&log, "self", &destroyed);
    LoggingNode* later = LoggingNode::create(&log, "later");
    scene->addChild(self);
    scene->addChild(later);
    self->scheduleUpdate();
    later->scheduleUpdate();
    bool aliveAfterRemoval = false;
    // The hook captures locals by reference, which is fine because it runs inside frames below,
    // while they still exist.
    self->onUpdate = [&](LoggingNode& node) {
        node.removeFromParent();
        // Still whole: reading our own fields must be safe until the update returns.
        aliveAfterRemoval = !destroyed && node.name == "self" && node.getParent() == nullptr;
    };
    frames(1);

    EXPECT_TRUE(aliveAfterRemoval);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    frames(1);
    // The first frame gives the two enters, the update and exit of "self", and still the update of
    // "later": the removal must not make the loop skip the next node. The second frame adds one
    // more update of "later".
    EXPECT_EQ(log, (std::vector<std::string>{"enter self", "enter later", "update self",
                                             "exit self", "update later", "update later"}));
}

TEST_F(NodeTest, UpdatesSurviveSiblingsBeingRemovedAndAddedMidFrame) {
    Scene* scene = runScene();
    bool victimDestroyed = false;
    LoggingNode* killer = LoggingNode::create(&log, "killer");
    LoggingNode* victim = LoggingNode::create(&log, "victim", &victimDestroyed);
    for (LoggingNode* node : {killer, victim}) {
        scene->addChild(node);
        node->scheduleUpdate();
    }
    killer->onUpdate = [&](LoggingNode& node) {
        // Finds the victim in the first frame, before its own update has had its turn, so no
        // "update victim" may appear in the log.
        if (Node* target = scene->getChildByName("victim")) {
            target->removeFromParent();
        }
        LoggingNode* spawned = LoggingNode::create(&log, "spawned");
        spawned->scheduleUpdate();
        scene->addChild(spawned);
        // Keeps the second frame from spawning another node.
        node.onUpdate = nullptr;
    };
    // Sets the Node's own name, which getChildByName looks up; the name passed to create goes only
    // to the log.
    victim->setName("victim");
    frames(2);

    EXPECT_TRUE(victimDestroyed);
    // The spawned node enters at once but has its first update in the second frame, although it
    // was scheduled before it was added.
    EXPECT_EQ(log, (std::vector<std::string>{"enter killer", "enter victim", "update killer",
                                             "exit victim", "enter spawned", "update killer",
                                             "update spawned"}));
}

TEST_F(NodeTest, EnterLoopSurvivesAChildChangingItsSiblings) {
    Scene* scene = runScene();
    RefPtr<Node> parent = Node::create();

    // Entering, the first child swaps its next sibling for a new one.
    class Swapper : public Node {
    public:
        static Swapper* create() {
            return engine::created(new Swapper());
        }
        void onEnter() override {
            // The base call comes first, so this node is running before it changes its parent's
            // list, while the parent is still going through that list.
            Node::onEnter();
            getParent()->removeChildByTag(2);
            getParent()->addChild(Node::create(), 0, 3);
        }
    };
    parent->addChild(Swapper::create(), 0, 1);
    parent->addChild(Node::create(), 0, 2);
    scene->addChild(parent);

    // Tag 3 joined during the loop and must be running as well, not merely be in the list.
    EXPECT_EQ(tagsOf(*parent), (std::vector<int>{1, 3}));
    for (Node* child : parent->getChildren()) {
        EXPECT_TRUE(child->isRunning()) << "tag " << child->getTag();
    }
}

TEST_F(NodeTest, EnterExitAndCleanupReachTheWholeSubtree) {
    Scene* scene = runScene();
    RefPtr<LoggingNode> parent = LoggingNode::create(&log, "parent");
    LoggingNode* child = LoggingNode::create(&log, "child");
    LoggingNode* grandchild = LoggingNode::create(&log, "grandchild");
    parent->addChild(child);
    child->addChild(grandchild);
    grandchild->runAction(MoveBy::create(1.0, {60, 0}));
    grandchild->scheduleUpdate();

    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"enter parent", "enter child", "enter grandchild"}));
    EXPECT_TRUE(grandchild->isRunning());
    frames(30);
    EXPECT_NEAR(grandchild->getPositionX(), 30, 1e-3);

    // Removed without cleanup: paused, not forgotten.
    log.clear();
    // Passing false keeps the grandchild's action and update for later. The 30 frames that follow
    // must leave it at 30, and once it is back the move goes on from there to 60 instead of
    // starting again.
    scene->removeChild(parent, false);
    EXPECT_EQ(log, (std::vector<std::string>{"exit parent", "exit child", "exit grandchild"}));
    EXPECT_FALSE(grandchild->isRunning());
    frames(30);
    EXPECT_NEAR(grandchild->getPositionX(), 30, 1e-3);
    scene->addChild(parent);
    log.clear();
    frames(30);
    EXPECT_EQ(grandchild->getPositionX(), 60);
    // Cleared after the parent came back, so the enter lines are not counted: the 30 entries are
    // one update of the grandchild for each frame.
    EXPECT_EQ(log.size(), 30u);

    // Removed with cleanup: actions and timers are gone for good.
    grandchild->runAction(MoveBy::create(1.0, {60, 0}));
    scene->removeChild(parent, true);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(grandchild->isScheduled(Node::kUpdateKey));
    scene->addChild(parent);
    log.clear();
    frames(30);
    EXPECT_EQ(grandchild->getPositionX(), 60);
    EXPECT_EQ(log, (std::vector<std::string>{}));
}

TEST_F(NodeTest, UpdatesAndActionsGivenBeforeAddingStartWhenTheNodeEntersTheRunningScene) {
    Scene* scene = runScene();
    // Held by RefPtr because frames pass before the node has a parent.
    RefPtr<LoggingNode> node = LoggingNode::create(&log, "early");
    node->runAction(MoveBy::create(0.5, {30, 0}));
    node->scheduleUpdate();
    frames(10);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(node->getPositionX(), 0);

    RefPtr<Node> holder = Node::create();
    holder->addChild(node);
    frames(10);
    EXPECT_TRUE(log.empty()) << "a parent outside the scene does not run it either";

    scene->addChild(holder);
    log.clear();
    // Half a second is exactly 30 frames. Reaching 30 with 30 updates shows that the move began on
    // entering and that the 20 frames spent outside the scene did not count.
    frames(30);
    EXPECT_EQ(log.size(), 30u);
    EXPECT_EQ(node->getPositionX(), 30);
}

} // namespace
