#pragma once

#include "tests/jni/JniLibrary.h"
#include "tests/support/EglContext.h"

#include <gtest/gtest.h>

#include <string>

namespace jni_test {

// Each test gets a freshly loaded library: nothing called in it yet, as right after
// System.loadLibrary started a new app process. An OpenGL ES 2 context of 1280 x 720 pixels is
// current on the test's thread, as GLSurfaceView's is on its renderer thread when it calls the
// library: Mesa's, without a display.
class JniTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.isReady()) << gl.getError();
        ASSERT_TRUE(library.isLoaded()) << library.error();
    }

    const CirrusJniProbe& probe() const { return library.probe(); }
    std::string layerClass() const { return probe().runningLayerClass(); }

    test_support::EglContext gl{1280, 720};
    JniLibrary library;
};

} // namespace jni_test
