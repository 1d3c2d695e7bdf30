#pragma once

#include "tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

namespace test_support {

// The fixture of the game tests: each test gets its own TestEnvironment (a headless engine, a
// fresh data folder, recorded audio, captured log), built before SetUp and put away after
// TearDown, so a derived fixture may override both freely.
class GameTest : public ::testing::Test, public TestEnvironment {};

} // namespace test_support
