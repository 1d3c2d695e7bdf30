#pragma once

#include "engine/director/Application.h"

// The game's application shell: sets the engine up at launch, pauses the game when the app
// goes to the background and resumes it when the app comes back.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    // Saves what is still pending and shuts the sound system down.
    ~AppDelegate() override;

    // Design area 1280 x 720 stretched over the whole screen, 60 frames a second, logo first.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
