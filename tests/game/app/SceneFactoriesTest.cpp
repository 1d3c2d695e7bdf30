/*
 * Calls each screen's static scene factory in turn and checks, row by row from one table, the
 * class, tag and z-order of the layer it puts in the scene.
 */
#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameScene.h"
#include "Classes/screens/MainUILayer.h"
#include "Classes/screens/MainUIScene.h"
#include "Classes/screens/SelectUILayer.h"
#include "Classes/screens/SelectUIScene.h"

#include "tests/support/GameTest.h"

#include "engine/scene/Scene.h"

#include <functional>

namespace {

using test_support::GameTest;

class SceneFactoriesTest : public GameTest {};

// Every screen is a plain scene holding exactly its one layer, under the tag the other
// screens look it up by.
TEST_F(SceneFactoriesTest, EachSceneHoldsItsLayerUnderItsTag) {
    struct Factory {
        const char* name;
        std::function<engine::Scene*()> make;
        // Wraps a dynamic_cast to a different layer class in each row, so one loop can test them
        // all; a subclass of the expected layer passes too.
        std::function<bool(engine::Node*)> isItsLayer;
        int tag;
    };
    // The tags are written out as numbers, so a changed tag in the game fails here.
    const Factory factories[] = {
        {"CMainUIScene", CMainUIScene::scene,
         [](engine::Node* n) { return dynamic_cast<CMainUILayer*>(n) != nullptr; }, 1000},
        {"SelectUIScene", SelectUIScene::scene,
         [](engine::Node* n) { return dynamic_cast<SelectUILayer*>(n) != nullptr; }, 0},
        {"CGameScene", CGameScene::scene,
         [](engine::Node* n) { return dynamic_cast<CGameLayer*>(n) != nullptr; }, 5000},
    };
    for (const Factory& factory : factories) {
        SCOPED_TRACE(factory.name);
        engine::Scene* scene = factory.make();
        ASSERT_NE(scene, nullptr);
        // Must stop the test on a mismatch: front() on an empty child list is undefined.
        ASSERT_EQ(scene->getChildrenCount(), 1u);
        engine::Node* layer = scene->getChildren().front();
        EXPECT_TRUE(factory.isItsLayer(layer));
        EXPECT_EQ(layer->getTag(), factory.tag);
        EXPECT_EQ(layer->getZOrder(), 0);
        EXPECT_EQ(scene->getChildByTag(factory.tag), layer);
    }
}

} // namespace
