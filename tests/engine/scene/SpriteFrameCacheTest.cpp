/*
 * Checks how sprite frames get from property-list atlases into the shared frame cache and how they
 * leave it again. A typical test writes a picture and a list through the fixture, loads the list
 * by its relative name, then looks frames up by frame name and compares rect, offset, size or
 * texture. The cache is a singleton that sprites also consult, so its frames and loaded-file marks
 * are shared state, and a test that expects a frame count of zero needs it to start empty. Where
 * messages matter, a LogCapture is created before the load whose lines it has to hold.
 */
#include "engine/scene/SpriteFrameCache.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace engine;
using picture_fixture::AtlasFrame;
using picture_fixture::atlasText;

namespace {

class SpriteFrameCacheTest : public picture_fixture::PictureFixture {
protected:
    // Bound to the singleton, so a sprite created by frame name in a test finds the frames loaded
    // through this reference.
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, LoadsFramesWithTheTextureBesideTheList) {
    writePng("player/Player.png", 64, 32);
    writeText("player/Player.plist",
              atlasText({{"Player01.png", "{{2,2},{20,10}}", "{1,-1}", "{24,14}"},
                         {"Player02.png", "{{30,0},{8,8}}", "{0,0}", "{8,8}"}},
                        "Player.png", "{64,32}"));

    // Fatal on failure, because the frames dereferenced below exist only after a successful load.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("player/Player.plist"));
    EXPECT_TRUE(cache.isFileLoaded("player/Player.plist"));
    SpriteFrame* frame = cache.getSpriteFrameByName("Player01.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getRect(), Rect(2, 2, 20, 10));
    EXPECT_EQ(frame->getOffset(), Vec2(1, -1));
    EXPECT_EQ(frame->getOriginalSize(), Size(24, 14));
    ASSERT_NE(frame->getTexture(), nullptr);
    EXPECT_EQ(frame->getTexture()->getPixelsWide(), 64);
    // The list names just "Player.png"; the picture is looked for beside the list, so the
    // texture's key carries the folder: player/Player.png.
    EXPECT_EQ(frame->getTexture(),
              TextureCache::getInstance().getTextureForKey("player/Player.png"));
    // Pointer equality: both frames of one list share a single texture object.
    EXPECT_EQ(cache.getSpriteFrameByName("Player02.png")->getTexture(), frame->getTexture());
}

TEST_F(SpriteFrameCacheTest, MissingNameIsNullWithoutCrash) {
    EXPECT_EQ(cache.getSpriteFrameByName("Nothing01.png"), nullptr);
    // An empty name is an ordinary miss, not a special case.
    EXPECT_EQ(cache.getSpriteFrameByName(""), nullptr);
}

TEST_F(SpriteFrameCacheTest, ExplicitTextureFileOverridesMetadata) {
    writePng("other/Sheet.png", 16, 16);
    // The picture named in the metadata is never written, so the load can succeed only through the
    // explicit texture argument, which is not taken relative to a/.
    writeText("a/A.plist",
              atlasText({{"A01.png", "{{0,0},{16,16}}", "{0,0}", "{16,16}"}}, "DoesNotExist.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("a/A.plist", "other/Sheet.png"));
    ASSERT_NE(cache.getSpriteFrameByName("A01.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("A01.png")->getTexture()->getPixelsWide(), 16);
}

TEST_F(SpriteFrameCacheTest, BrokenFilesAddNoFramesAndLog) {
    writePng("T.png", 16, 16);
    const std::string goodFrame = "{{0,0},{4,4}}";
    struct Case {
        const char* file;
        std::string text;
        const char* logged;
    };
    // Loading is all or nothing. BadRect and OutsideTexture put a valid frame first, so a loader
    // that added frames while still checking would leave Good.png behind. Wide.png starts at x = 8
    // and is 9 wide, which ends at 17, one pixel past the 16 pixel picture.
    const Case cases[] = {
        {"NotXml.plist", "this is not a property list", "malformed"},
        {"NoFrames.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>", "malformed"},
        {"BadRect.plist",
         atlasText({{"Good.png", goodFrame, "{0,0}", "{4,4}"},
                    {"Bad.png", "{{0,0},{x,4}}", "{0,0}", "{4,4}"}},
                   "T.png"),
         "malformed"},
        {"NoTexture.plist", atlasText({{"Good.png", goodFrame, "{0,0}", "{4,4}"}}, "Gone.png"),
         "Gone.png"},
        {"OutsideTexture.plist",
         atlasText({{"Good.png", goodFrame, "{0,0}", "{4,4}"},
                    {"Wide.png", "{{8,0},{9,4}}", "{0,0}", "{9,4}"}},
                   "T.png"),
         "outside"},
    };
    for (const Case& c : cases) {
        writeText(c.file, c.text);
        // A new capture per case, so a message from an earlier case cannot satisfy this one.
        LogCapture log;
        EXPECT_FALSE(cache.addSpriteFramesWithFile(c.file)) << c.file;
        EXPECT_TRUE(log.contains(c.logged)) << c.file;
        // A failed file must not be marked as loaded.
        EXPECT_FALSE(cache.isFileLoaded(c.file)) << c.file;
        EXPECT_EQ(cache.getFrameCount(), 0u) << c.file;
    }
    // A list that does not exist has no content to complain about, so the message has to name the
    // file.
    LogCapture log;
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Absent.plist"));
    EXPECT_TRUE(log.contains("Absent.plist"));
}

// Every battle asks for its atlases again: a broken one is tried again each time, so it loads
// once it is mended, but said once.
TEST_F(SpriteFrameCacheTest, ABrokenAtlasAskedForAgainIsLoggedOnceAndLoadsOnceMended) {
    // Not needed by the failing loads; it is the picture the mended Broken.plist refers to.
    writePng("T.png", 16, 16);
    writeText("Broken.plist", "this is not a property list");
    writeText("NoPicture.plist",
              atlasText({{"P.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}"}}, "Gone.png"));
    for (const char* atlas : {"Absent.plist", "Broken.plist", "NoPicture.plist"}) {
        SCOPED_TRACE(atlas);
        LogCapture log;
        for (int i = 0; i < 5; ++i) {
            EXPECT_FALSE(cache.addSpriteFramesWithFile(atlas));
        }
        // Counts just the lines that name the atlas, so a separate line about its picture would
        // not disturb the count.
        const auto naming =
            std::count_if(log.lines().begin(), log.lines().end(),
                          [&](const std::string& l) { return l.find(atlas) != std::string::npos; });
        EXPECT_EQ(naming, 1);
    }
    // Same file name as the failed loads, so success here shows that remembering the message does
    // not mean remembering the failure.
    writeText("Broken.plist", atlasText({{"B.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}"}}, "T.png"));
    EXPECT_TRUE(cache.addSpriteFramesWithFile("Broken.plist"));
    EXPECT_NE(cache.getSpriteFrameByName("B.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, UndecodablePictureAddsNoFrames) {
    // The picture exists but holds no image data, so this fails at reading the picture, not at
    // finding it as with a missing file.
    writeText("Junk.png", "not a png at all");
    writeText("Junk.plist", atlasText({{"J.png", "{{0,0},{1,1}}", "{0,0}", "{1,1}"}}, "Junk.png"));
    LogCapture log;
    EXPECT_FALSE(cache.addSpriteFramesWithFile("Junk.plist"));
    EXPECT_TRUE(log.contains("cannot decode"));
    EXPECT_EQ(cache.getSpriteFrameByName("J.png"), nullptr);
}

TEST_F(SpriteFrameCacheTest, LaterFileReplacesAndRemovalSparesReplacedFrames) {
    writePng("A.png", 16, 16);
    writePng("B.png", 32, 32);
    // Shared.png has a different rect in each list, (0,0,4,4) in A and (8,8,6,6) in B, so the rect
    // tells which file supplied the current frame.
    writeText("A.plist", atlasText({{"Shared.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}"},
                                    {"OnlyA.png", "{{4,0},{4,4}}", "{0,0}", "{4,4}"}},
                                   "A.png"));
    writeText("B.plist", atlasText({{"Shared.png", "{{8,8},{6,6}}", "{0,0}", "{6,6}"}}, "B.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("B.plist"));

    SpriteFrame* shared = cache.getSpriteFrameByName("Shared.png");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(shared->getRect(), Rect(8, 8, 6, 6));

    // Shared.png now belongs to B, so removing A takes OnlyA.png alone. The pointer comparison
    // below shows the frame was left in place, not made again.
    cache.removeSpriteFramesFromFile("A.plist");
    EXPECT_EQ(cache.getSpriteFrameByName("OnlyA.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("Shared.png"), shared);
    EXPECT_FALSE(cache.isFileLoaded("A.plist"));

    // Loading A again makes it the later file.
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("Shared.png")->getRect(), Rect(0, 0, 4, 4));
    // The mirror case: ownership went back to A with the reload, so removing B must not take the
    // frame with it.
    cache.removeSpriteFramesFromFile("B.plist");
    EXPECT_NE(cache.getSpriteFrameByName("Shared.png"), nullptr);

    cache.removeAll();
    EXPECT_EQ(cache.getFrameCount(), 0u);
    EXPECT_FALSE(cache.isFileLoaded("A.plist"));
}

TEST_F(SpriteFrameCacheTest, FramesOutliveTheirRemovalWhileSpritesShowThem) {
    writePng("A.png", 16, 16);
    writeText("A.plist", atlasText({{"A01.png", "{{0,0},{4,4}}", "{0,0}", "{4,4}"},
                                    {"A02.png", "{{4,0},{4,4}}", "{0,0}", "{4,4}"}},
                                   "A.png"));
    ASSERT_TRUE(cache.addSpriteFramesWithFile("A.plist"));
    RefPtr<Sprite> sprite = Sprite::createWithSpriteFrameName("A01.png");
    // References that only the pool still holds would count as use and could keep A02.png alive,
    // so the pool is emptied before unused frames are sought.
    AutoreleasePool::getInstance().clear(); // the end of the frame

    cache.removeUnusedSpriteFrames();
    EXPECT_NE(cache.getSpriteFrameByName("A01.png"), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("A02.png"), nullptr);
    // Losing A02.png alone clears the loaded mark, although A01.png from the same file is still
    // cached.
    EXPECT_FALSE(cache.isFileLoaded("A.plist"));

    // The sprite holds its own reference to the frame, so emptying the cache does not pull the
    // picture from under it.
    cache.removeAll();
    ASSERT_NE(sprite->getSpriteFrame(), nullptr);
    EXPECT_EQ(sprite->getSpriteFrame()->getRect(), Rect(0, 0, 4, 4));
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 16);
}

} // namespace
