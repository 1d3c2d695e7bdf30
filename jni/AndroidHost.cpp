#include "jni/AndroidHost.h"

#include "Classes/app/AppDelegate.h"

#include "platform/shell/GameInput.h"
#include "platform/shell/GameStep.h"

#include "engine/director/Director.h"

namespace host {

AndroidHost& AndroidHost::getInstance() {
    static auto* instance = new AndroidHost();
    return *instance;
}

AndroidHost::AndroidHost() = default;

AndroidHost::~AndroidHost() = default;

void AndroidHost::surfaceCreated(int width, int height) {
    if (view) {
        view->simulateDeviceReset();
        deliverInput({InputEvent::Kind::SurfaceLost});
        return;
    }
    view = std::make_unique<engine::NullRenderer>();
    engine::Director& director = engine::Director::getInstance();
    director.setFrameSize(engine::Size{static_cast<float>(width), static_cast<float>(height)});
    director.setRenderer(view.get());
    app = std::make_unique<AppDelegate>();
    app->run();
}

bool AndroidHost::drawFrame() {
    return view && runGameStep();
}

void AndroidHost::pause() {
    if (app) {
        deliverInput({InputEvent::Kind::Background});
    }
}

void AndroidHost::resume() {
    if (app) {
        deliverInput({InputEvent::Kind::Foreground});
    }
}

} // namespace host
