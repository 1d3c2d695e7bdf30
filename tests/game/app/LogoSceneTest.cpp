#include "Classes/app/LogoScene.h"
#include "Classes/screens/MainUILayer.h"

#include "tests/support/GameTest.h"

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

using test_support::GameTest;

// The pictures of the logo layer, in the order they were added (the white layer is not one).
std::vector<engine::Sprite*> pictures(engine::Node* layer) {
    std::vector<engine::Sprite*> found;
    if (!layer) {
        return found;
    }
    for (engine::Node* child : layer->getChildren()) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
            found.push_back(sprite);
        }
    }
    return found;
}

class LogoSceneTest : public GameTest {};

TEST_F(LogoSceneTest, ShowsThreePicturesOverWhiteThenTheTitleScreen) {
    ASSERT_TRUE(boot());
    ASSERT_EQ(runFrames(1), 1);
    auto* logo = runningLayerAs<CLogoScene>();
    ASSERT_NE(logo, nullptr);

    // The white screen under the pictures.
    ASSERT_FALSE(logo->getChildren().empty());
    auto* white = dynamic_cast<engine::LayerColor*>(logo->getChildren().front());
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(white->getZOrder(), 0);
    EXPECT_EQ(white->getColor(), (engine::Color3B{255, 255, 255}));
    EXPECT_EQ(white->getOpacity(), 255);
    EXPECT_EQ(white->getContentSize(), (engine::Size{1280.0f, 720.0f}));

    // The first picture, centred.
    std::vector<engine::Sprite*> shown = pictures(logo);
    ASSERT_EQ(shown.size(), 1u);
    engine::Sprite* first = shown[0];
    EXPECT_EQ(first->getTag(), 1);
    EXPECT_EQ(first->getZOrder(), 1);
    EXPECT_EQ(first->getPosition(), (engine::Vec2{640.0f, 360.0f}));
    EXPECT_EQ(first->getAnchorPoint(), (engine::Vec2{0.5f, 0.5f}));
    EXPECT_NE(first->getTexture(), nullptr) << "logo0.jpg was not loaded";

    // Each picture: fade in 0.5 s, hold 1.5 s, fade out 0.5 s. Opacity at frame counts since
    // the logo came on stage.
    struct Checkpoint {
        int frame;
        std::size_t picture;
        double opacity;
    };
    const Checkpoint checkpoints[] = {
        {15, 0, 127.5}, {30, 0, 255.0}, {90, 0, 255.0},  {120, 0, 255.0}, {135, 0, 127.5},
        {150, 0, 0.0},  {150, 1, 0.0},  {165, 1, 127.5}, {180, 1, 255.0}, {285, 1, 127.5},
        {300, 1, 0.0},  {300, 2, 0.0},  {330, 2, 255.0}, {420, 2, 255.0}, {435, 2, 127.5},
    };
    int frame = 1;
    for (const Checkpoint& check : checkpoints) {
        runFrames(check.frame - frame);
        frame = check.frame;
        SCOPED_TRACE("frame " + std::to_string(frame) + ", picture " +
                     std::to_string(check.picture));
        ASSERT_EQ(runningLayer(), logo);
        shown = pictures(logo);
        const std::size_t expected = 1 + (frame >= 150 ? 1 : 0) + (frame >= 300 ? 1 : 0);
        ASSERT_EQ(shown.size(), expected) << "a new picture comes every 2.5 s";
        EXPECT_NEAR(shown[check.picture]->getOpacity(), check.opacity, 1.0);
    }

    // The second and third pictures cover the screen from its lower-left corner, each drawn
    // over the ones before.
    for (std::size_t i = 1; i < 3; ++i) {
        SCOPED_TRACE("picture " + std::to_string(i));
        EXPECT_EQ(shown[i]->getTag(), 1);
        EXPECT_EQ(shown[i]->getZOrder(), 1);
        EXPECT_EQ(shown[i]->getPosition(), (engine::Vec2{0.0f, 0.0f}));
        EXPECT_EQ(shown[i]->getAnchorPoint(), (engine::Vec2{0.0f, 0.0f}));
        EXPECT_NE(shown[i]->getTexture(), nullptr);
    }
    EXPECT_EQ(logo->getChildren().back(), shown[2]);

    // 7.5 s: the last call-back takes the first picture away and asks for the title screen,
    // which is on stage from the next frame.
    runFrames(450 - frame);
    EXPECT_EQ(CLogoScene::getStepCounter(), 3);
    EXPECT_EQ(runningLayer(), logo);
    std::vector<engine::Sprite*> left = pictures(logo);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], shown[1]);
    EXPECT_EQ(left[1], shown[2]);

    runFrames(1);
    engine::Scene* title = runningScene();
    ASSERT_NE(title, nullptr);
    ASSERT_EQ(title->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<CMainUILayer*>(title->getChildByTag(1000)), nullptr);
}

TEST_F(LogoSceneTest, TakesNoInput) {
    CLogoScene* logo = CLogoScene::create();
    ASSERT_NE(logo, nullptr);
    EXPECT_FALSE(logo->isTouchEnabled());
    EXPECT_FALSE(logo->isKeypadEnabled());
}

TEST_F(LogoSceneTest, StepCounterIsNeverReset) {
    // Play the call-backs by hand up to the end of the sequence, wherever this process is.
    engine::Scene* scene = CLogoScene::scene();
    runScene(scene);
    auto* logo = runningLayerAs<CLogoScene>();
    ASSERT_NE(logo, nullptr);
    bool leftForTitle = false;
    while (CLogoScene::getStepCounter() < 3) {
        leftForTitle = CLogoScene::getStepCounter() == 2;
        logo->finishActionCallBack();
    }
    runFrames(1);
    if (leftForTitle) {
        EXPECT_NE(runningLayerAs<CMainUILayer>(), nullptr) << "the third call-back leads on";
    }

    // A fourth call-back only counts: no picture, no scene switch.
    const int before = CLogoScene::getStepCounter();
    runScene(CLogoScene::scene());
    logo = runningLayerAs<CLogoScene>();
    ASSERT_NE(logo, nullptr);
    const std::size_t children = logo->getChildrenCount();
    logo->finishActionCallBack();
    EXPECT_EQ(CLogoScene::getStepCounter(), before + 1);
    EXPECT_EQ(logo->getChildrenCount(), children);
    runFrames(1);
    EXPECT_EQ(runningLayer(), logo);

    // A new logo screen keeps counting where the old one stopped: its first picture comes and
    // goes, and then nothing follows and the title screen never comes.
    runSeconds(5.0);
    EXPECT_EQ(runningLayer(), logo);
    EXPECT_EQ(pictures(logo).size(), 1u);
    EXPECT_EQ(CLogoScene::getStepCounter(), before + 2);
}

TEST_F(LogoSceneTest, SceneHoldsOneLogoLayerWithoutTag) {
    engine::Scene* scene = CLogoScene::scene();
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getChildrenCount(), 1u);
    engine::Node* layer = scene->getChildren().front();
    EXPECT_NE(dynamic_cast<CLogoScene*>(layer), nullptr);
    EXPECT_EQ(layer->getTag(), engine::Node::kInvalidTag);
    EXPECT_EQ(layer->getZOrder(), 0);
}

} // namespace
