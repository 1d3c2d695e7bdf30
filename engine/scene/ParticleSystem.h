#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/ParticleReader.h"
#include "engine/scene/Texture.h"

#include <random>
#include <string>
#include <vector>

namespace engine {

// A point emitter: births particles at a steady rate around its position, moves them with
// their own speed and the gravity, and fades their size and colour from the start to the end
// values over their life. Free particles stay where they were born (in the parent's space),
// so a moving emitter leaves a trail; relative ones move with the emitter.
//
// The spread comes from the emitter's own generator, not the game's random stream: smoke is
// cosmetic and must not change what the battle draws next.
class ParticleSystem : public Node {
public:
    struct Particle {
        Vec2 position; // parent space when free, emitter space when relative
        Vec2 velocity;
        float life = 0.0f; // seconds left
        float totalLife = 0.0f;
        float startSize = 0.0f, endSize = 0.0f;
        Color4F startColour, endColour;
    };

    // Reads the emitter file and its picture; null (and a log line) when the file is missing
    // or unreadable. A missing picture keeps the emitter running, drawn as nothing.
    static ParticleSystem* create(const std::string& file);
    static ParticleSystem* createWithConfig(const ParticleConfig& config, Texture* texture);

    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

    const ParticleConfig& getConfig() const { return config; }
    const std::vector<Particle>& getParticles() const { return particles; }
    std::size_t getParticleCount() const { return particles.size(); }
    Texture* getTexture() const { return texture.get(); }
    bool isActive() const { return active; }
    void stopSystem() { active = false; }
    void resetSystem();

    // Current size and colour of a particle (linear from start to end over its life).
    static float sizeOf(const Particle& p);
    static Color4F colourOf(const Particle& p);

protected:
    ParticleSystem() = default;

private:
    void emit();
    float spread(float variance);

    ParticleConfig config;
    RefPtr<Texture> texture;
    std::vector<Particle> particles;
    std::minstd_rand rng{20261222u};
    float emitCounter = 0.0f;
    float elapsed = 0.0f;
    bool active = true;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

} // namespace engine
