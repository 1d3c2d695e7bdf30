/*
 * Checks the life of an application object: which one is the running instance, that it launches
 * once, and that the background and foreground handlers follow real changes of state. The
 * recording subclass lists each handler call, so a test compares whole sequences. The state calls
 * have an effect only after run().
 */
#include "engine/director/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        calls.push_back("launch");
        return launchResult;
    }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }

    std::vector<std::string> calls;
    bool launchResult = true;
};

using Calls = std::vector<std::string>;

TEST(ApplicationTest, IsTheRunningInstanceWhileItLives) {
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    {
        RecordingApplication app;
        EXPECT_EQ(engine::Application::getInstance(), &app);
        {
            // A second one does not take over.
            RecordingApplication other;
            EXPECT_EQ(engine::Application::getInstance(), &app);
        }
        // The end of the second application must not clear the instance, since it never was the
        // instance.
        EXPECT_EQ(engine::Application::getInstance(), &app);
    }
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
}

TEST(ApplicationTest, LaunchesOnceAndPassesTheResultOn) {
    RecordingApplication app;
    app.launchResult = false;
    EXPECT_FALSE(app.run());
    // A launch that reports failure still counts as the launch, and the second run() returns false
    // although the handler would now say true.
    EXPECT_TRUE(app.hasLaunched());
    app.launchResult = true;
    EXPECT_FALSE(app.run()) << "a second launch does nothing";
    EXPECT_EQ(app.calls, (Calls{"launch"}));

    // Launching is tracked per object: this one launches while app is still alive.
    RecordingApplication fresh;
    EXPECT_TRUE(fresh.run());
}

TEST(ApplicationTest, HandlersRunOnlyWhenTheStateChanges) {
    RecordingApplication app;
    // Before the launch there is no game to pause.
    app.enterBackground();
    app.enterForeground();
    EXPECT_TRUE(app.calls.empty());

    app.run();
    app.enterForeground(); // already in the foreground
    app.enterBackground();
    app.enterBackground(); // minimised and unfocused: one change
    EXPECT_TRUE(app.isInBackground());
    app.enterForeground();
    app.enterForeground();
    EXPECT_FALSE(app.isInBackground());
    EXPECT_EQ(app.calls, (Calls{"launch", "background", "foreground"}));
}

} // namespace
