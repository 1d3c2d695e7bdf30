/*
 * Checks when a Layer receives touches and keys: it is registered for an input while it is part of
 * the running scene and that input is enabled. The tests send events through InputFixture's
 * touches() and keys(), and recording layers note what reaches them in a shared journal.
 * takeJournal() returns the entries and empties the journal, so each step is compared by itself.
 */
#include "engine/scene/Layer.h"

#include "engine/input/RemoteKeys.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using Journal = std::vector<std::string>;
using LayerTest = InputFixture;

TEST_F(LayerTest, CoversTheDesignAreaFromTheLowerLeftCorner) {
    // A size set for this test shows that a new layer takes its size from the Director.
    Director::getInstance().setDesignResolutionSize(800, 600, ResolutionPolicy::ExactFit);
    RefPtr<Layer> layer = Layer::create();
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->getContentSize(), Size(800, 600));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(layer->getPosition(), Vec2(0, 0));
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeypadEnabled());
}

TEST_F(LayerTest, ALayerThatIsNotRunningGetsNothing) {
    RefPtr<RecordingLayer> offStage = RecordingLayer::create(journal, "offStage");
    offStage->setTouchEnabled(true);
    offStage->setKeypadEnabled(true);
    // Enabling input on a layer outside the running scene does not register it yet.
    EXPECT_FALSE(touches().isRegistered(offStage));
    EXPECT_FALSE(keys().isRegistered(offStage));

    // Inside a tree that is not the running scene it still does not run.
    RefPtr<Node> detached = Node::create();
    detached->addChild(offStage);

    touches().touchBegan(1, {5, 5});
    touches().touchEnded(1, {5, 5});
    keys().centerPressed();
    EXPECT_TRUE(journal.empty());
}

TEST_F(LayerTest, RegistersWhileRunningAndEnabledOnly) {
    RecordingLayer* layer = RecordingLayer::create(journal, "layer");
    // Touch is enabled before the layer enters the scene, so entering has to register it; the
    // keypad is enabled while it runs, which has to work at once.
    layer->setTouchEnabled(true);
    scene->addChild(layer);
    EXPECT_TRUE(touches().isRegistered(layer));
    EXPECT_FALSE(keys().isRegistered(layer));

    layer->setKeypadEnabled(true);
    EXPECT_TRUE(keys().isRegistered(layer));
    layer->setTouchEnabled(false);
    EXPECT_FALSE(touches().isRegistered(layer));

    // Touch is off by now, so just the key may reach the journal.
    touches().touchBegan(1, {5, 5});
    keys().backPressed();
    EXPECT_EQ(takeJournal(), (Journal{"layer backPressed"}));

    // Leaving the tree unregisters; coming back registers again.
    RefPtr<RecordingLayer> keep(layer);
    // This drops the parent's reference; keep holds the layer until it is added again.
    layer->removeFromParent();
    EXPECT_FALSE(keys().isRegistered(layer));
    keys().backPressed();
    EXPECT_TRUE(takeJournal().empty());

    scene->addChild(layer);
    EXPECT_TRUE(keys().isRegistered(layer));
    keys().backPressed();
    EXPECT_EQ(takeJournal(), (Journal{"layer backPressed"}));
}

TEST_F(LayerTest, ReplacingTheSceneUnregistersItsLayers) {
    RecordingLayer* layer = touchLayer("old", TouchMode::AllAtOnce);
    layer->setKeypadEnabled(true);

    Director::getInstance().replaceScene(Scene::create());
    // One frame is run so that the replacement is carried out. The scene member still holds the
    // old scene, so layer can be checked afterwards.
    Director::getInstance().mainLoop(1.0 / 60.0);
    EXPECT_FALSE(touches().isRegistered(layer));
    EXPECT_FALSE(keys().isRegistered(layer));

    scene = nullptr; // the old scene and its layer are freed
    touches().touchBegan(1, {5, 5});
    keys().arrowPressed(RemoteKey::kUpPressed);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LayerTest, SwitchingTouchModeGivesUpHeldTouches) {
    RecordingLayer* layer = touchLayer("layer", TouchMode::OneByOne);
    touches().touchBegan(1, {5, 5});
    // Touch 1 is held while the mode changes, so the layer loses it and its move goes unheard;
    // touch 2 arrives in the new mode's form.
    layer->setTouchMode(TouchMode::AllAtOnce);
    touches().touchMoved(1, {6, 6});
    touches().touchBegan(2, {7, 7});
    EXPECT_EQ(takeJournal(), (Journal{"layer touchBegan 1", "layer touchesBegan 2"}));
}

TEST_F(LayerTest, APriorityChangeTakesEffectAtTheNextEvent) {
    RecordingLayer* a = touchLayer("a", TouchMode::OneByOne, 1);
    touchLayer("b", TouchMode::OneByOne, 2);
    // Lower numbers are asked first: a moves from 1 to 3, behind b at 2. b takes the touch, so a
    // hears nothing.
    a->setTouchPriority(3);
    touches().touchBegan(1, {5, 5});
    EXPECT_EQ(takeJournal(), (Journal{"b touchBegan 1"}));
}

} // namespace
