/*
 * Builds an armature from a small JSON fixture, moves its clock by hand and compares the pose of
 * its part sprites with worked-out values. The shared set-up registers the picture frames, loads
 * the armature data and then creates the figure, in that order, because creating an armature looks
 * up both. Time advances through deltas given to update, or through steps of the stage in the one
 * test that puts the figure on it. The later tests feed in unknown names and broken JSON text and
 * look for the log line that must result.
 */
#include "engine/ui/Armature.h"

#include "engine/ui/ArmatureDataManager.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::ui;

namespace {

// "Figure" (tests/fixtures/ui/figure.ExportJson): a body and a wing; "flap" (2 s, looping)
// turns and fades the wing and moves and grows the body between 0.5 s and 1.5 s; "rise" (1 s,
// once) lifts the body.
class ArmatureTest : public ui_fixture::UiFixture {
protected:
    // A failed ASSERT here makes gtest skip the test body, so the tests can use figure, body and
    // wing without checking them for null.
    void SetUp() override {
        UiFixture::SetUp();
        FileUtils::getInstance().setSearchPaths({CIRRUS_TEST_FIXTURES_DIR});
        frame("body.png", 80, 40);
        frame("wing.png", 60, 20);
        ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFileInfo("ui/figure.ExportJson"));
        figure = Armature::create("Figure");
        ASSERT_NE(figure, nullptr);
        body = figure->getPart("body");
        wing = figure->getPart("wing");
        ASSERT_NE(body, nullptr);
        ASSERT_NE(wing, nullptr);
    }

    // This reference keeps the armature alive. The two sprite pointers below do not own anything
    // and are valid as long as the figure keeps its parts.
    RefPtr<Armature> figure;
    Sprite* body = nullptr;
    Sprite* wing = nullptr;
};

// The wing's rotation 10 and opacity 128 checked here are the rest pose that a later test expects
// it to return to.
TEST_F(ArmatureTest, PartsAreSpritesOfTheirFramesInTheirRestPose) {
    EXPECT_EQ(figure->getContentSize(), (Size{200, 100}));
    EXPECT_EQ(figure->getChildrenCount(), 2u);
    EXPECT_EQ(body->getContentSize(), (Size{80, 40}));
    EXPECT_EQ(body->getAnchorPoint(), (Vec2{0.5f, 0.5f}));
    EXPECT_EQ(wing->getPosition(), (Vec2{20, 50}));
    EXPECT_EQ(wing->getAnchorPoint(), (Vec2{0, 0.5f}));
    EXPECT_EQ(wing->getRotation(), 10);
    EXPECT_EQ(wing->getScaleY(), 2);
    EXPECT_EQ(wing->getOpacity(), 128);
    EXPECT_EQ(figure->getChildren().back(), wing) << "the wing has the higher z-order";
    EXPECT_EQ(figure->getAnimation()->getMovementCount(), 2);
}

struct PoseAt {
    float time;
    float wingRotation;
    int wingOpacity;
    Vec2 bodyPosition;
    float bodyScaleY;
};

// Between keys the values follow straight lines. The wing turns from 90 at 1.0 s towards 0 at the
// 2 s end, so at 1.5 s it is at 45 and at 1.75 s at 22.5. The body travels from x 100 at 0.5 s to
// x 140 at 1.5 s, so at 1.0 s it is halfway, at 120.
TEST_F(ArmatureTest, KeyFramesAreFollowedLinearlyAndHeldOutsideThem) {
    const PoseAt poses[] = {
        {0.0f, 0, 0, {100, 50}, 1}, // the body holds its first key before 0.5 s
        {0.5f, 45, 128, {100, 50}, 1},     {1.0f, 90, 255, {120, 60}, 2},
        {1.5f, 45, 255, {140, 70}, 3}, // the wing's opacity holds after its last key
        {1.75f, 22.5f, 255, {140, 70}, 3},
    };
    ASSERT_TRUE(figure->getAnimation()->play("flap"));
    float now = 0.0f;
    for (const PoseAt& p : poses) {
        // update takes a time step, not a point in time, so the previous row's time is subtracted.
        // The first row passes 0 and checks the starting pose: rotation 0, not the rest value 10.
        figure->update(p.time - now);
        now = p.time;
        EXPECT_NEAR(wing->getRotation(), p.wingRotation, 1e-3) << "at " << p.time;
        // Opacity is a whole number. Halfway from 0 to 255 is 127.5, and the tolerance of 1
        // accepts it rounded up or down.
        EXPECT_NEAR(wing->getOpacity(), p.wingOpacity, 1) << "at " << p.time;
        EXPECT_NEAR(body->getPositionX(), p.bodyPosition.x, 1e-3) << "at " << p.time;
        EXPECT_NEAR(body->getPositionY(), p.bodyPosition.y, 1e-3) << "at " << p.time;
        EXPECT_NEAR(body->getScaleY(), p.bodyScaleY, 1e-3) << "at " << p.time;
    }
}

