#include "engine/base/Log.h"

#include "engine/base/LogFile.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace engine;

namespace {

// What the installed error log was handed, one entry per assertion.
struct ErrorLogEntry {
    // Held as strings, not as the pointers the sink was given, so an entry stays readable after
    // the call.
    std::string message;
    std::string file;
    std::string function;
    int line = 0;
};

// The sink is a plain function and cannot capture anything, so it finds its list through this
// function's static.
std::vector<ErrorLogEntry>& errorLogEntries() {
    static std::vector<ErrorLogEntry> entries;
    return entries;
}

void recordErrorLog(const char* message, const char* file, const char* function, int line) {
    errorLogEntries().push_back(ErrorLogEntry{message, file, function, line});
}

class LogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        errorLogEntries().clear();
    }
    // What a test sets would otherwise carry over into the next one, and a log file pointer could
    // outlive its file.
    void TearDown() override {
        setErrorLogSink(nullptr);
        setLogToStderr(true);
        setInfoToStderr(false);
        setLogFile(nullptr);
    }
};

TEST_F(LogTest, WithoutAPlatformErrorLogTheStandInLineGoesToTheEngineLog) {
    LogCapture log;
    assertLog("bool CGameLayer::init(void) pUILayout==NULL", "Classes/battle/GameLayer.cpp", "init", 42);
    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{
                  "Assert failed: bool CGameLayer::init(void) pUILayout==NULL",
                  "E/cirrus: Classes/battle/GameLayer.cpp:init:42: bool CGameLayer::init(void) "
                  "pUILayout==NULL"}));
}

TEST_F(LogTest, AnInstalledErrorLogTakesThePositionAndTheEngineLogKeepsTheMessage) {
    setErrorLogSink(&recordErrorLog);
    LogCapture log;
    // Must stay directly above the macro, which is expected to report the line it stands on.
    const int line = __LINE__ + 1;
    ENGINE_ASSERT_LOG("void CSelectUILayer::initUI() pPanel==NULL");

    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Assert failed: void CSelectUILayer::initUI() pPanel==NULL"}))
        << "the position goes to the platform's log, not a second time to the engine's";
    ASSERT_EQ(errorLogEntries().size(), 1u);
    const ErrorLogEntry& entry = errorLogEntries().front();
    EXPECT_EQ(entry.message, "void CSelectUILayer::initUI() pPanel==NULL");
    EXPECT_EQ(entry.file, __FILE__);
    // GoogleTest compiles the body of a test into a method of this name, and that is the function
    // the macro sees.
    EXPECT_EQ(entry.function, "TestBody");
    EXPECT_EQ(entry.line, line);
}

// Installing and then removing the sink must leave no trace: the list stays empty and the E/cirrus
// line is back in the engine log.
TEST_F(LogTest, TakingTheErrorLogAwayBringsTheStandInBack) {
    setErrorLogSink(&recordErrorLog);
    setErrorLogSink(nullptr);
    LogCapture log;
    assertLog("m==NULL", "f.cpp", "fn", 7);
    EXPECT_TRUE(errorLogEntries().empty());
    EXPECT_TRUE(log.contains("E/cirrus: f.cpp:fn:7: m==NULL"));
}

// A player's terminal gets what they have to see; the log file and the tests' captures get
// every line, whatever its kind and however the terminal is set.
TEST_F(LogTest, InformationalLinesReachTheTerminalOnlyWhenAskedAndTheFileAndCapturesAlways) {
    // For the first case the line "unschedule" must be in the file and the capture while the
    // terminal stays empty; with verbose set, an informational line shows up in all three.
    const struct {
        const char* kind;
        std::function<void()> write;
        std::vector<std::string> lines;
        bool verbose;
        bool onTerminal;
    } cases[] = {
        {"informational", [] { logInfo("unschedule"); }, {"unschedule"}, false, false},
        {"informational, verbose",
         [] { logInfo("audio: %s", "resampling"); },
         {"audio: resampling"},
         true,
         true},
        {"error",
         [] { log("TextureCache: picture '%s' not found", "a.png"); },
         {"TextureCache: picture 'a.png' not found"},
         false,
         true},
        {"error, verbose",
         [] { log("UserDefault: playing without saving"); },
         {"UserDefault: playing without saving"},
         true,
         true},
        {"assertion",
         [] { assertLog("p==NULL", "f.cpp", "fn", 3); },
         {"Assert failed: p==NULL", "E/cirrus: f.cpp:fn:3: p==NULL"},
         false,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const test_support::ScratchFolder scratch{"cirrus-log"};
        const std::string path = (scratch.path() / "cirrus.log").string();
        LogFile file(path);
        ASSERT_TRUE(file.isOpen()) << file.error();
        setLogFile(&file);
        setInfoToStderr(c.verbose);
        // SetUp silenced the terminal, so it has to be switched on again for this test.
        setLogToStderr(true);
        LogCapture capture;

        ::testing::internal::CaptureStderr();
        c.write();
        const std::string terminal = ::testing::internal::GetCapturedStderr();
        // The log holds a bare pointer to file, so it is detached before the file is finished and
        // goes out of scope at the end of the round.
        setLogFile(nullptr);
        ASSERT_TRUE(file.finish()) << file.error();

        // The terminal and the file end each line with a newline; the capture keeps lines without
        // one.
        std::string joined;
        for (const std::string& line : c.lines) {
            joined += line + "\n";
        }
        EXPECT_EQ(terminal, c.onTerminal ? joined : "");
        EXPECT_EQ(capture.lines(), c.lines);
        std::ifstream in(path);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), joined);
    }
}

// Tests and headless tools that silence the terminal silence informational lines too.
TEST_F(LogTest, ASilencedTerminalGetsNoInformationalLineEvenWhenVerbose) {
    // SetUp has already called setLogToStderr(false), and that switch must win over this one.
    setInfoToStderr(true);
    LogCapture capture;
    ::testing::internal::CaptureStderr();
    logInfo("desktop: gamepad connected: %s", "pad");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(capture.contains("desktop: gamepad connected: pad"));
}

} // namespace
