/*
 * Checks the run's one-line summary: frame count, scene name, the scene's own fields, then the
 * digest, with one space between the parts.
 */
#include "platform/headless/SceneSummary.h"

#include <gtest/gtest.h>

namespace {

TEST(SceneSummaryTest, TheApplicationsFieldsFollowTheScene) {
    EXPECT_EQ(host::runSummary(600, "CGameLayer", "level=2 state=3"),
              "frames=600 scene=CGameLayer level=2 state=3");
    // Empty fields must leave no trailing space after the scene name.
    EXPECT_EQ(host::runSummary(7, "CLogoScene", ""), "frames=7 scene=CLogoScene");
}

TEST(SceneSummaryTest, TheDigestEndsTheLine) {
    EXPECT_EQ(host::runSummary(600, "CGameLayer", "level=2 state=3", "00ff00ff00ff00ff"),
              "frames=600 scene=CGameLayer level=2 state=3 digest=00ff00ff00ff00ff");
    EXPECT_EQ(host::runSummary(7, "CLogoScene", "", "0123456789abcdef"),
              "frames=7 scene=CLogoScene digest=0123456789abcdef");
}

} // namespace
