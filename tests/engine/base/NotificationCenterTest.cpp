/*
 * Checks the order in which a post reaches its observers, and what happens when an observer adds
 * or removes others in the middle of one. Callbacks append to a list, whose final content shows
 * who heard what and when.
 */
#include "engine/base/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class NotificationCenterTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The center is shared and the callbacks refer to this fixture's members, so none may stay
        // registered once the fixture is gone.
        for (const int* owner : {&first, &second, &third}) {
            center.removeAllObservers(owner);
        }
    }

    NotificationCenter& center = NotificationCenter::getInstance();
    // Only the addresses matter, as three distinct owner keys; the values are not used.
    int first = 0, second = 0, third = 0;
    std::vector<std::string> heard;
};

TEST_F(NotificationCenterTest, PostsReachObserversOfThatNameInTheOrderTheyStartedListening) {
    center.addObserver(&second, "event_come_to_foreground", [&](Ref*) { heard.push_back("2"); });
    center.addObserver(&first, "event_come_to_foreground", [&](Ref*) { heard.push_back("1"); });
    center.addObserver(&third, "other", [&](Ref*) { heard.push_back("3"); });
    center.postNotification("event_come_to_foreground");
    EXPECT_EQ(heard, (std::vector<std::string>{"2", "1"}));
}

TEST_F(NotificationCenterTest, ObserverRemovedDuringAPostHearsNothingMore) {
    center.addObserver(&first, "tick", [&](Ref*) {
        heard.push_back("first");
        center.removeObserver(&first, "tick");
        // The second observer is still waiting its turn in this post when it is removed, so it
        // must be skipped and not called from a stale list.
        center.removeAllObservers(&second);
    });
    center.addObserver(&second, "tick", [&](Ref*) { heard.push_back("second"); });
    center.addObserver(&third, "tick", [&](Ref*) { heard.push_back("third"); });
    center.postNotification("tick");
    center.postNotification("tick");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "third", "third"}));
}

TEST_F(NotificationCenterTest, ObserverAddedDuringAPostHearsFromTheNextPost) {
    center.addObserver(&first, "tick", [&](Ref*) {
        heard.push_back("first");
        // Adds the observer on the first call only; otherwise each post would register another
        // one.
        if (heard.size() == 1) {
            center.addObserver(&second, "tick", [&](Ref*) { heard.push_back("second"); });
        }
    });
    center.postNotification("tick");
    EXPECT_EQ(heard, (std::vector<std::string>{"first"}));
    center.postNotification("tick");
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "first", "second"}));
}

} // namespace
