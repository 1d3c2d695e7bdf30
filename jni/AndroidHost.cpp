/*
 * Runs the game from the calls of an Android view. The first surface sets the folders, then builds
 * the renderer, then the application; later surfaces only report a lost context. Until then `view`
 * and `app` are null, and the entry points that test them do nothing. Time gaps are dropped from
 * `frames`, so a pause is not made up in game steps.
 */
#include "jni/AndroidHost.h"

#include "jni/AndroidKeys.h"

#include "Classes/app/AppDelegate.h"

#include "platform/shell/GameInput.h"

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"

namespace host {

namespace {

void useFolders(const AppFolders& folders) {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (folders.assets.empty()) {
        engine::log("cirrus: no asset folder; pictures and sounds will be missing");
        files.setSearchPaths({});
    } else {
        files.setSearchPaths({folders.assets});
    }
    if (folders.data.empty()) {
        engine::log("cirrus: no data folder; progress will not be saved");
    }
    files.setWritablePath(folders.data);
}

} // namespace

AndroidHost& AndroidHost::getInstance() {
    static auto* instance = new AndroidHost();
    return *instance;
}

// Defined here, where AppDelegate is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
AndroidHost::AndroidHost() = default;

AndroidHost::~AndroidHost() = default;

void AndroidHost::surfaceCreated(int width, int height, const AppFolders& folders) {
    // Whatever happened while there was no surface is not owed to the game.
    frames.forgetTime();
    if (view) {
        // The renderer has to work in the new context before the game hears of the loss, since the
        // game's answer uploads textures again.
        view->onContextLost();
        view->setOutputSize(width, height);
        deliverInput({InputEvent::Kind::SurfaceLost});
        return;
    }
    // Before the application exists: its settings store loads from the data folder on first use.
    useFolders(folders);
    view = std::make_unique<engine::GlesRenderer>();
    view->setOutputSize(width, height);
    // A phone's screen is seldom 16:9: the game keeps its shape between black bars.
    view->keepDesignShape(true);
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size{static_cast<float>(width), static_cast<float>(height)});
    director.setRenderer(view.get());
    app = std::make_unique<AppDelegate>();
    app->run();
}

bool AndroidHost::drawFrame(double seconds) {
    if (!view) {
        return true;
    }
    engine::Director& director = engine::Director::getInstance();
    const FrameDrivenHost::Frame frame = frames.onFrame(seconds);
    // Tested after the steps, so a game that ends during this frame is reported at once and not
    // drawn again.
    if (director.hasEnded()) {
        return false;
    }
    if (!frame.drawn) {
        director.redraw();
    }
    return true;
}

void AndroidHost::key(int keyCode, bool down, int repeatCount) {
    if (!app) {
        return;
    }
    if (const std::optional<InputEvent> input = inputForAndroidKey(keyCode, down, repeatCount)) {
        deliverInput(*input);
    }
}

void AndroidHost::pause() {
    if (app) {
        deliverInput({InputEvent::Kind::Background});
        frames.forgetTime();
    }
}

void AndroidHost::resume() {
    if (app) {
        deliverInput({InputEvent::Kind::Foreground});
        frames.forgetTime();
    }
}

} // namespace host
