#pragma once

#include "platform/shell/FrameDrivenHost.h"

#include "engine/render/GlesRenderer.h"

#include <memory>
#include <string>

class AppDelegate;

namespace host {

// Where the app keeps the game's files, as the Java side hands them over.
struct AppFolders {
    // The game's assets, unpacked from the APK (the engine reads files from folders, not from
    // the APK's zip).
    std::string assets;
    // The app's private data folder: settings and saves. Empty: the game plays without saving.
    std::string data;
};

// The game inside the Android app. The app's renderer thread (org.cirrusstrike.game.
// CirrusRenderer) reports every drawing surface it gets, asks for each frame with its time
// stamp, and passes on the remote's keys, pause and resume; everything runs on that one thread.
//
// The view's renderer is the engine's OpenGL ES 2 backend, drawing in the context the
// GLSurfaceView made current on that thread; GLSurfaceView presents each frame after it.
//
// One per process, made on first use and never destroyed: Android ends the process, never the
// library, and the director keeps drawing with the view's renderer until then.
class AndroidHost {
public:
    static AndroidHost& getInstance();

    AndroidHost(const AndroidHost&) = delete;
    AndroidHost& operator=(const AndroidHost&) = delete;

    // A drawing surface of `width` x `height` pixels was made, its GL context current.
    // The first one points the engine at the app's folders (files are looked up in the assets
    // folder, the settings kept in the data folder) and makes the view: the director gets the
    // frame size and the view's renderer, then the application is made and launched (its
    // first scene, the logo, comes on stage with the first step).
    // A later one means the GL context was lost and everything on it with it: the renderer
    // forgets the old context's names and builds its shaders and buffers in the new one, and
    // the engine takes the road every host takes
    // after a lost surface (textures upload again, "event_come_to_foreground", the director's
    // render defaults). No scene is made, the folders stay; the running scene goes on.
    void surfaceCreated(int width, int height, const AppFolders& folders);

    // One display frame, shown at `seconds` on a monotonic clock (System.nanoTime()): as many
    // 1/60 s game steps as real time asks, the last of them drawn, so the game keeps its speed
    // on a 30 Hz screen as on a 120 Hz one. A frame with no step due draws the scene again as
    // it stands: the surface keeps nothing of the last picture once it is shown. The first
    // frame, the first after a new surface and the first after resuming only start the count.
    // Nothing before the first surface. Returns false once the game has ended (the player
    // chose to leave): the activity then finishes.
    bool drawFrame(double seconds);

    // A remote key went down or up (android.view.KeyEvent's code and repeat count); those of
    // the remote reach the game as the remote's buttons (inputForAndroidKey). Nothing before
    // the first surface.
    void key(int keyCode, bool down, int repeatCount);

    // The activity paused and resumed: passed to the application, which pauses the game and
    // its music and saves, and resumes them. The time away is not owed to the game. Nothing
    // before the first surface.
    void pause();
    void resume();

    // The view's renderer; null before the first surface.
    engine::GlesRenderer* getRenderer() const { return view.get(); }

private:
    AndroidHost();
    ~AndroidHost();

    std::unique_ptr<engine::GlesRenderer> view;
    std::unique_ptr<AppDelegate> app;
    FrameDrivenHost frames;
};

} // namespace host
