#pragma once

#include "platform/desktop/PadPresses.h"

#include <SDL.h>

#include <map>

namespace host {

// The gamepads plugged in, opened through SDL's GameController API as SDL reports them (at
// start-up and whenever one is plugged in or pulled out), read as one remote control
// (PadPresses): the d-pad and the left stick are the arrows, A the centre, Start the enter,
// B and Back the back button.
class Gamepads {
public:
    Gamepads() = default;
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Handles the controller events (device added and removed, buttons, axes); false for
    // every other event.
    bool handleEvent(const SDL_Event& event);
    // Lets go of every pad and what it held.
    void closeAll();

private:
    void open(int deviceIndex);
    void close(SDL_JoystickID pad);
    static void send(const std::vector<PadPresses::Edge>& edges);

    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    PadPresses presses;
};

} // namespace host
