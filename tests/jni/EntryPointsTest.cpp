#include "tests/jni/JniTest.h"

#include <cstdio>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

using jni_test::JniTest;

TEST_F(JniTest, ExportsTheNamesTheJavaSideCallsAndHidesTheEngineInside) {
    for (const char* name : {"JNI_OnLoad", "Java_org_cirrusstrike_game_CirrusRenderer_nativeInit",
                             "Java_org_cirrusstrike_game_CirrusRenderer_nativeRender",
                             "Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause",
                             "Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume",
                             "Java_org_cirrusstrike_game_CirrusRenderer_nativeKey"}) {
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

// Every name the library defines in its dynamic symbol table, as the binutils read it.
std::set<std::string> definedDynamicNames(const std::string& library) {
    const std::string command =
        "'" CIRRUS_NM "' --dynamic --defined-only --format=posix '" + library + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::set<std::string> names;
    if (!pipe) {
        return names;
    }
    std::string output;
    char chunk[4096];
    while (std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe.get())) {
        output.append(chunk, read);
    }
    // posix format: "<name> <type> <value> [<size>]", one name a line.
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        names.insert(line.substr(0, line.find(' ')));
    }
    return names;
}

// Whatever else the library exports (a standard library template's instance, a type's
// description) is a name another library in the app could bind to the library's own copy, or
// the library to another's; only the JVM's entry points, and the tests' probe, leave it.
TEST(JniExportsTest, TheDynamicSymbolTableHoldsOnlyTheEntryPointsAndTheProbe) {
    const std::set<std::string> expected = {
        "JNI_OnLoad",
        "Java_org_cirrusstrike_game_CirrusRenderer_nativeInit",
        "Java_org_cirrusstrike_game_CirrusRenderer_nativeRender",
        "Java_org_cirrusstrike_game_CirrusRenderer_nativeOnPause",
        "Java_org_cirrusstrike_game_CirrusRenderer_nativeOnResume",
        "Java_org_cirrusstrike_game_CirrusRenderer_nativeKey",
        "cirrus_jni_test_probe",
    };
    EXPECT_EQ(definedDynamicNames(CIRRUS_JNI_LIBRARY), expected);
}

} // namespace
