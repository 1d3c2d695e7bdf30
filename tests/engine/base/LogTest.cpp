#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// What the installed error log was handed, one entry per assertion.
struct ErrorLogEntry {
    std::string message;
    std::string file;
    std::string function;
    int line = 0;
};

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
    void TearDown() override {
        setErrorLogSink(nullptr);
        setLogToStderr(true);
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
    const int line = __LINE__ + 1;
    ENGINE_ASSERT_LOG("void CSelectUILayer::initUI() pPanel==NULL");

    EXPECT_EQ(log.lines(),
              (std::vector<std::string>{"Assert failed: void CSelectUILayer::initUI() pPanel==NULL"}))
        << "the position goes to the platform's log, not a second time to the engine's";
    ASSERT_EQ(errorLogEntries().size(), 1u);
    const ErrorLogEntry& entry = errorLogEntries().front();
    EXPECT_EQ(entry.message, "void CSelectUILayer::initUI() pPanel==NULL");
    EXPECT_EQ(entry.file, __FILE__);
    EXPECT_EQ(entry.function, "TestBody");
    EXPECT_EQ(entry.line, line);
}

TEST_F(LogTest, TakingTheErrorLogAwayBringsTheStandInBack) {
    setErrorLogSink(&recordErrorLog);
    setErrorLogSink(nullptr);
    LogCapture log;
    assertLog("m==NULL", "f.cpp", "fn", 7);
    EXPECT_TRUE(errorLogEntries().empty());
    EXPECT_TRUE(log.contains("E/cirrus: f.cpp:fn:7: m==NULL"));
}

} // namespace