TEST_F(ArmatureTest, ALoopingAnimationStartsOverAndAOnceAnimationStopsOnItsLastPose) {
    ArmatureAnimation* animation = figure->getAnimation();
    ASSERT_TRUE(animation->playByIndex(0));
    EXPECT_TRUE(animation->isLooping());
    // One step of 2.5 s crosses the end of the 2 s loop, and the 0.5 s left over must carry on
    // into the next round, where the wing stands at 45.
    figure->update(2.5f);
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_NEAR(animation->getElapsed(), 0.5f, 1e-4);
    EXPECT_NEAR(wing->getRotation(), 45, 1e-3);

    ASSERT_TRUE(animation->playByIndex(1));
    EXPECT_FALSE(animation->isLooping());
    // Half of the 1 s rise puts the body at y 50. The next step goes far beyond the end, and the
    // pose must stop at 100 instead of running on or starting over.
    figure->update(0.5f);
    EXPECT_NEAR(body->getPositionY(), 50, 1e-3);
    figure->update(3.0f);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_NEAR(body->getPositionY(), 100, 1e-3);

    // The file marks this animation as looping. With Once given by the caller, 2.5 s is past its 2
    // s length, so it must have ended.
    ASSERT_TRUE(animation->playByIndex(0, ArmatureLoop::Once));
    figure->update(2.5f);
    EXPECT_FALSE(animation->isPlaying()) << "the caller's loop choice wins over the file's";
}

TEST_F(ArmatureTest, StartingAnAnimationPutsThePartsItDoesNotMoveBackAtRest) {
    figure->getAnimation()->play("flap");
    figure->update(1.0f);
    ASSERT_NEAR(wing->getRotation(), 90, 1e-3);
    // "rise" has no track for the wing, so play has to reset it to 10 and 128. There is no update
    // between play and the checks, so play itself must apply the first pose.
    figure->getAnimation()->play("rise");
    EXPECT_EQ(wing->getRotation(), 10);
    EXPECT_EQ(wing->getOpacity(), 128);
    EXPECT_NEAR(body->getPositionY(), 0, 1e-3) << "and shows the first pose at once";
}

TEST_F(ArmatureTest, ItPlaysOnTheStageOnlyWhileTheDirectorRuns) {
    WidgetLayer* layer = stage();
    layer->addChild(figure);
    figure->getAnimation()->play("rise");
    // Thirty steps bring the 1 s rise to its middle, so a step lasts about 1/60 s. One step too
    // many would move the body by about 1.7, more than the tolerance of 0.5 allows.
    step(30);
    EXPECT_NEAR(body->getPositionY(), 50, 0.5);
    // Without the pause, the next thirty steps would lift the body to 100.
    Director::getInstance().pause();
    step(30);
    EXPECT_NEAR(body->getPositionY(), 50, 0.5);
}

