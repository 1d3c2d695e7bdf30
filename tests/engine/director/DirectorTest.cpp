/*
 * Steps the shared Director frame by frame and checks when scene changes, pausing, drawing and
 * shutdown take effect. Scenes hold a node that writes its entering, leaving and updates to the
 * fixture's log, so the order of events within a frame can be compared as a list. Requests such as
 * runWithScene, replaceScene and end only take hold in a following mainLoop, which is why the
 * tests check the state both before and after that call.
 */
#include "engine/director/Director.h"

#include "engine/action/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Create.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Writes its life cycle and its updates to a shared log.
class LoggingNode : public Node {
public:
    static LoggingNode* create(std::vector<std::string>* log, std::string name) {
        return engine::created(new LoggingNode(log, std::move(name)));
    }
    void onEnter() override {
        Node::onEnter();
        log->push_back("enter " + name);
    }
    void onExit() override {
        log->push_back("exit " + name);
        Node::onExit();
    }
    // The entry is written before the hook runs, so whatever the hook sets off is logged after the
    // update it came from.
    void update(float) override {
        log->push_back("update " + name);
        if (onUpdate) {
            onUpdate();
        }
    }
    // Lets a test act from inside a running update; left empty, the node only logs.
    std::function<void()> onUpdate;

private:
    // The log is borrowed, so it has to outlive the node.
    LoggingNode(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    std::vector<std::string>* log;
    std::string name;
};

class DirectorTest : public ::testing::Test {
protected:
    // The director is one instance shared by the tests, so its state is dropped here. This runs
    // while the fixture's log still exists, which matters because nodes write to it when they
    // leave.
    void TearDown() override { director.reset(); }

    // A scene holding one logging node that updates every frame.
    Scene* makeScene(const std::string& name, LoggingNode** nodeOut = nullptr) {
        // New scenes and nodes are held by the autorelease pool until a frame drains it. A caller
        // has to pass the scene to the director or keep it in a RefPtr before the next mainLoop.
        Scene* scene = Scene::create();
        LoggingNode* node = LoggingNode::create(&log, name);
        node->scheduleUpdate();
        scene->addChild(node);
        if (nodeOut) {
            *nodeOut = node;
        }
        return scene;
    }

