/*
 * Drives the touch dispatcher with recording layers and checks the exact list of lines they leave
 * in the fixture's journal, so both who heard an event and in what order are tested. A test
 * registers layers through touchLayer, sends touches, then compares takeJournal(), which hands
 * over only what was written since it was last called. One-by-one layers are asked first and may
 * claim a touch; touches nobody claims go to the all-at-once layers as a set. The claims and
 * onEvent hooks let a test choose the answer or change the set of layers during delivery.
 */
#include "engine/input/TouchDispatcher.h"

#include "tests/engine/input/InputFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using Journal = std::vector<std::string>;
using TouchDispatcherTest = InputFixture;

// The claims field is the answer a one-by-one layer gives to each touch. All-at-once rows leave it
// false, since those layers are not asked to claim.
struct LayerSpec {
    const char* name;
    TouchMode mode;
    int priority;
    bool claims;
};

// The layers are registered in the order listed, which is what decides between equal priorities.
struct RoutingCase {
    const char* what;
    std::vector<LayerSpec> layers;
    Journal expected; // for began, moved and ended of touch 1
};

TEST_F(TouchDispatcherTest, RoutesBySortedPriorityAndGivesAClaimedTouchToItsClaimerAlone) {
    const TouchMode one = TouchMode::OneByOne;
    const TouchMode all = TouchMode::AllAtOnce;
    const std::vector<RoutingCase> cases = {
        {"lower priority number is asked first and claims",
         {{"late", one, 5, true}, {"early", one, -3, true}, {"all", all, 0, false}},
         {"early touchBegan 1", "early touchMoved 1", "early touchEnded 1"}},
        {"a layer that declines passes the touch on to the next",
         {{"declines", one, 1, false}, {"takes", one, 2, true}, {"all", all, 0, false}},
         {"declines touchBegan 1", "takes touchBegan 1", "takes touchMoved 1",
          "takes touchEnded 1"}},
        {"equal priorities go in registration order",
         {{"first", one, 0, true}, {"second", one, 0, true}},
         {"first touchBegan 1", "first touchMoved 1", "first touchEnded 1"}},
        {"an unclaimed touch reaches every all-at-once layer, by priority",
         {{"allB", all, 2, false}, {"declines", one, 9, false}, {"allA", all, 1, false}},
         {"declines touchBegan 1", "allA touchesBegan 1", "allB touchesBegan 1",
          "allA touchesMoved 1", "allB touchesMoved 1", "allA touchesEnded 1",
          "allB touchesEnded 1"}},
    };
    for (const RoutingCase& c : cases) {
        SCOPED_TRACE(c.what);
        // These references keep the layers alive until the row is done, so they can still be used
        // for the clean-up below.
        std::vector<RefPtr<RecordingLayer>> layers;
        for (const LayerSpec& spec : c.layers) {
            RecordingLayer* layer = touchLayer(spec.name, spec.mode, spec.priority);
            const bool claims = spec.claims;
            layer->claims = [claims](const Touch&) { return claims; };
            layers.emplace_back(layer);
        }
        // In the last row "declines" has the highest number, 9, yet is asked before allA at 1:
        // priority sorts within a mode, and the one-by-one layers come first as a group.
        touches().touchBegan(1, {10, 10});
        touches().touchMoved(1, {20, 20});
        touches().touchEnded(1, {30, 30});
        EXPECT_EQ(takeJournal(), c.expected);
        EXPECT_FALSE(touches().isTouchActive(1));
        for (const auto& layer : layers) {
            // Layers left in the scene would also be asked in the next row and add lines to its
            // journal.
            layer->removeFromParent();
        }
    }
}