TEST_F(ArmatureTest, UnknownNamesGiveALogLineAndNeverACrash) {
    LogCapture capture;
    // An unknown name still gives an armature, but an empty one: no children, nothing to play, and
    // an update that has nothing to move.
    RefPtr<Armature> ghost = Armature::create("Ghost");
    ASSERT_NE(ghost, nullptr);
    EXPECT_TRUE(capture.contains("Ghost"));
    EXPECT_EQ(ghost->getChildrenCount(), 0u);
    EXPECT_FALSE(ghost->getAnimation()->playByIndex(0));
    ghost->update(1.0f);

    capture.clear();
    // The figure has two animations, so index 2 is the first one past the end.
    EXPECT_FALSE(figure->getAnimation()->playByIndex(2));
    EXPECT_FALSE(figure->getAnimation()->play("dance"));
    EXPECT_TRUE(capture.contains("dance"));
}

// `accepted` is the expected return value of addArmatureFromText, and `logged` is a piece of the
// message that must appear with it.
struct BrokenArmature {
    const char* what;
    const char* text;
    bool accepted;
    const char* logged;
};

// A fault in the document itself, such as wrong JSON, the wrong kind or no armature list, refuses
// the text. A fault in a single entry is logged and the text still counts as accepted.
TEST_F(ArmatureTest, BrokenFilesAndEntriesAreLoggedAndLeftOut) {
    const BrokenArmature cases[] = {
        {"not JSON", "{", false, "not valid JSON"},
        {"a layout file", R"({"kind": "layout", "version": 1, "root": {}})", false,
         "\"kind\": \"armature\""},
        {"no list", R"({"kind": "armature", "version": 1})", false, "\"armatures\" array"},
        {"a nameless armature", R"({"kind": "armature", "version": 1, "armatures": [{}]})", true,
         "needs a \"name\""},
        {"a track of a missing part",
         R"({"kind": "armature", "version": 1, "armatures": [{"name": "B",
            "parts": [{"name": "p", "frame": "body.png"}],
            "animations": [{"name": "a", "duration": 1,
              "tracks": [{"part": "q", "keys": [{"time": 0, "rotation": 5}]}]}]}]})",
         true, "no part named \"q\""},
        {"an animation without a duration",
         R"({"kind": "armature", "version": 1, "armatures": [{"name": "B",
            "animations": [{"name": "a"}]}]})",
         true, "positive \"duration\""},
        {"a key without a time",
         R"({"kind": "armature", "version": 1, "armatures": [{"name": "B",
            "parts": [{"name": "p", "frame": "body.png"}],
            "animations": [{"name": "a", "duration": 1,
              "tracks": [{"part": "p", "keys": [{"rotation": 5}]}]}]}]})",
         true, "needs a \"time\""},
    };
    for (const BrokenArmature& c : cases) {
        // A fresh capture for each case keeps a message of an earlier case from satisfying this
        // one.
        LogCapture capture;
        EXPECT_EQ(ArmatureDataManager::getInstance().addArmatureFromText(c.text, "broken.json"),
                  c.accepted)
            << c.what;
        EXPECT_TRUE(capture.contains(c.logged)) << c.what;
    }
}

TEST_F(ArmatureTest, APartWhoseFrameIsMissingIsLeftOut) {
    ASSERT_TRUE(ArmatureDataManager::getInstance().addArmatureFromText(
        R"({"kind": "armature", "version": 1, "armatures": [{"name": "Half",
            "parts": [{"name": "p", "frame": "body.png"}, {"name": "q", "frame": "gone.png"}],
            "animations": [{"name": "a", "duration": 1,
              "tracks": [{"part": "q", "keys": [{"time": 0, "rotation": 5}]}]}]}]})",
        "half.json"));
    // The capture starts after the data has loaded, so the line about "gone.png" must come from
    // create, which is where the frames are looked up.
    LogCapture capture;
    RefPtr<Armature> half = Armature::create("Half");
    EXPECT_TRUE(capture.contains("gone.png"));
    EXPECT_EQ(half->getChildrenCount(), 1u);
    EXPECT_EQ(half->getPart("q"), nullptr);
    EXPECT_TRUE(half->getAnimation()->playByIndex(0));
    // The animation has a track for "q", which has no sprite. Playing and updating must pass over
    // that track.
    half->update(0.5f);
}

} // namespace
