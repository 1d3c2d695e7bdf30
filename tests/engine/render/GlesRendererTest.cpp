// The OpenGL ES 2 backend drawn for real, in Mesa's EGL without a display, against the
// software path (SdlRenderer on SDL's software renderer) drawing the same scenes.

#include "engine/render/GlesRenderer.h"

#include "tests/support/ComparedScenes.h"
#include "tests/support/GameTest.h"
#include "tests/support/RenderComparison.h"

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

using namespace engine;
using test_support::PictureDifference;
using test_support::RenderComparison;
using test_support::tooFarApart;

namespace {

// Draws node scenes and raw triangles through the GL renderer and holds the outcome against the
// software renderer's pictures and counters, against an earlier GL picture, or against fixed
// values. Scenes are handed over as callbacks taking a Renderer, so the same visit code feeds both
// backends. The fixture's comparison object owns both renderers and the GL context, and because
// gtest builds a new fixture for every test, a lost context or a changed output size doesn't leak
// into the next one. Counters and the texture generation belong to that shared state, so they are
// read only after the draws, or before the loss, they describe.
class GlesRendererTest : public test_support::GameTest {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so without a working GL context the
    // tests fail with the reason and never reach the renderers.
    void SetUp() override {
        const std::string why = comparison.whyNotReady();
        ASSERT_TRUE(why.empty()) << why;
    }

    void expectAlike(const std::string& name, Node* scene) {
        // The callback below uses the raw pointer, so this reference keeps the scene alive until
        // the comparison is over.
        const RefPtr<Node> held(scene);
        const PictureDifference difference = comparison.compare(
            name,
            [&](Renderer& renderer) {
                scene->visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
            },
            tooFarApart);
        // shareApart is a fraction, so 0.01 prints as 1.000%.
        std::printf("gles-compare %s: largest %d, mean %.3f, largest nearby %d, apart %.3f%%\n",
                    name.c_str(), difference.largest, difference.mean, difference.largestNearby,
                    100.0 * difference.shareApart);
        // Recording a key again within one test replaces its value: after a loop over several
        // scenes the report holds the last one's numbers, while the printed line above exists for
        // each.
        RecordProperty("largest", difference.largest);
        RecordProperty("largestNearby", difference.largestNearby);
        // Not fatal, so a loop over scenes goes on to the next after one fails.
        EXPECT_FALSE(tooFarApart(difference))
            << name << ": mean " << difference.mean << ", " << 100.0 * difference.shareApart
            << "% apart; see gles-differences/" << name << "-*.bmp in the test folder";
    }

