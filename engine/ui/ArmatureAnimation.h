#pragma once

#include "engine/ui/ArmatureData.h"

#include <string>

namespace engine::ui {

class Armature;

// How often an animation runs: as its file says, once, or over and over.
enum class ArmatureLoop { Default, Once, Forever };

// Plays the animations of one armature: moves its parts through the key frames of the playing
// animation as time passes. Starting an animation puts every part back in its rest pose first,
// then shows the animation's first pose at once. A non-looping animation stops on its last pose.
class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature& owner) : armature(owner) {}

    // False (and a log line) when the armature has no such animation; nothing changes then.
    bool play(const std::string& name, ArmatureLoop loop = ArmatureLoop::Default);
    bool playByIndex(int index, ArmatureLoop loop = ArmatureLoop::Default);
    // Stops where it is (the parts keep their pose).
    void stop() { playing = false; }
    void pause() { paused = true; }
    void resume() { paused = false; }

    bool isPlaying() const { return playing; }
    bool isPaused() const { return paused; }
    bool isLooping() const { return looping; }
    // -1 before any animation was started.
    int getCurrentIndex() const { return current; }
    int getMovementCount() const;
    // Seconds into the current pass.
    float getElapsed() const { return elapsed; }
    void setSpeedScale(float scale) { speedScale = scale > 0.0f ? scale : 0.0f; }
    float getSpeedScale() const { return speedScale; }

    // Called by the armature every frame.
    void update(float dt);

private:
    void applyPose(float time);

    Armature& armature;
    int current = -1;
    float elapsed = 0.0f;
    float speedScale = 1.0f;
    bool looping = false;
    bool playing = false;
    bool paused = false;
};

} // namespace engine::ui
