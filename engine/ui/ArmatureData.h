#pragma once

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::ui {

// The values one property of a part takes at key times, in time order. Between two keys the
// value moves linearly; before the first and after the last it holds.
template <typename T> struct KeyChannel {
    std::vector<std::pair<float, T>> keys;

    bool empty() const { return keys.empty(); }

    T at(float time) const {
        if (time <= keys.front().first) {
            return keys.front().second;
        }
        for (std::size_t i = 1; i < keys.size(); ++i) {
            if (time < keys[i].first) {
                const auto& [t0, v0] = keys[i - 1];
                const auto& [t1, v1] = keys[i];
                const float f = t1 > t0 ? (time - t0) / (t1 - t0) : 1.0f;
                return v0 + (v1 - v0) * f;
            }
        }
        return keys.back().second;
    }
};

// One part of an armature: a sprite made from a frame, and its rest pose.
struct ArmaturePart {
    std::string name;
    std::string frame;
    Vec2 position;
    Vec2 anchor{0.5f, 0.5f};
    Vec2 scale{1.0f, 1.0f};
    float rotation = 0.0f;
    float opacity = 255.0f;
    int z = 0;
};

// How one animation moves one part.
struct ArmatureTrack {
    std::string part;
    KeyChannel<Vec2> position;
    KeyChannel<float> rotation;
    KeyChannel<Vec2> scale;
    KeyChannel<float> opacity;
};

struct ArmatureMovement {
    std::string name;
    float duration = 0.0f;
    bool loop = true;
    std::vector<ArmatureTrack> tracks;
};

struct ArmatureData {
    std::string name;
    Size size;
    std::vector<ArmaturePart> parts;
    std::vector<ArmatureMovement> movements;
};

} // namespace engine::ui
