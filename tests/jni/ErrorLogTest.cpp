/*
 * Drives one assertion message through the library's probe and checks where it lands, once after
 * JNI_OnLoad has run and once before. The engine log is read back through the probe and the
 * Android line from captured stderr, so both captures have to be in place before the assertion is
 * raised.
 */
#include "tests/jni/FakeJavaVm.h"
#include "tests/jni/JniTest.h"
#include "tests/jni/StderrCapture.h"

#include <regex>
#include <string>

namespace {

using jni_test::FakeJavaVm;
using jni_test::JniTest;
using jni_test::StderrCapture;

constexpr const char* kMessage = "bool CGameLayer::init(void) pUILayout==NULL";

// Steps on by one character after a hit, so overlapping matches count too: "aa" is found twice in
// "aaa".
int count(const std::string& text, const std::string& part) {
    int found = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++found;
    }
    return found;
}

// The line the Android log gets, as the desktop build writes it: the source position of the
// assertion inside the library, then the message.
const std::regex kAndroidLine(
    R"(E/cirrus: \S*jni/TestProbe\.cpp:assertLog:[0-9]+: bool CGameLayer::init\(void\) pUILayout==NULL\n)");

TEST_F(JniTest, OnceLoadedAssertionsGoToTheEngineLogAndTheAndroidLog) {
    FakeJavaVm vm;
    ASSERT_EQ(library.onLoad(vm.get()), 0x10004);
    probe().captureLog();
    StderrCapture stderrText;
    probe().assertLog(kMessage);

    // Equality, not a search: after loading, the engine log holds the message alone, without the
    // source position.
    EXPECT_EQ(std::string(probe().capturedLog()), std::string("Assert failed: ") + kMessage + "\n");
    const std::string written = stderrText.text();
    EXPECT_TRUE(std::regex_search(written, kAndroidLine)) << written;
    EXPECT_EQ(count(written, "E/cirrus: "), 1) << written;
}

TEST_F(JniTest, BeforeLoadingTheEngineLogHoldsTheStandInLine) {
    probe().captureLog();
    probe().assertLog(kMessage);
    const std::string captured = probe().capturedLog();
    // Before onLoad the engine log gets both forms, the plain message once and the line with the
    // position.
    EXPECT_EQ(count(captured, std::string("Assert failed: ") + kMessage + "\n"), 1) << captured;
    EXPECT_TRUE(std::regex_search(captured, kAndroidLine)) << captured;
}

} // namespace
