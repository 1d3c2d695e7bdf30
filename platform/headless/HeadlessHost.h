#pragma once

#include "platform/shell/GameStep.h"
#include "platform/shell/InputEvent.h"

#include "engine/base/Clock.h"
#include "engine/base/Vec2.h"
#include "engine/render/NullRenderer.h"

#include <cstdint>
#include <utility>

namespace engine {
class Application;
class NullAudioBackend;
} // namespace engine

namespace host {

class InputSource;

// Runs the game without a window: a null renderer, the recording null audio backend and a
// simulated clock. Nobody looks at a headless picture, so a step draws only when something
// asks for the picture: while the renderer records its draw calls, or while pictures are
// asked for (askForPictures). Drawing changes nothing in the game, it only costs the walk
// of the scene. The clock starts at a fixed instant, not at the time of day, and every step
// is exactly 1/60 s of game time, so a run is the same on any machine and at any hour: the
// title screen seeds the random stream from the clock, so it draws the same waves every run.
// The game is launched through the same Application path as on the desktop.
//
// While it lives the host's renderer is the director's; the destructor detaches it. Scenes,
// caches and the application stay the owner's business.
class HeadlessHost {
public:
    static constexpr double kStepSeconds = kGameStepSeconds;
    // 2023-11-14 22:13:20 UTC: where the clock of every headless run starts.
    static constexpr engine::TimeStamp kStartTime{1'700'000'000, 0};

    // Puts the simulated clock at `start`.
    explicit HeadlessHost(engine::TimeStamp start = kStartTime);
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    // Launches the application (its launch handler runs now; its first scene starts with the
    // first step).
    bool launch(engine::Application& app);

    // Before each step, `source` (null: none) delivers that step's input: the autopilot, a
    // replay. The host does not own it.
    void feedFrom(InputSource* source) { inputSource = source; }

    // After each step that ran, `watcher` hears the count of steps run.
    void watchSteps(StepWatcher watcher) { stepWatcher = std::move(watcher); }

    // One game step: the input source has its say, the clock advances by 1/60 s and the
    // director runs one frame, drawn when the picture is wanted (drawsPictures). Nothing
    // happens while the director's animation is stopped (the app is in the background) or
    // after the director ended. Returns whether a frame ran.
    bool step();
    // Up to `count` steps, fewer when the director ends or the animation stops on the way.
    // Returns the number of frames that ran.
    int runFrames(int count);
    std::uint64_t getFramesRun() const { return framesRun; }

    // ---- Input, in design coordinates (y up), as the desktop host delivers it; all of it
    // goes the one road of deliverInput ----
    void touchBegan(int id, engine::Vec2 location);
    void touchMoved(int id, engine::Vec2 location);
    void touchEnded(int id, engine::Vec2 location);
    // Finger down and up at the same spot, with no frame in between.
    void tap(engine::Vec2 location, int id = 0);
    // Arrow codes: pressed 5 left, 6 up, 7 right, 8 down; released 9..12 (RemoteKeys.h).
    void arrowPressed(int code);
    void arrowReleased(int code);
    void centerPressed();
    void enterPressed();
    void backPressed();

    // ---- Life cycle, reported to the running application ----
    void enterBackground();
    void enterForeground();
    // The drawing surface was lost and made anew: every texture uploads again and the engine's
    // objects hear "event_come_to_foreground"; the running scene goes on.
    void recreateSurface();

    // Any of the above as one event (a replay's, the autopilot's): a lost surface is also
    // simulated on this host's renderer first.
    void deliver(const InputEvent& event);

    // On: every step draws, also while the renderer does not record, for whoever reads
    // what the renderer was handed in other ways (texture uploads, frames ended, draw counts)
    // or measures drawing. Off (the default): steps draw only while the renderer records.
    void askForPictures(bool asked) { picturesAsked = asked; }
    bool drawsPictures() const { return picturesAsked || renderer.isRecording(); }

    engine::NullRenderer& getRenderer() { return renderer; }
    // The recording audio backend, or null when someone installed another backend.
    engine::NullAudioBackend* getAudio() const;

private:
    engine::NullRenderer renderer;
    std::uint64_t framesRun = 0;
    InputSource* inputSource = nullptr;
    bool picturesAsked = false;
    StepWatcher stepWatcher;
};

} // namespace host
