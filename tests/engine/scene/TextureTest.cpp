/*
 * Follows a texture from file to renderer: the size is read from the picture's header, pixels are
 * decoded when first asked for, and the renderer's copy is made by the first draw. It is made
 * again after a device reset, a reload, new pixels or a change of renderer. The tests get textures
 * from the shared TextureCache or through a sprite, draw with a NullRenderer and compare its
 * upload and live-texture counts with the decode counts. Cache, autorelease pool and sprites can
 * all hold a texture, so tests about release let go of these holders before they count.
 */
#include "engine/scene/Texture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TextureTest : public picture_fixture::PictureFixture {
protected:
    // Leaves recording off, because the renderer's counters are enough for most tests here; a test
    // that looks at vertices turns recording on first.
    void drawOnce(Node& root) {
        renderer.beginFrame(Color4B{});
        root.visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer.endFrame();
    }

    TextureCache& cache = TextureCache::getInstance();
    // The test framework builds a new fixture object per test, so the upload count starts at zero.
    NullRenderer renderer;
};

TEST_F(TextureTest, DecodesPngAndJpegOnceThroughTheSearchPath) {
    writePng("pics/a.png", 5, 3);
    writeJpg("pics/b.jpg", 6, 4);
    Texture* png = cache.addImage("pics/a.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getPixelsWide(), 5);
    EXPECT_EQ(png->getPixelsHigh(), 3);
    // Four bytes per pixel, so 5 x 3 pixels take 60 bytes.
    ASSERT_EQ(png->getPixels().size(), 5u * 3 * 4);
    // Pixel (4, 2) of the fixture picture is (4, 2, 7, 255), rows top to bottom.
    const std::uint8_t* p = &png->getPixels()[(2 * 5 + 4) * 4];
    // The pointer stands at byte (2 * 5 + 4) * 4 = 56, the last pixel of the last row, so swapped
    // rows or a wrong stride would show here.
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{4, 2, 7, 255}));
    EXPECT_EQ(cache.addImage("pics/a.png"), png);
    EXPECT_EQ(cache.getTextureForKey("pics/a.png"), png);

    Texture* jpg = cache.addImage("pics/b.jpg");
    ASSERT_NE(jpg, nullptr);
    // JPEG does not keep exact colours, so size and alpha are compared and the colours are not.
    EXPECT_EQ(jpg->getContentSize(), Size(6, 4));
    EXPECT_EQ(jpg->getPixels()[3], 255) << "pictures without alpha are opaque";
    // Three calls of addImage but two entries, since the repeated name returned the existing
    // texture.
    EXPECT_EQ(cache.getTextureCount(), 2u);
}

