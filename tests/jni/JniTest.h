#pragma once

#include "tests/jni/JniLibrary.h"

#include <gtest/gtest.h>

#include <string>

namespace jni_test {

// Each test gets a freshly loaded library: nothing called in it yet, as right after
// System.loadLibrary started a new app process.
class JniTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(library.isLoaded()) << library.error(); }

    const CirrusJniProbe& probe() const { return library.probe(); }
    std::string layerClass() const { return probe().runningLayerClass(); }

    JniLibrary library;
};

} // namespace jni_test
