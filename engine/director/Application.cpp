/*
 * Guards the life cycle a host drives: a file-level pointer holds the first live application, and
 * two flags filter repeated or early calls. run() sets the launch flag that enterBackground() and
 * enterForeground() need before they pass anything on.
 */
#include "engine/director/Application.h"

#include "engine/base/Log.h"

namespace engine {

namespace {
Application* runningInstance = nullptr;
} // namespace

Application::Application() {
    if (runningInstance) {
        // Two games in one process would fight over the director; the first one keeps it.
        log("Application: another application is already running; this one is not the instance");
        return;
    }
    runningInstance = this;
}

Application::~Application() {
    // A second application that never became the instance must leave the first one's pointer
    // alone.
    if (runningInstance == this) {
        runningInstance = nullptr;
    }
}

Application* Application::getInstance() {
    return runningInstance;
}

bool Application::run() {
    if (launched) {
        log("Application: already launched");
        return false;
    }
    launched = true;
    return applicationDidFinishLaunching();
}

void Application::enterBackground() {
    if (!launched || inBackground) {
        return;
    }
    inBackground = true;
    applicationDidEnterBackground();
}

void Application::enterForeground() {
    if (!launched || !inBackground) {
        return;
    }
    inBackground = false;
    applicationWillEnterForeground();
}

} // namespace engine
