/*
 * Loads the library with a VM whose table is empty, then checks through the probe that it kept the
 * pointer, answered 0x10004 (JNI 1.4) and started no game.
 */
#include "tests/jni/FakeJavaVm.h"
#include "tests/jni/JniTest.h"

namespace {

using jni_test::FakeJavaVm;
using jni_test::JniTest;

TEST_F(JniTest, LoadingKeepsTheVmAsksForJni14AndStartsNoGame) {
    ASSERT_EQ(probe().javaVm(), nullptr);
    FakeJavaVm vm;
    EXPECT_EQ(library.onLoad(vm.get()), 0x10004);
    EXPECT_EQ(probe().javaVm(), vm.get());

    EXPECT_EQ(probe().application(), nullptr) << "the game starts with the first surface";
    EXPECT_EQ(probe().runningScene(), nullptr);
    library.nativeRender(3);
    EXPECT_EQ(probe().framesRun(), 0u) << "no frame before the first surface";
}

} // namespace
