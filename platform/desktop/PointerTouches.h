#pragma once

#include <SDL_events.h>

#include <map>

namespace host {

// The mouse and the fingers on an SDL window (or a page's canvas) as the game's touches, mapped
// through the box the game's picture fills (WindowPicture). The mouse's left button is one more
// finger, with an id no real finger gets; each finger keeps one id for as long as it is down. A
// press on a bar touches nothing, and neither does its drag or release.
class PointerTouches {
public:
    // Hands a mouse or finger event on as touches; false when `event` is neither.
    bool handle(const SDL_Event& event);

private:
    void mouseButton(const SDL_MouseButtonEvent& event);
    void mouseMotion(const SDL_MouseMotionEvent& event);
    void finger(const SDL_TouchFingerEvent& event);

    bool mouseDown = false;
    std::map<SDL_FingerID, int> fingers;
    int nextFingerTouchId = 1;
};

} // namespace host
