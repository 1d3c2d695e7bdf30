/*
 * Checks that nodes take their scheduler, action runner and design size from whichever NodeRuntime
 * is installed. That is one pointer shared by the whole process, so a test that swaps it has to
 * see that the old one comes back, through a scope object or by resetting the director. The tests
 * go from the director's own runtime to a separate one stepped by hand, and then to none at all.
 */
#include "engine/scene/NodeRuntime.h"

#include "engine/action/ActionManager.h"
#include "engine/action/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Scheduler.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Installs a runtime for one scope and puts back the one it replaced.
class InstalledRuntime {
public:
    // install hands back the runtime it replaces. Null is accepted too and leaves nodes without
    // one.
    explicit InstalledRuntime(NodeRuntime* runtime) : previous(NodeRuntime::install(runtime)) {}
    ~InstalledRuntime() { NodeRuntime::install(previous); }
    // A copy would put the old runtime back a second time, perhaps over one installed since.
    InstalledRuntime(const InstalledRuntime&) = delete;
    InstalledRuntime& operator=(const InstalledRuntime&) = delete;

private:
    NodeRuntime* previous;
};

class NodeRuntimeTest : public ::testing::Test {
protected:
    // Nodes held by the pool go first, while the director's scheduler and actions are still as the
    // test left them. The reset then makes the director's runtime the installed one for the next
    // test.
    void TearDown() override {
        AutoreleasePool::getInstance().clear();
        Director::getInstance().reset();
    }
};

TEST_F(NodeRuntimeTest, TheDirectorsRuntimeIsTheOneNodesUse) {
    Director& director = Director::getInstance();
    NodeRuntime* runtime = NodeRuntime::installed();
    ASSERT_NE(runtime, nullptr);
    EXPECT_EQ(&runtime->getScheduler(), &director.getScheduler());
    EXPECT_EQ(&runtime->getActionRunner(),
              static_cast<ActionRunner*>(&director.getActionManager()));

    // The design size lives in the runtime: what the director is told, scenes and layers cover.
    director.setDesignResolutionSize(800, 600, ResolutionPolicy::ExactFit);
    EXPECT_EQ(runtime->getDesignSize(), Size(800, 600));
    EXPECT_EQ(RefPtr<Scene>(Scene::create())->getContentSize(), Size(800, 600));

    // A reset puts the director's runtime back, with the first design size.
    NodeRuntime::install(nullptr);
    director.reset();
    EXPECT_EQ(NodeRuntime::installed(), runtime);
    EXPECT_EQ(director.getWinSize(), Size(1280, 720));
    EXPECT_EQ(runtime->getDesignSize(), Size(1280, 720));
}

TEST_F(NodeRuntimeTest, NodesRunOnTheInstalledRuntimeAndNeverOnTheDirector) {
    Scheduler scheduler;
    ActionManager actions;
    // Nothing else here advances the actions: each scheduler.update passes its dt on to them
    // through this step.
    scheduler.addSystemStep([&](double dt) { actions.update(dt); });
    NodeRuntime runtime(scheduler, actions, Size{640, 480});
    int updates = 0;
    {
        InstalledRuntime installed(&runtime);
        EXPECT_EQ(RefPtr<Layer>(Layer::create())->getContentSize(), Size(640, 480));
        EXPECT_EQ(RefPtr<Scene>(Scene::create())->getContentSize(), Size(640, 480));
        EXPECT_EQ(RefPtr<LayerColor>(LayerColor::create())->getContentSize(), Size(640, 480));

        struct Counting : Node {
            int* calls = nullptr;
            void update(float) override { ++*calls; }
        };
        RefPtr<Counting> node(new Counting);
        // A new object starts with one reference and RefPtr adds another. Giving up the first
        // leaves RefPtr as the sole owner, so clearing it later frees the node.
        node->release();
        node->calls = &updates;
        // The node is in no scene, so the test has to enter it, and later exit it, by hand.
        node->onEnter();
        node->scheduleUpdate();
        node->runAction(MoveBy::create(1.0, Vec2{60, 0}));
        EXPECT_TRUE(node->isScheduled(Node::kUpdateKey));
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(node.get()), 1u);
        EXPECT_EQ(Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(
                      node.get()),
                  0u);

        // The director's frames do not move it; the runtime's scheduler does.
        Director::getInstance().mainLoop(kFrame);
        EXPECT_EQ(updates, 0);
        EXPECT_EQ(node->getPositionX(), 0.0f);
        scheduler.update(kFrame);
        scheduler.update(kFrame);
        EXPECT_EQ(updates, 2);
        // 60 px in one second is 1 px in a frame of 1/60 s, so two frames make 2 px.
        EXPECT_NEAR(node->getPositionX(), 2.0f, 1e-4);

        // Going away takes its timer and its action out of the runtime (the address is only
        // looked up, never followed).
        const Node* gone = node.get();
        node->onExit();
        node = nullptr;
        AutoreleasePool::getInstance().clear();
        EXPECT_FALSE(scheduler.isScheduled(Node::kUpdateKey, gone));
        EXPECT_EQ(actions.getNumberOfRunningActionsInTarget(gone), 0u);
    }
    // A timer left behind would fire in this update, and the count would pass 2 or the freed node
    // would be called.
    scheduler.update(kFrame);
    EXPECT_EQ(updates, 2);
}

