#include "tests/jni/JniTest.h"

namespace {

using jni_test::JniTest;

TEST_F(JniTest, ExportsTheNamesTheJavaSideCallsAndHidesTheEngineInside) {
    for (const char* name : {"JNI_OnLoad", "Java_org_cirrusstrike_game_CirrusRenderer_nativeInit",
                             "Java_org_cirrusstrike_game_CirrusRenderer_nativeRender",
                             "Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause",
                             "Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(library.symbol(name), nullptr);
    }
    // Defined inside the library, each of them; exported, they could be bound to another copy
    // of the engine in the loading process.
    for (const char* name :
         {"_ZN6engine8Director11getInstanceEv", "_ZN6engine18NotificationCenter11getInstanceEv",
          "_ZN11AppDelegate29applicationDidFinishLaunchingEv",
          "_ZN4host11AndroidHost11getInstanceEv"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(library.symbol(name), nullptr);
    }
}

} // namespace
