/*
 * Plays short frame animations on a sprite and checks which picture shows after each tick. The
 * fixture cuts four frames and a separate original picture from one texture and puts the sprite
 * into a running scene. Tests build an animation with threeFrames(), start it through Animate,
 * step the Director with play() and compare the list of indices that shown() reports. The Director
 * is a shared instance, so it is reset after each test.
 */
#include "engine/action/Animate.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AnimateTest : public ::testing::Test {
protected:
    void SetUp() override {
        sheet = Texture::createWithPixels(64, 8, std::vector<std::uint8_t>(64 * 8 * 4, 255));
        for (int i = 0; i < 4; ++i) {
            frames.emplace_back(
                SpriteFrame::createWithTexture(sheet.get(), Rect(8.0f * i, 0, 8, 8)));
        }
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        // This tick passes before the sprite exists, so it does not count towards a test's
        // animation.
        Director::getInstance().mainLoop(kFrame);
        original = SpriteFrame::createWithTexture(sheet.get(), Rect(56, 0, 8, 8));
        sprite = Sprite::createWithSpriteFrame(original.get());
        scene->addChild(sprite);
    }
    void TearDown() override { Director::getInstance().reset(); }

    // Index of the shown frame among `frames`; -1 for the original picture, -2 for anything else.
    int shown() const {
        // Frames are told apart by pointer and not by content, so the sprite has to hold the very
        // objects created in SetUp.
        if (sprite->getSpriteFrame() == original.get()) {
            return -1;
        }
        for (std::size_t i = 0; i < frames.size(); ++i) {
            if (sprite->getSpriteFrame() == frames[i].get()) {
                return static_cast<int>(i);
            }
        }
        return -2;
    }

    Animation* threeFrames(float delay, unsigned loops, bool restore) {
        Animation* a = Animation::create({frames[0], frames[1], frames[2]}, delay, loops);
        a->setRestoreOriginalFrame(restore);
        return a;
    }

    // The frame shown after each of `ticks` frames.
    std::vector<int> play(int ticks) {
        std::vector<int> seen;
        for (int i = 0; i < ticks; ++i) {
            Director::getInstance().mainLoop(kFrame);
            seen.push_back(shown());
        }
        return seen;
    }

    RefPtr<Texture> sheet;
    std::vector<RefPtr<SpriteFrame>> frames;
    RefPtr<SpriteFrame> original;
    RefPtr<Scene> scene;
    RefPtr<Sprite> sprite;
};

TEST_F(AnimateTest, EachFrameShowsForItsDelayThenTheOriginalComesBack) {
    // 0.05 s per frame is exactly three ticks.
    sprite->runAction(Animate::create(threeFrames(0.05f, 1, true)));
    EXPECT_EQ(shown(), 0) << "the first frame shows at once";
    // The third tick reaches 0.05 s and already shows the next frame, so the list starts with two
    // zeros and not three. 0.05f lies slightly above 0.05, so the action has to forgive that
    // rounding to switch on ticks 3, 6 and 9.
    EXPECT_EQ(play(10), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, -1, -1}));
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(sprite->getContentSize(), Size(8, 8));
}

TEST_F(AnimateTest, WithoutRestoringTheLastFrameStays) {
    sprite->runAction(Animate::create(threeFrames(0.05f, 1, false)));
    EXPECT_EQ(play(10), (std::vector<int>{0, 0, 1, 1, 1, 2, 2, 2, 2, 2}));
}

TEST_F(AnimateTest, LoopsRepeatThePassWithinOneAction) {
    Animate* animate = Animate::create(threeFrames(1.0f / 60.0f, 2, true));
    EXPECT_NEAR(animate->getDuration(), 6.0 / 60.0, 1e-7);
    sprite->runAction(animate);
    // Three frames of one tick, twice, make six ticks. The third wraps to frame 0 without the
    // original flashing up between passes, and the sixth restores it.
    EXPECT_EQ(play(7), (std::vector<int>{1, 2, 0, 1, 2, -1, -1}));
}

TEST_F(AnimateTest, ReverseRunsTheFramesBackwards) {
    Animate* forward = Animate::create(threeFrames(0.05f, 1, true));
    Animate* backward = forward->reverse();
    ASSERT_NE(backward, nullptr);
    EXPECT_NEAR(backward->getDuration(), forward->getDuration(), 1e-9);
    EXPECT_TRUE(backward->getAnimation()->getRestoreOriginalFrame());
    sprite->runAction(backward);
    EXPECT_EQ(shown(), 2);
    EXPECT_EQ(play(9), (std::vector<int>{2, 2, 1, 1, 1, 0, 0, 0, -1}));
}

TEST_F(AnimateTest, StoppingEarlyRestoresOnceAndOnlyWhenAsked) {
    Action* animate = sprite->runAction(Animate::create(threeFrames(0.05f, 1, true)));
    play(4);
    EXPECT_EQ(shown(), 1);
    // Taken before stopAction, so the action stays alive for the second stop() even after the
    // sprite has let go of it.
    RefPtr<Action> keep = animate;
    sprite->stopAction(animate);
    EXPECT_EQ(shown(), -1);
    // Whoever stops it again does not undo a frame set since.
    sprite->setSpriteFrame(frames[3].get());
    keep->stop();
    EXPECT_EQ(shown(), 3);

    sprite->runAction(Animate::create(threeFrames(0.05f, 1, false)));
    play(4);
    sprite->stopAllActions();
    // Four ticks in, frame 1 is showing, and without restoring it stays instead of giving way to
    // frame 3 from before the run.
    EXPECT_EQ(shown(), 1);
}

TEST_F(AnimateTest, EmptyAnimationTakesNoTimeAndChangesNothing) {
    Animate* animate = Animate::create(Animation::create({}, 0.1f));
    EXPECT_EQ(animate->getDuration(), 0.0);
    sprite->runAction(animate);
    EXPECT_EQ(shown(), -1);
    play(1);
    EXPECT_EQ(shown(), -1);
    EXPECT_EQ(sprite->getNumberOfRunningActions(), 0u);
}

TEST_F(AnimateTest, EmptySpriteGetsItsEmptinessBack) {
    RefPtr<Sprite> effect = Sprite::create();
    scene->addChild(effect);
    effect->runAction(Animate::create(threeFrames(0.05f, 1, true)));
    EXPECT_EQ(effect->getSpriteFrame(), frames[0].get());
    for (int i = 0; i < 9; ++i) {
        Director::getInstance().mainLoop(kFrame);
    }
    // Null is a valid original picture here: the restore has to put it back and not take it for
    // nothing to restore.
    EXPECT_EQ(effect->getSpriteFrame(), nullptr);
}

} // namespace
