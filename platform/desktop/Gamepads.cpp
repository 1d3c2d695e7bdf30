/*
 * Turns SDL's controller events into presses and releases of one remote control. An added device
 * is opened and kept by its instance id; button and left-stick events from a kept pad go through
 * the shared press state, and the edges that come back are sent on. Removal, at SDL's word or
 * through closeAll, first releases what the pad held, then closes its handle.
 */
#include "platform/desktop/Gamepads.h"

#include "engine/base/Log.h"

namespace host {

// Closes handles through SDL, so it has to run before SDL_Quit unless closeAll has already emptied
// the map.
Gamepads::~Gamepads() {
    closeAll();
}

bool Gamepads::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
        // Here `which` is a device index; in every other controller event an instance id.
        open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        close(event.cdevice.which);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        // Events from a pad that is not open count as handled but press nothing, so no button is
        // held for a pad that close would not find.
        if (!controllers.contains(event.cbutton.which)) {
            return true;
        }
        const std::optional<RemoteButton> button = remoteButtonForControllerButton(
            static_cast<SDL_GameControllerButton>(event.cbutton.button));
        // A button with no remote counterpart is consumed without effect.
        if (button) {
            send(event.type == SDL_CONTROLLERBUTTONDOWN
                     ? presses.buttonDown(event.cbutton.which, *button)
                     : presses.buttonUp(event.cbutton.which, *button));
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION:
        if (!controllers.contains(event.caxis.which)) {
            return true;
        }
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) {
            send(presses.stickX(event.caxis.which, event.caxis.value));
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) {
            send(presses.stickY(event.caxis.which, event.caxis.value));
        }
        return true;
    default:
        return false;
    }
}

void Gamepads::open(int deviceIndex) {
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        engine::log("desktop: cannot open gamepad %d: %s", deviceIndex, SDL_GetError());
        return;
    }
    // The device index can shift as pads come and go, so the map is keyed by the instance id that
    // later events carry.
    const SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    if (!controllers.emplace(pad, controller).second) {
        // SDL reports the pads present at start-up once more; the handle is counted, so
        // the second open is given back.
        SDL_GameControllerClose(controller);
        return;
    }
    const char* name = SDL_GameControllerName(controller);
    engine::logInfo("desktop: gamepad connected: %s", name ? name : "unnamed");
}

void Gamepads::close(SDL_JoystickID pad) {
    auto found = controllers.find(pad);
    if (found == controllers.end()) {
        return;
    }
    // Whatever the pad held is let go, so the plane does not keep flying on its own.
    send(presses.padRemoved(pad));
    SDL_GameControllerClose(found->second);
    controllers.erase(found);
    engine::logInfo("desktop: gamepad disconnected");
}

void Gamepads::closeAll() {
    while (!controllers.empty()) {
        // Each close erases the entry it is given, which is what ends the loop; the id is passed
        // by value, so it outlives that entry.
        close(controllers.begin()->first);
    }
}

void Gamepads::send(const std::vector<PadPresses::Edge>& edges) {
    for (const PadPresses::Edge& edge : edges) {
        if (edge.pressed) {
            pressRemoteButton(edge.button);
        } else {
            releaseRemoteButton(edge.button);
        }
    }
}

} // namespace host
