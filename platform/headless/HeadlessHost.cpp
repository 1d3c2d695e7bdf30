/*
 * Drives the game without a window by standing in for the display, the clock and the player. The
 * constructor installs a simulated clock, a null renderer and silent audio into the engine's
 * singletons; launch then starts the application, and each step runs one frame through
 * runGameStep. Input calls go straight to the dispatchers and life cycle calls to the current
 * application, between steps and without advancing the clock.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/shell/GameStep.h"
#include "platform/shell/SurfaceRestore.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"

namespace host {

HeadlessHost::HeadlessHost(engine::TimeStamp start) {
    engine::Clock::useRealTime(false);
    engine::Clock::reset(start);
    engine::Director& director = engine::Director::getInstance();
    // A fixed 1280 by 720 frame stands in for the window size. The director is given the address
    // of a member, so this object must outlive its use there.
    director.setFrameSize(engine::Size{1280.0f, 720.0f});
    director.setRenderer(&renderer);
    engine::AudioEngine::getInstance().useNullBackend();
}

HeadlessHost::~HeadlessHost() {
    engine::Director& director = engine::Director::getInstance();
    // Detaches only its own renderer. If a second host has since installed another, destroying
    // this one leaves that in place.
    if (director.getRenderer() == &renderer) {
        director.setRenderer(nullptr);
    }
}

bool HeadlessHost::launch(engine::Application& app) {
    return app.run();
}

bool HeadlessHost::step() {
    if (!runGameStep()) {
        return false;
    }
    // Refused steps return above, so the total counts frames that ran.
    ++framesRun;
    return true;
}

int HeadlessHost::runFrames(int count) {
    int ran = 0;
    // The count is tested first, so no extra step is taken once it is reached, and a count of zero
    // or less runs nothing.
    while (ran < count && step()) {
        ++ran;
    }
    return ran;
}

void HeadlessHost::touchBegan(int id, engine::Vec2 location) {
    engine::TouchDispatcher::getInstance().touchBegan(id, location);
}

void HeadlessHost::touchMoved(int id, engine::Vec2 location) {
    engine::TouchDispatcher::getInstance().touchMoved(id, location);
}

void HeadlessHost::touchEnded(int id, engine::Vec2 location) {
    engine::TouchDispatcher::getInstance().touchEnded(id, location);
}

void HeadlessHost::tap(engine::Vec2 location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void HeadlessHost::arrowPressed(int code) {
    engine::KeypadDispatcher::getInstance().arrowPressed(code);
}

void HeadlessHost::arrowReleased(int code) {
    engine::KeypadDispatcher::getInstance().arrowReleased(code);
}

void HeadlessHost::centerPressed() {
    engine::KeypadDispatcher::getInstance().centerPressed();
}

void HeadlessHost::enterPressed() {
    engine::KeypadDispatcher::getInstance().enterPressed();
}

void HeadlessHost::backPressed() {
    engine::KeypadDispatcher::getInstance().backPressed();
}

void HeadlessHost::enterBackground() {
    // Without a current application the call does nothing.
    if (engine::Application* app = engine::Application::getInstance()) {
        app->enterBackground();
    }
}

void HeadlessHost::enterForeground() {
    if (engine::Application* app = engine::Application::getInstance()) {
        app->enterForeground();
    }
}

void HeadlessHost::recreateSurface() {
    // The backend drops its old device state first; the shared restore then works against the new
    // surface.
    renderer.simulateDeviceReset();
    restoreAfterSurfaceLoss();
}

engine::NullAudioBackend* HeadlessHost::getAudio() const {
    return engine::AudioEngine::getInstance().getNullBackend();
}

} // namespace host
