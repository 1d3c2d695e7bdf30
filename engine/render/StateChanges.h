#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// How often one frame's draw calls switch texture or blend mode: each switch makes the
// backend change its state (bind another picture, change how it mixes), which costs more than
// the draw itself on many devices. The first call of a frame sets the state up and is not a
// change; a call is one only in what differs from the call before it.
class StateChangeCounter {
public:
    void beginFrame() {
        counted = StateChanges{};
        first = true;
    }
    // A draw call with this texture and blend mode was issued.
    void add(TextureId texture, BlendMode blend) {
        if (!first) {
            counted.textures += texture != lastTexture ? 1 : 0;
            counted.blends += blend != lastBlend ? 1 : 0;
        }
        first = false;
        lastTexture = texture;
        lastBlend = blend;
    }
    const StateChanges& get() const { return counted; }

private:
    StateChanges counted;
    TextureId lastTexture = 0;
    BlendMode lastBlend = BlendMode::Alpha;
    bool first = true;
};

} // namespace engine
