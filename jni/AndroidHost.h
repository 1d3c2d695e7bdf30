#pragma once

#include "engine/render/NullRenderer.h"

#include <memory>

class AppDelegate;

namespace host {

// The game inside the Android app. The app's renderer thread (org.cirrusstrike.game.
// CirrusRenderer) reports every drawing surface it gets, asks for each frame and passes on
// pause and resume; everything runs on that one thread.
//
// The engine has no OpenGL ES backend yet, so the view's renderer is the null renderer: the
// game runs, steps and answers input on a phone as it does headless, and nothing is drawn
// until such a backend takes the null renderer's place here.
//
// One per process, made on first use and never destroyed: Android ends the process, never the
// library, and the director keeps drawing with the view's renderer until then.
class AndroidHost {
public:
    static AndroidHost& getInstance();

    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // A drawing surface of `width` x `height` pixels was made.
    // The first one makes the view: the director gets the frame size and the view's renderer,
    // then the application is made and launched (its first scene, the logo, comes on stage
    // with the first frame).
    // A later one means the GL context was lost and everything on it with it: the renderer
    // drops what it kept of the old device and the engine takes the road every host takes
    // after a lost surface (textures upload again, "event_come_to_foreground", the director's
    // render defaults). No scene is made; the running scene goes on.
    void surfaceCreated(int width, int height);

    // One game step of 1/60 s, drawn: the renderer thread asks once per frame it shows.
    // Nothing before the first surface, in the background or after the game ended. Returns
    // whether a frame ran.
    bool drawFrame();

    // The activity paused and resumed: passed to the application, which pauses the game and
    // its music and saves, and resumes them. Nothing before the first surface.
    void pause();
    void resume();

    // The view's renderer; null before the first surface.
    engine::NullRenderer* getRenderer() const { return view.get(); }

private:
    AndroidHost();
    ~AndroidHost();

    std::unique_ptr<engine::NullRenderer> view;
    std::unique_ptr<AppDelegate> app;
};

} // namespace host