TEST_F(TouchDispatcherTest, AllAtOnceLayersGetTheUnclaimedTouchesOfAnEventAsOneSet) {
    RecordingLayer* picky = touchLayer("picky", TouchMode::OneByOne);
    // Only touch 2 is claimed, so 1 and 3 are left over for the all-at-once layer.
    picky->claims = [](const Touch& t) { return t.id == 2; };
    touchLayer("all", TouchMode::AllAtOnce);

    // The claiming layer is offered each touch by itself, and the remainder is delivered in one
    // call after all three have been offered.
    touches().touchesBegan({{1, {1, 1}}, {2, {2, 2}}, {3, {3, 3}}});
    EXPECT_EQ(takeJournal(), (Journal{"picky touchBegan 1", "picky touchBegan 2",
                                      "picky touchBegan 3", "all touchesBegan 1,3"}));

    // Id 9 never went down: it is left out of the set.
    touches().touchesMoved({{3, {4, 4}}, {9, {5, 5}}, {2, {6, 6}}, {1, {7, 7}}});
    // The set keeps the order of the event, not of the ids or of going down: from 3, 9, 2, 1 the
    // dispatcher drops 9, sends 2 to its claimer and leaves 3,1.
    EXPECT_EQ(takeJournal(), (Journal{"picky touchMoved 2", "all touchesMoved 3,1"}));

    touches().touchesCancelled({{2, {0, 0}}});
    touches().touchesEnded({{1, {0, 0}}, {3, {0, 0}}});
    EXPECT_EQ(takeJournal(), (Journal{"picky touchCancelled 2", "all touchesEnded 1,3"}));
    // A cancelled touch must be forgotten just like an ended one.
    EXPECT_TRUE(touches().getActiveTouches().empty());
}

TEST_F(TouchDispatcherTest, TracksStartAndPreviousLocationPerTouch) {
    RecordingLayer* all = touchLayer("all", TouchMode::AllAtOnce);

    touches().touchesBegan({{1, {100, 100}}, {2, {500, 300}}});
    // Copied, because the layer's lastTouches is replaced by the next event. A touch that has just
    // gone down has no history, so all three locations agree.
    const Touch began = all->lastTouches.at(0);
    EXPECT_EQ(began.location, Vec2(100, 100));
    EXPECT_EQ(began.previousLocation, Vec2(100, 100));
    EXPECT_EQ(began.startLocation, Vec2(100, 100));

    touches().touchMoved(1, {110, 90});
    // Touch 2 moves between the two moves of touch 1. If history were shared, touch 1 would next
    // report (520, 330) as its previous location instead of its own (110, 90).
    touches().touchMoved(2, {520, 330});
    touches().touchMoved(1, {125, 80});
    // Two touches are down, but only the one that moved is in the set.
    ASSERT_EQ(all->lastTouches.size(), 1u);
    const Touch moved = all->lastTouches[0];
    EXPECT_EQ(moved.id, 1);
    EXPECT_EQ(moved.location, Vec2(125, 80));
    EXPECT_EQ(moved.previousLocation, Vec2(110, 90));
    EXPECT_EQ(moved.startLocation, Vec2(100, 100));

    // The end brings a location of its own, so the previous one is that of the last move, (520,
    // 330).
    touches().touchEnded(2, {530, 340});
    const Touch ended = all->lastTouches.at(0);
    EXPECT_EQ(ended.id, 2);
    EXPECT_EQ(ended.location, Vec2(530, 340));
    EXPECT_EQ(ended.previousLocation, Vec2(520, 330));
    EXPECT_EQ(ended.startLocation, Vec2(500, 300));

    // A new touch with an old id starts afresh.
    touches().touchBegan(2, {50, 60});
    EXPECT_EQ(all->lastTouches.at(0).startLocation, Vec2(50, 60));
    EXPECT_EQ(all->lastTouches.at(0).previousLocation, Vec2(50, 60));
}

TEST_F(TouchDispatcherTest, IgnoresMovesAndEndsOfTouchesThatAreNotDown) {
    touchLayer("one", TouchMode::OneByOne);
    touchLayer("all", TouchMode::AllAtOnce);

    // Touch 7 has not begun, so neither kind of layer may hear of it.
    touches().touchMoved(7, {1, 1});
    touches().touchEnded(7, {1, 1});
    touches().touchCancelled(7, {1, 1});
    EXPECT_TRUE(takeJournal().empty());

    touches().touchBegan(7, {1, 1});
    touches().touchEnded(7, {2, 2});
    // The first end forgets the touch, which makes a repeated end and a late move as unknown as
    // the calls above. "all" stays silent throughout because "one" claims the touch.
    touches().touchEnded(7, {3, 3});
    touches().touchMoved(7, {4, 4});
    EXPECT_EQ(takeJournal(), (Journal{"one touchBegan 7", "one touchEnded 7"}));
}