TEST_F(NodeRuntimeTest, WithoutARuntimeWhatIsStartedIsLoggedAndLostAndTheRestIsQuiet) {
    struct Request {
        const char* name;
        std::function<void(Node&)> ask;
    };
    // scheduleOnce is reported under the name Node::schedule, so the last two requests expect the
    // same message.
    const Request starts[] = {
        {"Node::runAction", [](Node& n) { n.runAction(MoveBy::create(1.0, Vec2{10, 0})); }},
        {"Node::scheduleUpdate", [](Node& n) { n.scheduleUpdate(); }},
        {"Node::schedule", [](Node& n) { n.schedule([](float) {}, "tick", 0.5f); }},
        {"Node::schedule", [](Node& n) { n.scheduleOnce([](float) {}, 1.0f, "once"); }},
    };
    // Stays in force to the end of the test, so the node is also destroyed without a runtime.
    InstalledRuntime none(nullptr);
    RefPtr<Node> node = Node::create();
    for (const Request& request : starts) {
        SCOPED_TRACE(request.name);
        // A new capture for each request, so that a message from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        request.ask(*node);
        EXPECT_TRUE(log.contains(std::string("Assert failed: ") + request.name +
                                 " needs the NodeRuntime, and none is installed"));
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        EXPECT_FALSE(node->isScheduled(Node::kUpdateKey));
        EXPECT_FALSE(node->isScheduled("tick"));
    }

    struct Sized {
        const char* name;
        std::function<Node*()> make;
    };
    const Sized sized[] = {
        {"Scene::init", [] { return Scene::create(); }},
        {"Layer::init", [] { return Layer::create(); }},
        {"LayerColor::create", [] { return LayerColor::create(Color4B{1, 2, 3, 4}); }},
    };
    for (const Sized& s : sized) {
        SCOPED_TRACE(s.name);
        LogCapture log;
        RefPtr<Node> made = s.make();
        ASSERT_NE(made.get(), nullptr);
        // Creation still succeeds, but with no design size to take the object is left at 0 x 0.
        EXPECT_EQ(made->getContentSize(), Size(0, 0));
        EXPECT_TRUE(log.contains(std::string(s.name) + " needs the NodeRuntime"));
    }

    // Stopping, pausing, looking up and going away have nothing to do, and say nothing.
    LogCapture quiet;
    node->onEnter();
    node->stopAllActions();
    node->stopActionByTag(3);
    node->unschedule("tick");
    node->unscheduleUpdate();
    EXPECT_EQ(node->getActionByTag(3), nullptr);
    node->onExit();
    node->cleanup();
    node = nullptr;
    AutoreleasePool::getInstance().clear();
    // The streamed part is evaluated on failure alone, when there is at least one line. On an
    // empty list front() would be undefined.
    EXPECT_TRUE(quiet.lines().empty()) << quiet.lines().front();
}

} // namespace
