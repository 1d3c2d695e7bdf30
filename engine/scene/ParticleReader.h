#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vec2.h"

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// A colour with float channels 0..1, as emitter files write them.
struct Color4F {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;
};

// What an emitter file describes. Missing keys keep these values; every number is finite and
// every count, life, rate and size is at least 0 after reading.
struct ParticleConfig {
    std::string textureFileName; // relative to the emitter file's folder
    int maxParticles = 0;
    float duration = -1.0f; // seconds of emission; below 0 forever
    float emissionRate = 0.0f;
    float lifetime = 0.0f, lifetimeVariance = 0.0f;
    float speed = 0.0f, speedVariance = 0.0f;
    float angle = 0.0f, angleVariance = 0.0f; // degrees, 0 = +x, counter-clockwise
    Vec2 gravity;
    Vec2 positionVariance;
    float startSize = 0.0f, startSizeVariance = 0.0f;
    float endSize = 0.0f, endSizeVariance = 0.0f;
    Color4F startColour, startColourVariance;
    Color4F endColour, endColourVariance;
    bool additive = false;
    bool freePosition = true; // particles stay where they were born while the emitter moves
};

class ParticleReader {
public:
    struct Result {
        std::optional<ParticleConfig> config;
        std::string error; // why `config` is empty
    };

    // The most particles one emitter may ask for: a file asking for more is clamped, so a
    // damaged file cannot make the game reserve gigabytes.
    static constexpr int kMaxParticlesLimit = 10000;

    static Result parse(const char* text, std::size_t size);
    static std::optional<Color4F> parseColour(const std::string& text);
};

} // namespace engine