TEST_F(TouchDispatcherTest, AHandlerMayRemoveItsOwnLayerOrALaterOneMidEvent) {
    RecordingLayer* quitter = touchLayer("quitter", TouchMode::AllAtOnce, 0);
    RecordingLayer* remover = touchLayer("remover", TouchMode::AllAtOnce, 1);
    RecordingLayer* victim = touchLayer("victim", TouchMode::AllAtOnce, 2);
    touchLayer("last", TouchMode::AllAtOnce, 3);

    // Ending the frame first leaves the scene's hold on the layers as the last one, so that
    // removing a layer in a handler frees it at once.
    endFrame();
    quitter->onEvent = [](RecordingLayer& self) { self.removeFromParent(); };
    // The done flag lives inside the handler and outlasts the call. Without it the touchEnded
    // below would run the removal again through a pointer to a freed layer.
    remover->onEvent = [victim, done = false](RecordingLayer&) mutable {
        if (!done) {
            done = true;
            victim->removeFromParent(); // frees it
        }
    };

    // The quitter leaves during its own call and the victim is freed before its turn. Delivery
    // must skip the victim without touching it and still reach "last".
    touches().touchBegan(1, {5, 5});
    EXPECT_EQ(takeJournal(),
              (Journal{"quitter touchesBegan 1", "remover touchesBegan 1", "last touchesBegan 1"}));
    // Four layers were added and two have gone.
    EXPECT_EQ(scene->getChildrenCount(), 2u);

    touches().touchEnded(1, {5, 5});
    EXPECT_EQ(takeJournal(), (Journal{"remover touchesEnded 1", "last touchesEnded 1"}));
}

TEST_F(TouchDispatcherTest, ALayerAddedMidEventJoinsFromTheNextEvent) {
    RecordingLayer* host = touchLayer("host", TouchMode::AllAtOnce);
    host->onEvent = [this, done = false](RecordingLayer&) mutable {
        if (!done) {
            done = true;
            // The number -10 puts the newcomer ahead of the host, so inserting it shifts the queue
            // while that queue is being walked.
            touchLayer("newcomer", TouchMode::AllAtOnce, -10);
        }
    };

    touches().touchBegan(1, {5, 5});
    EXPECT_EQ(takeJournal(), (Journal{"host touchesBegan 1"}));

    // From the next event on the newcomer takes its sorted place, before the host, even for a
    // touch whose beginning it did not hear.
    touches().touchMoved(1, {6, 6});
    EXPECT_EQ(takeJournal(), (Journal{"newcomer touchesMoved 1", "host touchesMoved 1"}));
}

TEST_F(TouchDispatcherTest, AClaimedTouchGoesToNoOneOnceItsClaimerLeaves) {
    RecordingLayer* claimer = touchLayer("claimer", TouchMode::OneByOne);
    touchLayer("all", TouchMode::AllAtOnce);
    endFrame();

    touches().touchBegan(1, {5, 5});
    claimer->removeFromParent(); // frees it
    // The touch stays claimed although its claimer is gone. Passing it to "all" would give that
    // layer a move and an end without a beginning.
    touches().touchMoved(1, {6, 6});
    touches().touchEnded(1, {7, 7});
    EXPECT_EQ(takeJournal(), (Journal{"claimer touchBegan 1"}));
}

TEST_F(TouchDispatcherTest, DeliversWhileTheDirectorIsPaused) {
    touchLayer("all", TouchMode::AllAtOnce);
    Director::getInstance().pause();
    touches().touchBegan(1, {5, 5});
    // A turn of the main loop while paused must not lose the touch that is down, or its end would
    // be ignored as unknown.
    Director::getInstance().mainLoop(1.0 / 60.0);
    touches().touchEnded(1, {5, 5});
    EXPECT_EQ(takeJournal(), (Journal{"all touchesBegan 1", "all touchesEnded 1"}));
}

} // namespace