    RenderComparison comparison;
};

struct NamedScene {
    const char* name;
    std::function<Node*()> build;
};

TEST_F(GlesRendererTest, ScenesLookAsTheSoftwarePathDrawsThem) {
    const NamedScene scenes[] = {
        {"sprites-at-angles", test_support::spritesAtAngles},
        {"tinted-and-fading", test_support::tintedAndFadingPictures},
        {"additive", test_support::additiveGlows},
        {"labels", test_support::labels},
        {"shaken-grid", test_support::shakenGrid},
    };
    for (const NamedScene& scene : scenes) {
        SCOPED_TRACE(scene.name);
        expectAlike(scene.name, scene.build());
    }
}

TEST_F(GlesRendererTest, TheComparisonSeesAPictureThatIsWrong) {
    // The same scene with one opaque picture tinted on one side only: the bound must catch it.
    const RefPtr<Node> scene(test_support::tintedAndFadingPictures());
    const auto draw = [&](Renderer& renderer) {
        scene->visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    };
    const std::vector<std::uint8_t> soft = comparison.drawSoftware(draw);
    // This has to come between the two draws: draw visits the same live scene both times, so
    // recolouring it earlier would change both pictures alike and leave no difference to find.
    scene->getChildren()[1]->setColor(Color3B{255, 0, 255});
    const std::vector<std::uint8_t> gl = comparison.drawGles(draw);
    const PictureDifference difference = RenderComparison::differenceOf(
        soft, gl, RenderComparison::kWide, RenderComparison::kHigh);
    EXPECT_TRUE(tooFarApart(difference));
}

// Solid quads of two textures and both blends, in an order that switches: the GL backend must
// merge and count exactly as the software one.
TEST_F(GlesRendererTest, DrawCallsAndStateChangesAreCountedAsTheSoftwarePathCountsThem) {
    const RefPtr<Texture> a(test_support::comparisonPicture(16, 16));
    const RefPtr<Texture> b(test_support::comparisonPicture(8, 8));
    const RefPtr<Node> root(Node::create());
    // Only neighbours that share both texture and blend merge. The first two entries become one
    // call and the other four each differ from the one before, which gives the 5 calls expected
    // below.
    const struct {
        Texture* texture;
        BlendMode blend;
    } order[] = {{a.get(), BlendMode::Alpha},    {a.get(), BlendMode::Alpha},
                 {b.get(), BlendMode::Alpha},    {b.get(), BlendMode::Additive},
                 {a.get(), BlendMode::Additive}, {a.get(), BlendMode::Alpha}};
    for (std::size_t i = 0; i < std::size(order); ++i) {
        Sprite* sprite = Sprite::createWithTexture(order[i].texture);
        sprite->setBlendMode(order[i].blend);
        sprite->setPosition({100.0f + 60.0f * static_cast<float>(i), 300.0f});
        root->addChild(sprite);
    }
    const auto draw = [&](Renderer& renderer) {
        root->visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    };
    comparison.drawSoftware(draw);
    comparison.drawGles(draw);
    SdlRenderer& soft = comparison.software();
    GlesRenderer& gl = comparison.gles();
    EXPECT_EQ(gl.getDrawCallsLastFrame(), 5);
    EXPECT_EQ(gl.getDrawCallsLastFrame(), soft.getDrawCallsLastFrame());
    EXPECT_EQ(gl.getTrianglesLastFrame(), soft.getTrianglesLastFrame());
    EXPECT_EQ(gl.getStateChangesLastFrame().textures, soft.getStateChangesLastFrame().textures);
    EXPECT_EQ(gl.getStateChangesLastFrame().blends, soft.getStateChangesLastFrame().blends);
    // Two renderers that counted nothing would also agree, so this shows that blend changes were
    // counted at all.
    EXPECT_GT(gl.getStateChangesLastFrame().blends, 0);
}

TEST_F(GlesRendererTest, AfterALostContextEveryPictureIsUploadedAgainAndDrawnTheSame) {
    const RefPtr<Node> scene(test_support::shakenGrid());
    scene->addChild(test_support::spritesAtAngles());
    const auto draw = [&](Renderer& renderer) {
        scene->visit(renderer, AffineTransform::identity(), Color4B{255, 255, 255, 255});
    };
    const std::vector<std::uint8_t> before = comparison.drawGles(draw);
    const std::uint32_t generation = comparison.gles().getTextureGeneration();

    // The generation was read before this because the check after onContextLost wants it to have
    // grown. The renderer is told of the loss before it draws again, as its textures went with the
    // old context.
    ASSERT_TRUE(comparison.context().loseContext()) << comparison.context().getError();
    comparison.gles().onContextLost();
    EXPECT_GT(comparison.gles().getTextureGeneration(), generation);
    const std::vector<std::uint8_t> after = comparison.drawGles(draw);

    const PictureDifference difference = RenderComparison::differenceOf(
        before, after, RenderComparison::kWide, RenderComparison::kHigh);
    // Both pictures come from the GL backend, so they must match exactly; the looser bound is for
    // comparing GL with software.
    EXPECT_EQ(difference.largest, 0) << "the second context draws another picture";
    EXPECT_FALSE(log().contains("failed"));
}

TEST_F(GlesRendererTest, AGlErrorIsLoggedOnceWithTheCallThatFailed) {
    // Wider than any GL takes a texture: refused every time, told once.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(1) << 22, 255);
    // 1,048,576 pixels by 1 row at 4 bytes each is 4,194,304 bytes, exactly the 1 << 22 allocated
    // above, so the upload has a full row behind it.
    const int tooWide = 1 << 20;
    EXPECT_EQ(comparison.gles().createTexture(tooWide, 1, row.data()), 0u);
    EXPECT_EQ(comparison.gles().createTexture(tooWide, 1, row.data()), 0u);
    // Counts matching lines instead of asking whether one exists, since the two refused uploads
    // must leave one line, not two.
    int told = 0;
    for (const std::string& line : log().lines()) {
        told += line.find("glTexImage2D failed: GL_INVALID_VALUE") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(told, 1);
    // And the renderer still draws afterwards.
    expectAlike("after-an-error", test_support::tintedAndFadingPictures());
}

TEST_F(GlesRendererTest, AKeptShapeLeavesBlackBarsAndPutsThePictureBetweenThem) {
    GlesRenderer& gl = comparison.gles();
    // A square output for a 16:9 design: bars above and below.
    gl.keepDesignShape(true);
    // Fitting 1280 x 720 into 720 wide scales by 0.5625, making the picture 405 high. The
    // remaining 315 rows split into bars of about 157, hence the box from 157 to 562 below.
    gl.setOutputSize(720, 720);
    const std::vector<std::uint8_t> pixels = comparison.drawGles([](Renderer& renderer) {
        const Color4B red{255, 0, 0, 255};
        // Over the whole design area and far past it: nothing may land on a bar.
        const Vertex quad[4] = {{{-500, -500}, {0, 1}, red},
                                {{1780, -500}, {1, 1}, red},
                                {{-500, 1220}, {0, 0}, red},
                                {{1780, 1220}, {1, 0}, red}};
        const int indices[6] = {0, 1, 2, 2, 1, 3};
        renderer.drawTriangles(0, BlendMode::Alpha, quad, 4, indices, 6);
    });
    EXPECT_EQ(gl.getPictureBox(), (PixelBox{0, 157, 720, 562}));
    const auto red = [&](int x, int y) {
        // Rows are kWide pixels apart, not the 720 of the output size set above; the first of a
        // pixel's four bytes is red.
        return pixels[(static_cast<std::size_t>(y) * RenderComparison::kWide + x) * 4];
    };
    EXPECT_EQ(red(360, 100), 0);   // the bar above
    EXPECT_EQ(red(360, 360), 255); // the picture
    EXPECT_EQ(red(360, 600), 0);   // the bar below
}

} // namespace
