#pragma once

#include <SDL.h>

namespace host {

// Any X client may destroy the game's window (`xdotool windowclose` does), and SDL says
// nothing of it: a game in the background then waits for its window to come back forever, and
// one in the foreground dies in Xlib's default error handler at its next request on the window,
// without saving and without a word. This notices the loss so that the host can save and quit
// with a clear line. Only X11 can lose a window this way; elsewhere it watches nothing.
class WindowLoss {
public:
    WindowLoss() = default;
    ~WindowLoss();
    WindowLoss(const WindowLoss&) = delete;
    WindowLoss& operator=(const WindowLoss&) = delete;

    // Starts watching `window`: asks SDL for the X server's own events and takes the errors X
    // reports on the window. False where the window is not an X11 one.
    bool watch(SDL_Window* window);

    // Whether the window is gone: `event` is its destruction, or X refused a request on it
    // since (the refusal can come before the event: SDL asks things of its window as it reads
    // the events). Once lost, X's errors on the window are ignored, so that tearing down what
    // SDL still holds of it cannot end the process.
    bool isLost(const SDL_Event& event) const;
    bool isLost() const;

    // Waits for X's answers to what was asked so far, while its errors on the window are still
    // taken here: call it after the window is destroyed and before SDL quits, since X reports a
    // request's error only later, by when SDL has put back the handler that ends the process.
    void settle() const;
};

} // namespace host
