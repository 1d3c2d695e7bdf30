#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

// The logo sequence shown once per process at start-up: three pictures, each faded in, held
// and faded out over a white screen, then the title screen. It takes no touch or key input.
class CLogoScene : public engine::Layer {
public:
    // A plain scene holding a logo layer; an empty scene when the layer cannot be made.
    static engine::Scene* scene();
    static CLogoScene* create();

    bool init() override;

    // Called at the end of each picture's sequence. Acts on the step counter, then advances it:
    // 0 and 1 bring the next picture, 2 leaves for the title screen, later calls do nothing.
    void finishActionCallBack();

    // The process-wide step counter: 0 when the program starts, never reset by the game, so
    // the logo plays once per process.
    static int getStepCounter();

protected:
    CLogoScene() = default;

private:
    // Only a fresh start of the process's game state sets the step counter back.
    friend void resetProcessWideGameState();
    static void resetStepCounter();

    // Adds a transparent picture at z-order 1 with tag 1 and runs the fade-in, hold, fade-out,
    // call-back sequence on it.
    void showPicture(const char* file, engine::Vec2 position, engine::Vec2 anchor);
};
