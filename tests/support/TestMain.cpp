// The test programs' main: the engine starts as every host starts it, with the director made
// before any node, so nodes made by a test (or by a fixture before it touches the director)
// find the scheduler, the action manager and the design size the director installs.

#include "engine/director/Director.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Director::getInstance();
    return RUN_ALL_TESTS();
}