TEST_F(TextureTest, MissingOrUndecodablePictureIsNullAndALogLine) {
    writeText("broken.png", "\x89PNG but not really");
    // The three ways to fail: no such file, a file that is no picture, and an empty name.
    for (const char* name : {"absent.png", "broken.png", ""}) {
        LogCapture log;
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        EXPECT_FALSE(log.lines().empty()) << name;
    }
    // A failed load must not leave an entry behind under its name.
    EXPECT_EQ(cache.getTextureCount(), 0u);

    LogCapture log;
    // 2 x 2 pixels need 16 bytes, so 15 is one short.
    EXPECT_EQ(Texture::createWithPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    // The empty buffer does match 0 x 0 x 4 bytes; it is the zero size itself that is refused.
    EXPECT_EQ(Texture::createWithPixels(0, 0, {}), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

// Each bullet of a battle makes its sprite from the same picture: a missing or refused one is
// said once, by every reader on the way, however often it is asked for; a refused file is not
// read again; and emptying the cache lets it be said again.
TEST_F(TextureTest, AMissingOrRefusedPictureIsLoggedOnceHoweverOftenItIsAskedFor) {
    writeText("broken.png", "\x89PNG but not really");
    // A valid PNG start whose header claims 16384 x 16384 pixels.
    std::string huge = "\x89PNG\r\n\x1a\n";
    // The explicit length of 21 is needed because the literal contains zero bytes; without it the
    // string would end at the first one and be empty.
    huge += std::string("\0\0\0\x0dIHDR\0\0\x40\0\0\0\x40\0\x08\x06\0\0\0", 21);
    huge += std::string(64, 'x');
    writeText("huge.png", huge);
    for (const char* name : {"absent.png", "broken.png", "huge.png"}) {
        SCOPED_TRACE(name);
        // The second pass starts after the cache was emptied and has a capture of its own. If the
        // memory of reported names survived removeAllTextures, its log would be empty and the
        // check after the loop would fail.
        for (int pass = 0; pass < 2; ++pass) {
            LogCapture log;
            for (int i = 0; i < 10; ++i) {
                // Asks both directly and through a sprite, so the two routes have to share one
                // memory of what was said.
                EXPECT_EQ(cache.addImage(name), nullptr);
                RefPtr<Sprite> sprite = Sprite::create(name);
                ASSERT_NE(sprite, nullptr);
                EXPECT_EQ(sprite->getTexture(), nullptr);
            }
            EXPECT_FALSE(log.lines().empty());
            // Several different lines about one picture are allowed; what must not occur is the
            // same line twice.
            for (const std::string& line : log.lines()) {
                EXPECT_EQ(std::count(log.lines().begin(), log.lines().end(), line), 1) << line;
            }
            cache.removeAllTextures();
        }
    }
    // The last pass ended by emptying the cache, so the refusal is logged again and this capture
    // can see it.
    LogCapture log;
    EXPECT_EQ(cache.addImage("huge.png"), nullptr);
    EXPECT_TRUE(log.contains("16384x16384")) << "the refusal gives the size it refused";
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureTest, SizesComeFromTheHeaderAndPixelsAreDecodedOnceWhenAsked) {
    struct Case {
        const char* file;
        int width;
        int height;
    };
    const Case cases[] = {{"wide.png", 300, 7}, {"tall.png", 3, 200}, {"photo.jpg", 33, 17}};
    for (const Case& c : cases) {
        const std::string name = c.file;
        if (name.ends_with(".jpg")) {
            writeJpg(name, c.width, c.height);
        } else {
            writePng(name, c.width, c.height);
        }
    }
    // Expected total over the whole cache, which grows by one per picture, while the texture's own
    // count starts at zero for each.
    int decoded = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Texture* texture = cache.addImage(c.file);
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(texture->getPixelsHigh(), c.height);
        RefPtr<Sprite> sprite = Sprite::create(c.file);
        ASSERT_NE(sprite.get(), nullptr);
        EXPECT_EQ(sprite->getContentSize(), Size(c.width, c.height));

        // Drawing comes before any request for pixels, so the checks below show that an upload
        // alone does not force a decode.
        drawOnce(*sprite);
        const NullRenderer::TextureInfo* uploaded =
            renderer.findTexture(texture->getTextureId(renderer));
        ASSERT_NE(uploaded, nullptr);
        EXPECT_EQ(uploaded->width, c.width);
        EXPECT_EQ(uploaded->height, c.height);
        EXPECT_FALSE(texture->hasPixels()) << "the null renderer reads no pixels";
        EXPECT_EQ(texture->getDecodeCount(), 0);
        EXPECT_EQ(cache.getDecodeCount(), decoded);

        // The first request decodes. The next line asks again and the count still ends at 1, so
        // the result is kept. The cast makes the product a std::size_t like the size it is
        // compared with.
        EXPECT_EQ(texture->getPixels().size(), static_cast<std::size_t>(c.width) * c.height * 4);
        EXPECT_EQ(texture->getPixels()[3], 255);
        EXPECT_TRUE(texture->hasPixels());
        EXPECT_EQ(texture->getDecodeCount(), 1);
        EXPECT_EQ(cache.getDecodeCount(), ++decoded);
    }
}

TEST_F(TextureTest, AtlasFramesOfAnUndecodedPictureKeepTheirRectsAndTextureCoordinates) {
    writePng("sheet/Sheet.png", 64, 32);
    writeText("sheet/Sheet.plist",
              picture_fixture::atlasText({{"Ship.png", "{{16,8},{32,16}}", "{0,0}", "{32,16}"}},
                                         "Sheet.png", "{64,32}"));
    ASSERT_TRUE(SpriteFrameCache::getInstance().addSpriteFramesWithFile("sheet/Sheet.plist"));
    RefPtr<Sprite> ship = Sprite::createWithSpriteFrameName("Ship.png");
    ASSERT_NE(ship.get(), nullptr);
    EXPECT_EQ(ship->getContentSize(), Size(32, 16));
    EXPECT_EQ(ship->getTextureRect(), Rect(16, 8, 32, 16));

    // Switched on before the draw, because the quad's vertices are read afterwards.
    renderer.setRecording(true);
    drawOnce(*ship);
    ASSERT_EQ(renderer.getLastFrameDrawCalls().size(), 1u);
    const std::vector<Vertex>& quad = renderer.getLastFrameDrawCalls()[0].vertices;
    ASSERT_EQ(quad.size(), 4u);
    // Looking for the smallest and largest coordinates keeps the test independent of the order of
    // the corners.
    auto byU = [](const Vertex& a, const Vertex& b) { return a.texCoord.x < b.texCoord.x; };
    auto byV = [](const Vertex& a, const Vertex& b) { return a.texCoord.y < b.texCoord.y; };
    // The rect spans x 16 to 48 of 64 and y 8 to 24 of 32, so u runs from 0.25 to 0.75 and v from
    // 0.25 to 0.75.
    EXPECT_FLOAT_EQ(std::min_element(quad.begin(), quad.end(), byU)->texCoord.x, 16.0f / 64);
    EXPECT_FLOAT_EQ(std::max_element(quad.begin(), quad.end(), byU)->texCoord.x, 48.0f / 64);
    EXPECT_FLOAT_EQ(std::min_element(quad.begin(), quad.end(), byV)->texCoord.y, 8.0f / 32);
    EXPECT_FLOAT_EQ(std::max_element(quad.begin(), quad.end(), byV)->texCoord.y, 24.0f / 32);
    // The header's 64 x 32 was enough both to accept the frame and to work out its texture
    // coordinates.
    EXPECT_EQ(cache.getDecodeCount(), 0);
}

TEST_F(TextureTest, BrokenPixelsBehindAGoodHeaderStayTransparentAtTheHeadersSize) {
    writePng("cut.png", 8, 4);
    // Signature and IHDR survive, the picture data does not.
    std::filesystem::resize_file(pathOf("cut.png"), 40);
    // Succeeds although the picture data is gone, since just the header is read here. In a PNG the
    // signature takes 8 bytes and the IHDR chunk 25, so 33 of the 40 bytes left are what the size
    // needs.
    Texture* texture = cache.addImage("cut.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSize(), Size(8, 4));

    LogCapture log;
    // The failed decode still yields a full buffer of 8 * 4 * 4 = 128 zero bytes, so callers can
    // rely on its length matching the size.
    EXPECT_EQ(texture->getPixels(), std::vector<std::uint8_t>(8 * 4 * 4, 0));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("cut.png"), std::string::npos) << log.lines()[0];
    texture->getPixels();
    EXPECT_EQ(log.lines().size(), 1u) << "decoding is not tried again";
    // The failed attempt counts as the one decode.
    EXPECT_EQ(texture->getDecodeCount(), 1);
}

TEST_F(TextureTest, UploadsLazilyOnceAndAgainAfterADeviceReset) {
    writePng("a.png", 4, 4);
    RefPtr<Sprite> sprite = Sprite::create("a.png");
    Texture* texture = sprite->getTexture();
    EXPECT_FALSE(texture->isUploaded());
    EXPECT_EQ(renderer.getTextureUploads(), 0);

    // The second draw has to reuse the copy made by the first.
    drawOnce(*sprite);
    drawOnce(*sprite);
    EXPECT_EQ(renderer.getTextureUploads(), 1);
    // Asked for after the upload count was checked, so this lookup cannot be what caused the
    // upload.
    const TextureId first = texture->getTextureId(renderer);
    ASSERT_NE(renderer.findTexture(first), nullptr);

    // The texture object survives while the renderer's copy is lost, so the next draw has to
    // notice that the old id is dead and upload again.
    renderer.simulateDeviceReset();
    EXPECT_EQ(renderer.getLiveTextureCount(), 0u);
    drawOnce(*sprite);
    EXPECT_EQ(renderer.getTextureUploads(), 2);
    EXPECT_EQ(renderer.getLiveTextureCount(), 1u);
    EXPECT_NE(texture->getTextureId(renderer), first);
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1);
}

TEST_F(TextureTest, ReloadAllUploadsEveryCachedTextureAgain) {
    writePng("a.png", 4, 4);
    writePng("b.png", 4, 4);
    RefPtr<Node> root = Node::create();
    root->addChild(Sprite::create("a.png"));
    root->addChild(Sprite::create("b.png"));
    drawOnce(*root);
    EXPECT_EQ(renderer.getTextureUploads(), 2);

    // Gives back the copies at once but uploads nothing yet; the next draw does that, which brings
    // the total from 2 to 4.
    cache.reloadAllTextures();
    EXPECT_EQ(renderer.getLiveTextureCount(), 0u) << "the old copies are given back";
    drawOnce(*root);
    EXPECT_EQ(renderer.getTextureUploads(), 4);
    EXPECT_EQ(renderer.getLiveTextureCount(), 2u);
}

TEST_F(TextureTest, AliasedSamplingReachesTheBackendAndSurvivesAReset) {
    writePng("map.png", 4, 4);
    RefPtr<Sprite> sprite = Sprite::create("map.png");
    // Set before the first draw, so there is no copy yet and the setting has to travel with the
    // upload.
    sprite->getTexture()->setAliasTexParameters();
    drawOnce(*sprite);
    EXPECT_FALSE(renderer.findTexture(sprite->getTexture()->getTextureId(renderer))->smooth);
    renderer.simulateDeviceReset();
    drawOnce(*sprite);
    EXPECT_FALSE(renderer.findTexture(sprite->getTexture()->getTextureId(renderer))->smooth);
    // Changed with no draw in between, so the setting must have reached the existing copy by the
    // time its id is looked up.
    sprite->getTexture()->setAntiAliasTexParameters();
    EXPECT_TRUE(renderer.findTexture(sprite->getTexture()->getTextureId(renderer))->smooth);
}

TEST_F(TextureTest, UnusedTexturesLeaveTheCacheAndGiveBackTheirBackendCopy) {
    writePng("kept.png", 4, 4);
    writePng("dropped.png", 4, 4);
    RefPtr<Sprite> kept = Sprite::create("kept.png");
    {
        // Drawn inside the scope so that a renderer copy exists; the end of the scope then drops
        // the sprite's hold on the texture.
        RefPtr<Sprite> dropped = Sprite::create("dropped.png");
        drawOnce(*dropped);
    }
    drawOnce(*kept);
    // Drops what the pool still holds. The live count stays at 2, because the cache itself keeps
    // both textures until it is told to remove the unused one.
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(renderer.getLiveTextureCount(), 2u);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_NE(cache.getTextureForKey("kept.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    // The renderer's copy goes with the texture straight away, without waiting for another frame.
    EXPECT_EQ(renderer.getLiveTextureCount(), 1u);
}

TEST_F(TextureTest, TextureOutlivingItsRendererMovesToTheNextOne) {
    writePng("a.png", 4, 4);
    RefPtr<Sprite> sprite = Sprite::create("a.png");
    // Held by pointer so it can be destroyed while the sprite lives on. The frame is drawn by hand
    // because drawOnce uses the fixture's renderer.
    auto first = std::make_unique<NullRenderer>();
    first->beginFrame(Color4B{});
    sprite->visit(*first, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    first->endFrame();
    first.reset();

    // The texture still remembers an upload to a renderer that is gone. It has to upload to this
    // one and must not use the old id.
    drawOnce(*sprite);
    EXPECT_EQ(renderer.getTextureUploads(), 1);
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1);
    // Sprite, cache and pool are let go in turn; once none of them holds the texture, its copy is
    // given back to the second renderer.
    sprite = nullptr;
    cache.removeAllTextures();
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(renderer.getLiveTextureCount(), 0u);
}

TEST_F(TextureTest, NewPixelsAreUploadedAgain) {
    RefPtr<Texture> texture = Texture::createWithPixels(2, 1, std::vector<std::uint8_t>(8, 255));
    ASSERT_NE(texture.get(), nullptr);
    RefPtr<Sprite> sprite = Sprite::createWithTexture(texture.get());
    drawOnce(*sprite);
    // 4 x 2 pixels need 32 bytes, so this is accepted and changes the size too. The next call is
    // one byte short and must leave these pixels in place, as the width of 4 at the end confirms.
    EXPECT_TRUE(texture->setPixels(4, 2, std::vector<std::uint8_t>(32, 9)));
    EXPECT_FALSE(texture->setPixels(4, 2, std::vector<std::uint8_t>(31, 9)));
    drawOnce(*sprite);
    EXPECT_EQ(renderer.getTextureUploads(), 2);
    // The new copy takes the place of the old one, so two uploads leave one live texture.
    EXPECT_EQ(renderer.getLiveTextureCount(), 1u);
    EXPECT_EQ(renderer.findTexture(texture->getTextureId(renderer))->width, 4);
}

} // namespace