    Director& director = Director::getInstance();
    std::vector<std::string> log;
};

TEST_F(DirectorTest, FirstSceneEntersOnTheFirstFrameAndUpdatesInIt) {
    Scene* scene = makeScene("A");
    director.runWithScene(scene);
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_TRUE(log.empty());
    director.mainLoop(kFrame);
    EXPECT_EQ(director.getRunningScene(), scene);
    EXPECT_EQ(log, (std::vector<std::string>{"enter A", "update A"}));
}

TEST_F(DirectorTest, ReplaceSceneTakesEffectAtTheStartOfTheNextFrame) {
    LoggingNode* nodeA = nullptr;
    RefPtr<Scene> a = makeScene("A", &nodeA);
    director.runWithScene(a);
    director.mainLoop(kFrame);
    RefPtr<Scene> b = makeScene("B");
    // Keeps the node past the end of its scene, so that its state can still be read at the bottom
    // of the test.
    RefPtr<LoggingNode> keepA = nodeA;
    bool switched = false;
    nodeA->onUpdate = [&] {
        if (!switched) {
            switched = true;
            director.replaceScene(b);
        }
    };
    log.clear();

    director.mainLoop(kFrame);
    // The request came from inside this frame's update, so the old scene sees the frame through.
    EXPECT_EQ(director.getRunningScene(), a.get());
    EXPECT_EQ(log, (std::vector<std::string>{"update A"}));

    log.clear();
    director.mainLoop(kFrame);
    EXPECT_EQ(director.getRunningScene(), b.get());
    EXPECT_EQ(log, (std::vector<std::string>{"exit A", "enter B", "update B"}));
    EXPECT_FALSE(nodeA->isRunning());
    EXPECT_FALSE(nodeA->isScheduled(Node::kUpdateKey)) << "the old scene is cleaned up";
}

TEST_F(DirectorTest, PauseStopsUpdatesAndActionsWhileFramesGoOn) {
    LoggingNode* node = nullptr;
    director.runWithScene(makeScene("A", &node));
    director.mainLoop(kFrame);
    // At 60 units a second three frames move the node by 3, the pause adds nothing, and three more
    // frames bring it to 6. The 0.1 s timer likewise needs six unpaused frames, three on either
    // side of the pause.
    node->runAction(MoveBy::create(1.0, {60, 0}));
    int timerCalls = 0;
    node->schedule([&](float) { ++timerCalls; }, "timer", 0.1f);
    for (int i = 0; i < 3; ++i) {
        director.mainLoop(kFrame);
    }
    log.clear();

    director.pause();
    const std::uint64_t framesBefore = director.getTotalFrames();
    for (int i = 0; i < 30; ++i) {
        director.mainLoop(kFrame);
    }
    EXPECT_TRUE(log.empty());
    EXPECT_NEAR(node->getPositionX(), 3, 1e-4);
    EXPECT_EQ(timerCalls, 0);
    EXPECT_EQ(director.getTotalFrames(), framesBefore + 30);

    director.resume();
    for (int i = 0; i < 3; ++i) {
        director.mainLoop(kFrame);
    }
    EXPECT_EQ(log.size(), 3u);
    EXPECT_NEAR(node->getPositionX(), 6, 1e-4);
    EXPECT_EQ(timerCalls, 1) << "paused time does not count towards a timer";
}

TEST_F(DirectorTest, AStepWithoutDrawingStillUpdatesAndDrainsThePool) {
    NullRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(makeScene("A"));
    director.mainLoop(kFrame);
    ASSERT_EQ(renderer.getFramesEnded(), 1u);

    // Nothing but the pool holds this node, so the pool can only be empty below if the undrawn
    // step drained it.
    Node::create();
    director.mainLoop(kFrame, false);
    EXPECT_EQ(renderer.getFramesEnded(), 1u) << "a catch-up step is not drawn";
    EXPECT_EQ(log.back(), "update A");
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u);
    // The renderer is a local and is gone before TearDown runs, so the director must give up its
    // pointer here.
    director.setRenderer(nullptr);
}

TEST_F(DirectorTest, RestoringRenderDefaultsHandsTheDesignSizeBack) {
    NullRenderer renderer;
    director.setRenderer(&renderer);
    director.setDesignResolutionSize(1024.0f, 768.0f, ResolutionPolicy::ExactFit);
    // What a backend that made its device anew would start from.
    renderer.setDesignSize(Size{1.0f, 1.0f});

    // The size set above differs from the design size in both directions, so the checks below pass
    // only if the director hands its own values over again.
    director.restoreRenderDefaults();
    EXPECT_EQ(renderer.getDesignSize().width, 1024.0f);
    EXPECT_EQ(renderer.getDesignSize().height, 768.0f);
    director.setRenderer(nullptr);
}

TEST_F(DirectorTest, EndTearsTheSceneDownOnTheNextFrameAndStopsTheLoop) {
    LoggingNode* node = nullptr;
    director.runWithScene(makeScene("A", &node));
    director.mainLoop(kFrame);
    RefPtr<LoggingNode> keep = node;
    log.clear();

    director.end();
    EXPECT_FALSE(director.hasEnded());
    director.mainLoop(kFrame);
    EXPECT_TRUE(director.hasEnded());
    EXPECT_EQ(director.getRunningScene(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"exit A"}));

    const std::uint64_t frames = director.getTotalFrames();
    // After the end a new scene is neither entered nor counted as a frame, yet the pool that holds
    // it is still emptied.
    director.replaceScene(makeScene("B"));
    director.mainLoop(kFrame);
    EXPECT_EQ(log, (std::vector<std::string>{"exit A"}));
    EXPECT_EQ(director.getTotalFrames(), frames);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 0u) << "the pool still drains";
}

} // namespace
