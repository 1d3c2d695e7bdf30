/*
 * Checks how animations are assembled from sprite frames found by name, and how finished ones are
 * kept by name. Tests register frames through addFrame, which puts them in the shared
 * SpriteFrameCache; an animation is then built from a numbered pattern or from single names looked
 * up there. Frames are compared by pointer, so a pass means the cached object itself was used, not
 * an equal copy.
 */
#include "engine/scene/Animation.h"

#include "engine/scene/AnimationCache.h"
#include "engine/scene/SpriteFrameCache.h"
#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class AnimationTest : public picture_fixture::PictureFixture {
protected:
    void SetUp() override {
        // The base fixture goes first, and the sheet must exist before addFrame cuts frames from
        // it.
        PictureFixture::SetUp();
        sheet = Texture::createWithPixels(64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255));
    }

    SpriteFrame* addFrame(const std::string& name, float x) {
        SpriteFrame* frame = SpriteFrame::createWithTexture(sheet.get(), Rect(x, 0, 1, 1));
        SpriteFrameCache::getInstance().addSpriteFrame(frame, name);
        return frame;
    }

    RefPtr<Texture> sheet;
};

TEST(AnimationPatternTest, FormatsTheOneIntegerField) {
    struct Case {
        const char* pattern;
        int number;
        const char* expected;
    };
    // A field's width is a minimum, so 100 under %02d keeps its three digits, and %% is a literal
    // percent sign that does not count as a field. A refused pattern gives an empty string.
    const Case cases[] = {
        {"Explode01%02d.png", 3, "Explode0103.png"},
        {"Explode01%02d.png", 12, "Explode0112.png"},
        {"kuang%04d.png", 7, "kuang0007.png"},
        {"Bosstip_%02d.png", 100, "Bosstip_100.png"},
        {"hit%d.png", 5, "hit5.png"},
        {"a%3db", 4, "a  4b"},
        {"100%%_%02i.png", 1, "100%_01.png"},
        // Not a pattern with exactly one integer field:
        {"Explode.png", 1, ""},
        {"%s%02d.png", 1, ""},
        {"%02d_%02d.png", 1, ""},
        {"trailing%", 1, ""},
        {"%.2f", 1, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Animation::formatFrameName(c.pattern, c.number), c.expected) << c.pattern;
    }
}

TEST_F(AnimationTest, PatternReadsFromOneUpToTheFirstGap) {
    SpriteFrame* f1 = addFrame("Explode0101.png", 0);
    SpriteFrame* f2 = addFrame("Explode0102.png", 1);
    SpriteFrame* f3 = addFrame("Explode0103.png", 2);
    addFrame("Explode0105.png", 4); // after the gap: never reached
    addFrame("Explode0100.png", 5); // before the first: never reached

    Animation* animation = Animation::createWithFramePattern("Explode01%02d.png", 0.0505f);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    EXPECT_EQ(animation->getFrames()[0].get(), f1);
    EXPECT_EQ(animation->getFrames()[1].get(), f2);
    EXPECT_EQ(animation->getFrames()[2].get(), f3);
    EXPECT_FLOAT_EQ(animation->getDelayPerUnit(), 0.0505f);
    // Three frames at 0.0505 each come to 0.1515; the tolerance absorbs the rounding of the float
    // delay.
    EXPECT_NEAR(animation->getDuration(), 3 * 0.0505, 1e-6);
}

TEST_F(AnimationTest, PatternStopsAfterThirtyTwoFramesOrTheAskedCount) {
    // Forty frames in a row leave no gap, so only the cap can end the search; x repeats the
    // number, which lets the last frame be identified below.
    for (int i = 1; i <= 40; ++i) {
        addFrame(Animation::formatFrameName("Bosstip_%02d.png", i), static_cast<float>(i));
    }
    for (int i = 1; i <= 12; ++i) {
        addFrame(Animation::formatFrameName("kuang%04d.png", i), static_cast<float>(i));
    }
    Animation* tips = Animation::createWithFramePattern("Bosstip_%02d.png", 0.05f);
    ASSERT_EQ(tips->getFrames().size(), 32u);
    EXPECT_EQ(tips->getFrames().back()->getRect().origin.x, 32);

    // Twelve frames exist without a gap, so the 10 comes from the last argument.
    Animation* frame = Animation::createWithFramePattern("kuang%04d.png", 0.04f, 1, 10);
    EXPECT_EQ(frame->getFrames().size(), 10u);
}

TEST_F(AnimationTest, NoFramesOrABadPatternGiveAnEmptyAnimation) {
    Animation* none = Animation::createWithFramePattern("Explode03%02d.png", 0.1f);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->getFrames().empty());
    EXPECT_EQ(none->getDuration(), 0.0);

    // This is the name the pattern would give for Enemy, 7 and 1, so the empty result comes from
    // refusing the pattern, not from a missing frame.
    addFrame("Enemy0701.png", 0);
    LogCapture log;
    Animation* bad = Animation::createWithFramePattern("%s%02d%02d.png", 0.1f);
    EXPECT_TRUE(bad->getFrames().empty());
    EXPECT_TRUE(log.contains("%s%02d%02d.png"));
}

TEST_F(AnimationTest, ListsSkipMissingFramesAndTheCacheKeepsAnimationsByName) {
    SpriteFrame* a = addFrame("A.png", 0);
    Animation* animation = Animation::create();
    LogCapture log;
    animation->addSpriteFrameWithName("A.png");
    animation->addSpriteFrameWithName("Missing.png");
    animation->addSpriteFrame(nullptr);
    EXPECT_TRUE(log.contains("Missing.png"));
    ASSERT_EQ(animation->getFrames().size(), 1u);
    EXPECT_EQ(animation->getFrames()[0].get(), a);

    AnimationCache& cache = AnimationCache::getInstance();
    cache.addAnimation(animation, "kuang");
    EXPECT_EQ(cache.getAnimation("kuang"), animation);
    EXPECT_EQ(cache.getAnimation("other"), nullptr);
    Animation* replacement = Animation::create();
    // A second animation under a used name takes the place of the first.
    cache.addAnimation(replacement, "kuang");
    EXPECT_EQ(cache.getAnimation("kuang"), replacement);
    cache.removeAnimation("kuang");
    EXPECT_EQ(cache.getAnimation("kuang"), nullptr);
}

} // namespace
