/*
 * Drives the game through the engine's shared director, clock and audio engine, which the
 * constructor sets up for a run without a window. Each step lets the input source act, runs one
 * game step, then counts it and tells the watcher. Input and life cycle calls become InputEvents
 * for deliverInput, the same form in which deliver takes them from outside.
 */
#include "platform/headless/HeadlessHost.h"

#include "platform/shell/GameInput.h"
#include "platform/shell/GameStep.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Application.h"
#include "engine/director/Director.h"

namespace host {

HeadlessHost::HeadlessHost(engine::TimeStamp start) {
    engine::Clock::useRealTime(false);
    engine::Clock::reset(start);
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size{1280.0f, 720.0f});
    director.setRenderer(&renderer);
    engine::AudioEngine::getInstance().useNullBackend();
}

HeadlessHost::~HeadlessHost() {
    engine::Director& director = engine::Director::getInstance();
    // Another renderer may have been set since; only this host's own is taken away, as it is about
    // to be destroyed.
    if (director.getRenderer() == &renderer) {
        director.setRenderer(nullptr);
    }
}

bool HeadlessHost::launch(engine::Application& app) {
    return app.run();
}

bool HeadlessHost::step() {
    if (inputSource) {
        // The source gets the count of steps already run, 0 before the first, while the watcher
        // below hears 1 after it. It is asked even if the step then does not run, and the next
        // call repeats the same number.
        inputSource->beforeStep(framesRun);
    }
    if (!runGameStep(drawsPictures() ? StepPicture::Drawn : StepPicture::Skipped)) {
        return false;
    }
    ++framesRun;
    if (stepWatcher) {
        stepWatcher(framesRun);
    }
    return true;
}

int HeadlessHost::runFrames(int count) {
    int ran = 0;
    // The count is tested first, so no step runs beyond it, and a count of zero or less runs none.
    while (ran < count && step()) {
        ++ran;
    }
    return ran;
}

void HeadlessHost::touchBegan(int id, engine::Vec2 location) {
    deliverInput({InputEvent::Kind::TouchBegan, id, location});
}

void HeadlessHost::touchMoved(int id, engine::Vec2 location) {
    deliverInput({InputEvent::Kind::TouchMoved, id, location});
}

void HeadlessHost::touchEnded(int id, engine::Vec2 location) {
    deliverInput({InputEvent::Kind::TouchEnded, id, location});
}

void HeadlessHost::tap(engine::Vec2 location, int id) {
    touchBegan(id, location);
    touchEnded(id, location);
}

void HeadlessHost::arrowPressed(int code) {
    deliverInput({InputEvent::Kind::ArrowPressed, code});
}

void HeadlessHost::arrowReleased(int code) {
    deliverInput({InputEvent::Kind::ArrowReleased, code});
}

void HeadlessHost::centerPressed() {
    deliverInput({InputEvent::Kind::Center});
}

void HeadlessHost::enterPressed() {
    deliverInput({InputEvent::Kind::Enter});
}

void HeadlessHost::backPressed() {
    deliverInput({InputEvent::Kind::Back});
}

void HeadlessHost::enterBackground() {
    deliverInput({InputEvent::Kind::Background});
}

void HeadlessHost::enterForeground() {
    deliverInput({InputEvent::Kind::Foreground});
}

void HeadlessHost::recreateSurface() {
    // The renderer is reset before the event goes out, so whoever hears of the loss already finds
    // the device reset.
    renderer.simulateDeviceReset();
    deliverInput({InputEvent::Kind::SurfaceLost});
}

void HeadlessHost::deliver(const InputEvent& event) {
    // Passed straight to deliverInput, this event would leave the renderer without its simulated
    // reset.
    if (event.kind == InputEvent::Kind::SurfaceLost) {
        recreateSurface();
    } else {
        deliverInput(event);
    }
}

engine::NullAudioBackend* HeadlessHost::getAudio() const {
    return engine::AudioEngine::getInstance().getNullBackend();
}

} // namespace host
