#include "engine/scene/Texture.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"
#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace engine;

namespace {

class TextureTest : public picture_fixture::PictureFixture {
protected:
    void drawOnce(Node& root) {
        renderer.beginFrame(Color4B{});
        root.visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
        renderer.endFrame();
    }

    TextureCache& cache = TextureCache::getInstance();
    NullRenderer renderer;
};

TEST_F(TextureTest, DecodesPngAndJpegOnceThroughTheSearchPath) {
    writePng("pics/a.png", 5, 3);
    writeJpg("pics/b.jpg", 6, 4);
    Texture* png = cache.addImage("pics/a.png");
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->getPixelsWide(), 5);
    EXPECT_EQ(png->getPixelsHigh(), 3);
    ASSERT_EQ(png->getPixels().size(), 5u * 3 * 4);
    // Pixel (4, 2) of the fixture picture is (4, 2, 7, 255), rows top to bottom.
    const std::uint8_t* p = &png->getPixels()[(2 * 5 + 4) * 4];
    EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), (std::vector<int>{4, 2, 7, 255}));
    EXPECT_EQ(cache.addImage("pics/a.png"), png);
    EXPECT_EQ(cache.getTextureForKey("pics/a.png"), png);

    Texture* jpg = cache.addImage("pics/b.jpg");
    ASSERT_NE(jpg, nullptr);
    EXPECT_EQ(jpg->getContentSize(), Size(6, 4));
    EXPECT_EQ(jpg->getPixels()[3], 255) << "pictures without alpha are opaque";
    EXPECT_EQ(cache.getTextureCount(), 2u);
}

TEST_F(TextureTest, MissingOrUndecodablePictureIsNullAndALogLine) {
    writeText("broken.png", "\x89PNG but not really");
    for (const char* name : {"absent.png", "broken.png", ""}) {
        LogCapture log;
        EXPECT_EQ(cache.addImage(name), nullptr) << name;
        EXPECT_FALSE(log.lines().empty()) << name;
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);

    LogCapture log;
    EXPECT_EQ(Texture::createWithPixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(Texture::createWithPixels(0, 0, {}), nullptr);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(TextureTest, UploadsLazilyOnceAndAgainAfterADeviceReset) {
    writePng("a.png", 4, 4);
    RefPtr<Sprite> sprite = Sprite::create("a.png");
    Texture* texture = sprite->getTexture();
    EXPECT_FALSE(texture->isUploaded());
    EXPECT_EQ(renderer.getTextureUploads(), 0);

    drawOnce(*sprite);
    drawOnce(*sprite);
    EXPECT_EQ(renderer.getTextureUploads(), 1);
    const TextureId first = texture->getTextureId(renderer);
    ASSERT_NE(renderer.findTexture(first), nullptr);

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

    cache.reloadAllTextures();
    EXPECT_EQ(renderer.getLiveTextureCount(), 0u) << "the old copies are given back";
    drawOnce(*root);
    EXPECT_EQ(renderer.getTextureUploads(), 4);
    EXPECT_EQ(renderer.getLiveTextureCount(), 2u);
}

TEST_F(TextureTest, AliasedSamplingReachesTheBackendAndSurvivesAReset) {
    writePng("map.png", 4, 4);
    RefPtr<Sprite> sprite = Sprite::create("map.png");
    sprite->getTexture()->setAliasTexParameters();
    drawOnce(*sprite);
    EXPECT_FALSE(renderer.findTexture(sprite->getTexture()->getTextureId(renderer))->smooth);
    renderer.simulateDeviceReset();
    drawOnce(*sprite);
    EXPECT_FALSE(renderer.findTexture(sprite->getTexture()->getTextureId(renderer))->smooth);
    sprite->getTexture()->setAntiAliasTexParameters();
    EXPECT_TRUE(renderer.findTexture(sprite->getTexture()->getTextureId(renderer))->smooth);
}

TEST_F(TextureTest, UnusedTexturesLeaveTheCacheAndGiveBackTheirBackendCopy) {
    writePng("kept.png", 4, 4);
    writePng("dropped.png", 4, 4);
    RefPtr<Sprite> kept = Sprite::create("kept.png");
    {
        RefPtr<Sprite> dropped = Sprite::create("dropped.png");
        drawOnce(*dropped);
    }
    drawOnce(*kept);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(renderer.getLiveTextureCount(), 2u);

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_NE(cache.getTextureForKey("kept.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("dropped.png"), nullptr);
    EXPECT_EQ(renderer.getLiveTextureCount(), 1u);
}

TEST_F(TextureTest, TextureOutlivingItsRendererMovesToTheNextOne) {
    writePng("a.png", 4, 4);
    RefPtr<Sprite> sprite = Sprite::create("a.png");
    auto first = std::make_unique<NullRenderer>();
    first->beginFrame(Color4B{});
    sprite->visit(*first, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    first->endFrame();
    first.reset();

    drawOnce(*sprite);
    EXPECT_EQ(renderer.getTextureUploads(), 1);
    EXPECT_EQ(renderer.getDrawCallsLastFrame(), 1);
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
    EXPECT_TRUE(texture->setPixels(4, 2, std::vector<std::uint8_t>(32, 9)));
    EXPECT_FALSE(texture->setPixels(4, 2, std::vector<std::uint8_t>(31, 9)));
    drawOnce(*sprite);
    EXPECT_EQ(renderer.getTextureUploads(), 2);
    EXPECT_EQ(renderer.getLiveTextureCount(), 1u);
    EXPECT_EQ(renderer.findTexture(texture->getTextureId(renderer))->width, 4);
}

} // namespace
