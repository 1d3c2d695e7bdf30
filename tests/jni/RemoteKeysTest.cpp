#include "tests/jni/JniTest.h"

#include <string>

namespace {

using jni_test::JniTest;

// android.view.KeyEvent's codes.
constexpr int kBack = 4;
constexpr int kDpadUp = 19;
constexpr int kDpadDown = 20;
constexpr int kDpadLeft = 21;
constexpr int kDpadRight = 22;
constexpr int kDpadCenter = 23;
constexpr int kVolumeUp = 24;
constexpr int kEnter = 66;
constexpr int kNumpadEnter = 160;

struct KeyCase {
    const char* name;
    int keyCode;
    bool down;
    int repeatCount;
    // What reaches the game's input road, one event a line; empty: nothing.
    const char* delivered;
};

// The remote's keys reach the game as the remote's buttons, through host::deliverInput as on
// every host (so a recorder watching that road sees them): the D-pad's arrows with their press
// and release codes, centre, enter and back as presses.
TEST_F(JniTest, TheRemotesKeysReachTheGameAsItsButtons) {
    library.nativeInit(1280, 720);
    library.nativeRender(2);
    const KeyCase cases[] = {
        {"left down", kDpadLeft, true, 0, "ArrowPressed 5\n"},
        {"left up", kDpadLeft, false, 0, "ArrowReleased 9\n"},
        {"up down", kDpadUp, true, 0, "ArrowPressed 6\n"},
        {"up up", kDpadUp, false, 0, "ArrowReleased 10\n"},
        {"right down", kDpadRight, true, 0, "ArrowPressed 7\n"},
        {"right up", kDpadRight, false, 0, "ArrowReleased 11\n"},
        {"down down", kDpadDown, true, 0, "ArrowPressed 8\n"},
        {"down up", kDpadDown, false, 0, "ArrowReleased 12\n"},
        {"centre", kDpadCenter, true, 0, "Center 0\n"},
        {"enter", kEnter, true, 0, "Enter 0\n"},
        {"keypad enter", kNumpadEnter, true, 0, "Enter 0\n"},
        {"back", kBack, true, 0, "Back 0\n"},
        // A held key is one press: Android's repeats while it is held are nothing.
        {"left held", kDpadLeft, true, 3, ""},
        {"centre held", kDpadCenter, true, 1, ""},
        // The buttons that are presses have no release.
        {"centre up", kDpadCenter, false, 0, ""},
        {"back up", kBack, false, 0, ""},
        // Not a key of the remote the game knows.
        {"volume", kVolumeUp, true, 0, ""},
    };
    for (const KeyCase& key : cases) {
        SCOPED_TRACE(key.name);
        probe().watchInput();
        library.nativeKey(key.keyCode, key.down, key.repeatCount);
        EXPECT_EQ(std::string(probe().watchedInput()), key.delivered);
    }
}

TEST_F(JniTest, KeysBeforeTheFirstSurfaceAreNothing) {
    probe().watchInput();
    library.nativeKey(kDpadCenter, true);
    library.nativeKey(kBack, true);
    EXPECT_EQ(std::string(probe().watchedInput()), "");
}

// The app's comings and goings take the same road as the keys.
TEST_F(JniTest, PauseResumeAndANewSurfaceTakeTheInputRoadToo) {
    library.nativeInit(1280, 720);
    library.nativeRender(2);
    probe().watchInput();
    library.nativeOnPause();
    library.nativeOnResume();
    library.nativeInit(1280, 720);
    EXPECT_EQ(std::string(probe().watchedInput()), "Background 0\nForeground 0\nSurfaceLost 0\n");
}

class TitleKeysTest : public JniTest {
protected:
    void SetUp() override {
        JniTest::SetUp();
        library.nativeInit(1280, 720);
        library.nativeRender(2);
        // The logo takes a few seconds, then the title.
        for (int second = 0; second < 20 && layerClass() == "CLogoScene"; ++second) {
            library.nativeRender(60);
        }
        ASSERT_EQ(layerClass(), "CMainUILayer");
        library.nativeRender(30);
    }

    void press(int keyCode) {
        library.nativeKey(keyCode, true);
        library.nativeKey(keyCode, false);
        library.nativeRender(10);
    }
};

TEST_F(TitleKeysTest, EnterOnTheTitleLeadsOnToTheSelectScreens) {
    press(kEnter);
    library.nativeRender(120);
    EXPECT_NE(layerClass(), "CMainUILayer");
}

// Back asks whether to leave; choosing to leave ends the game, and the frame tells the Java
// side, which finishes the activity.
TEST_F(TitleKeysTest, LeavingTheGameFromTheTitleEndsTheFrames) {
    press(kBack);
    ASSERT_TRUE(library.nativeRender());
    press(kDpadRight);
    library.nativeKey(kEnter, true);
    EXPECT_FALSE(library.nativeRender());
    const auto steps = probe().framesRun();
    EXPECT_FALSE(library.nativeRender(10));
    EXPECT_EQ(probe().framesRun(), steps);
}

} // namespace
