/*
 * Checks what a restore after a lost surface does while a scene is running: the cached textures
 * are dropped, observers hear one foreground event, and the renderer takes the director's design
 * size again. Uploads happen on drawing, so the first test reads the upload count right after the
 * call and again after a step.
 */
#include "platform/shell/SurfaceRestore.h"

#include "tests/support/GameTest.h"

#include "engine/base/NotificationCenter.h"
#include "engine/director/Director.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <vector>

namespace {

class SurfaceRestoreTest : public test_support::GameTest {
protected:
    // The observer's lambda refers to a vector local to the test, so it must not stay registered
    // once the test is over.
    void TearDown() override { engine::NotificationCenter::getInstance().removeAllObservers(this); }
};

TEST_F(SurfaceRestoreTest, TexturesUploadAgainTheEngineHearsOnceAndTheSceneGoesOn) {
    // Textures upload when they are drawn.
    host().askForPictures(true);
    engine::Scene* scene = engine::Scene::create();
    for (const char* file : {"logo1.png", "logo2.png"}) {
        engine::Sprite* picture = engine::Sprite::create(file);
        ASSERT_NE(picture, nullptr) << file;
        scene->addChild(picture);
    }
    runScene(scene);
    const int uploads = renderer().getTextureUploads();
    // One upload for each sprite, the base for the counts below.
    ASSERT_EQ(uploads, 2);

    std::vector<engine::Ref*> heard;
    engine::NotificationCenter::getInstance().addObserver(
        this, "event_come_to_foreground",
        [&heard](engine::Ref* object) { heard.push_back(object); });
    // The device kept its textures here: the cache lets go of its copies all the same, since
    // a host calls this only once its surface is new.
    host::restoreAfterSurfaceLoss();
    // A single null entry: the event came once and carried no object.
    EXPECT_EQ(heard, (std::vector<engine::Ref*>{nullptr}));
    EXPECT_EQ(renderer().getTextureUploads(), uploads) << "uploads wait for the next draw";

    step();
    EXPECT_EQ(runningScene(), scene);
    EXPECT_EQ(renderer().getTextureUploads(), uploads + 2);
    EXPECT_EQ(renderer().getLiveTextureCount(), 2u) << "the old copies were let go";
}

TEST_F(SurfaceRestoreTest, TheRendererGetsTheDirectorsDesignAreaBack) {
    engine::Director::getInstance().setDesignResolutionSize(1280.0f, 720.0f,
                                                            engine::ResolutionPolicy::ExactFit);
    // Differs from the director's size, so the expectations hold only if the restore sets it back.
    renderer().setDesignSize(engine::Size{640.0f, 480.0f});
    host::restoreAfterSurfaceLoss();
    EXPECT_EQ(renderer().getDesignSize().width, 1280.0f);
    EXPECT_EQ(renderer().getDesignSize().height, 720.0f);
}

} // namespace
