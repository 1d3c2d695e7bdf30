#include "engine/input/KeypadListener.h"
#include "engine/input/TouchListener.h"

#include "engine/base/Ref.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "tests/engine/input/InputFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using namespace engine::test;

namespace {

using Journal = std::vector<std::string>;

// Something that takes input without being a node: the dispatchers only know the listeners.
class Panel : public Ref, public TouchListener, public KeypadListener {
public:
    Panel(Journal& journal_, std::string name_, TouchMode mode_, int priority_)
        : journal(journal_), name(std::move(name_)), mode(mode_), priority(priority_) {}
    ~Panel() override {
        if (destroyed) {
            *destroyed = true;
        }
    }

    TouchMode getTouchMode() const override { return mode; }
    int getTouchPriority() const override { return priority; }
    bool isListening() const override { return listening; }
    Ref& listenerOwner() override { return *this; }

    bool onTouchBegan(const Touch& touch) override {
        note("touchBegan " + std::to_string(touch.id));
        return true;
    }
    void onTouchEnded(const Touch& touch) override {
        note("touchEnded " + std::to_string(touch.id));
    }
    void onTouchesBegan(const std::vector<Touch>& touches) override {
        note("touchesBegan " + std::to_string(touches.size()));
    }
    void onCenterPressed() override { note("centerPressed"); }

    bool listening = true;
    bool* destroyed = nullptr;
    // Runs inside every handler, after the event is written down.
    std::function<void(Panel&)> onEvent;

private:
    void note(const std::string& event) {
        // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) on a + " " + b at -O2.
        std::string line = name;
        line += ' ';
        line += event;
        journal.push_back(std::move(line));
        if (onEvent) {
            onEvent(*this);
        }
    }

    Journal& journal;
    std::string name;
    TouchMode mode;
    int priority;
};

class ListenerTest : public InputFixture {
protected:
    void TearDown() override {
        // The panels may go before the dispatchers forget them.
        touches().reset();
        keys().reset();
        InputFixture::TearDown();
    }

    RefPtr<Panel> panel(const std::string& name, TouchMode mode, int priority) {
        RefPtr<Panel> p(new Panel(journal, name, mode, priority));
        p->release();
        touches().addLayer(p.get());
        keys().addLayer(p.get());
        return p;
    }
};

TEST_F(ListenerTest, ListenersThatAreNotNodesShareTheQueueWithLayers) {
    touchLayer("layer", TouchMode::OneByOne, 5);
    RefPtr<Panel> first = panel("first", TouchMode::OneByOne, 1);
    RefPtr<Panel> all = panel("all", TouchMode::AllAtOnce, 0);
    ASSERT_TRUE(touches().isRegistered(first.get()));
    ASSERT_TRUE(keys().isRegistered(all.get()));

    // The panel's lower number asks it before the layer; the all-at-once panel gets nothing.
    touches().touchBegan(1, {5, 5});
    touches().touchEnded(1, {5, 5});
    EXPECT_EQ(takeJournal(), (Journal{"first touchBegan 1", "first touchEnded 1"}));

    // A listener that is not listening is passed over: the layer is asked for the touch, and
    // only the other panel hears the key.
    first->listening = false;
    touches().touchBegan(2, {5, 5});
    keys().centerPressed();
    EXPECT_EQ(takeJournal(), (Journal{"layer touchBegan 2", "all centerPressed"}));

    touches().removeLayer(all.get());
    keys().removeLayer(all.get());
    EXPECT_FALSE(touches().isRegistered(all.get()));
    EXPECT_FALSE(keys().isRegistered(all.get()));
}

TEST_F(ListenerTest, EachCallKeepsTheListenersOwnerAlive) {
    struct Case {
        const char* label;
        TouchMode mode;
        std::function<void(TouchDispatcher&, KeypadDispatcher&)> send;
    };
    const Case cases[] = {
        {"one-by-one touch", TouchMode::OneByOne,
         [](TouchDispatcher& t, KeypadDispatcher&) { t.touchBegan(1, {5, 5}); }},
        {"all-at-once touch", TouchMode::AllAtOnce,
         [](TouchDispatcher& t, KeypadDispatcher&) { t.touchBegan(1, {5, 5}); }},
        {"key", TouchMode::AllAtOnce,
         [](TouchDispatcher&, KeypadDispatcher& k) { k.centerPressed(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        touches().reset();
        keys().reset();
        bool destroyed = false;
        bool aliveAfterLettingGo = false;
        RefPtr<Panel> p = panel("quitter", c.mode, 0);
        p->destroyed = &destroyed;
        // The handler drops the last reference anyone else holds and unregisters itself.
        p->onEvent = [&](Panel& self) {
            p = nullptr;
            aliveAfterLettingGo = !destroyed;
            touches().removeLayer(&self);
            keys().removeLayer(&self);
        };
        c.send(touches(), keys());
        EXPECT_TRUE(aliveAfterLettingGo);
        EXPECT_TRUE(destroyed);
        takeJournal();
    }
}

} // namespace
