/*
 * Sends keys through the keypad dispatcher and checks which layers hear them and in what order,
 * also when a handler changes the tree or the director is paused. Each layer writes what it gets
 * into the fixture's journal. takeJournal() empties the journal as it returns it, so each check
 * sees only the keys sent since the one before.
 */
#include "engine/input/KeypadDispatcher.h"

#include "engine/input/RemoteKeys.h"
#include "tests/engine/input/InputFixture.h"

using namespace engine;
using namespace engine::test;

namespace {

using Journal = std::vector<std::string>;
using KeypadDispatcherTest = InputFixture;

TEST_F(KeypadDispatcherTest, EveryKeyReachesEveryLayerInRegistrationOrder) {
    keypadLayer("first");
    keypadLayer("second");

    // Pairs a call on the dispatcher with the text a layer writes for it, without the layer's
    // name.
    struct KeyCase {
        std::function<void(KeypadDispatcher&)> send;
        std::string event;
    };
    const std::vector<KeyCase> cases = {
        {[](KeypadDispatcher& k) { k.arrowPressed(RemoteKey::kLeftPressed); }, "arrowPressed 5"},
        {[](KeypadDispatcher& k) { k.arrowPressed(RemoteKey::kDownPressed); }, "arrowPressed 8"},
        {[](KeypadDispatcher& k) { k.arrowReleased(RemoteKey::kUpReleased); }, "arrowReleased 10"},
        // Codes outside the arrows are passed on untouched; the layers decide.
        {[](KeypadDispatcher& k) { k.arrowPressed(42); }, "arrowPressed 42"},
        {[](KeypadDispatcher& k) { k.centerPressed(); }, "centerPressed"},
        {[](KeypadDispatcher& k) { k.enterPressed(); }, "enterPressed"},
        {[](KeypadDispatcher& k) { k.backPressed(); }, "backPressed"},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.event);
        c.send(keys());
        EXPECT_EQ(takeJournal(), (Journal{"first " + c.event, "second " + c.event}));
    }
}

TEST_F(KeypadDispatcherTest, AParentLayerHearsKeysBeforeTheLayersInsideIt) {
    // Built off-stage so the whole tree enters at once.
    RefPtr<RecordingLayer> outer = RecordingLayer::create(journal, "outer");
    outer->setKeypadEnabled(true);
    RecordingLayer* inner = RecordingLayer::create(journal, "inner");
    inner->setKeypadEnabled(true);
    outer->addChild(inner);
    // Both layers have keys enabled before they join the running scene, so the order in which they
    // enter decides who hears a key first.
    scene->addChild(outer);

    keys().backPressed();
    EXPECT_EQ(takeJournal(), (Journal{"outer backPressed", "inner backPressed"}));
}

TEST_F(KeypadDispatcherTest, HandlersMayRemoveOrAddLayersMidKey) {
    RecordingLayer* quitter = keypadLayer("quitter");
    RecordingLayer* remover = keypadLayer("remover");
    RecordingLayer* victim = keypadLayer("victim");
    keypadLayer("last");
    // Drains the pool, so that the tree alone holds the layers and removing one really frees it.
    endFrame();

    quitter->onEvent = [](RecordingLayer& self) { self.removeFromParent(); };
    // The done flag lives in the handler itself, which is why it is mutable. A second run would
    // use the freed victim and add another newcomer.
    remover->onEvent = [this, victim, done = false](RecordingLayer&) mutable {
        if (!done) {
            done = true;
            victim->removeFromParent(); // frees it
            keypadLayer("newcomer");
        }
    };

    // The quitter is heard because a layer writes its line before its hook runs. The victim is
    // gone before its turn and must be skipped, and the newcomer has to wait for the next key.
    keys().enterPressed();
    EXPECT_EQ(takeJournal(),
              (Journal{"quitter enterPressed", "remover enterPressed", "last enterPressed"}));

    keys().enterPressed();
    EXPECT_EQ(takeJournal(),
              (Journal{"remover enterPressed", "last enterPressed", "newcomer enterPressed"}));
}

TEST_F(KeypadDispatcherTest, DeliversWhileTheDirectorIsPaused) {
    keypadLayer("panel");
    Director::getInstance().pause();
    keys().arrowPressed(RemoteKey::kRightPressed);
    Director::getInstance().mainLoop(1.0 / 60.0);
    // Press and release have separate codes: right is 7 when pressed and 11 when released.
    keys().arrowReleased(RemoteKey::releaseCodeFor(RemoteKey::kRightPressed));
    EXPECT_EQ(takeJournal(), (Journal{"panel arrowPressed 7", "panel arrowReleased 11"}));
}

} // namespace
