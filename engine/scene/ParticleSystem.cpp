/*
 * Runs an emitter on the CPU and draws its particles as textured squares in a single call. The
 * create functions load the settings and schedule update, which ages and moves the living
 * particles, then births new ones through emit. draw changes no particle: it works out each one's
 * size and colour from its remaining life and rebuilds the vertex buffers. Stopping ends births
 * only, so particles already out live on until their time is up.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kDegreesToRadians = 3.14159265f / 180.0f;

float lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// The clamp matters, because emit adds a random spread to colours and can push them outside 0..1,
// which would wrap in eight bits. A value of 0.5 gives 127.5, rounded to 128.
std::uint8_t channel(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Keeps the slash, so that a file name can be appended directly: "fx/smoke.plist" gives "fx/", and
// a bare name gives an empty folder.
std::string folderOf(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? std::string{} : file.substr(0, slash + 1);
}

} // namespace

ParticleSystem* ParticleSystem::create(const std::string& file) {
    std::optional<std::string> text = FileUtils::getInstance().getStringFromFile(file);
    if (!text) {
        log("ParticleSystem: emitter file '%s' not found", file.c_str());
        return nullptr;
    }
    ParticleReader::Result read = ParticleReader::parse(text->data(), text->size());
    if (!read.config) {
        log("ParticleSystem: emitter file '%s': %s", file.c_str(), read.error.c_str());
        return nullptr;
    }
    Texture* picture = nullptr;
    if (!read.config->textureFileName.empty()) {
        picture =
            TextureCache::getInstance().addImage(folderOf(file) + read.config->textureFileName);
    }
    return createWithConfig(*read.config, picture);
}

ParticleSystem* ParticleSystem::createWithConfig(const ParticleConfig& config, Texture* texture) {
    return created(new ParticleSystem(), [&](ParticleSystem* system) {
        system->config = config;
        system->texture = texture;
        // Room for the full count is taken now, so births don't reallocate later. A config built
        // by hand may hold a negative count, which would turn into a huge size without the max.
        system->particles.reserve(static_cast<std::size_t>(std::max(0, config.maxParticles)));
        system->scheduleUpdate();
    });
}

// The generator is not reseeded, so a restarted emitter goes on with new random values rather than
// repeating its first run.
void ParticleSystem::resetSystem() {
    particles.clear();
    emitCounter = 0.0f;
    elapsed = 0.0f;
    active = true;
}

float ParticleSystem::spread(float variance) {
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    return variance * unit(rng);
}

// The spread calls draw from one seeded sequence, so adding or reordering them changes every value
// that follows.
void ParticleSystem::emit() {
    Particle p;
    const Vec2 offset{spread(config.positionVariance.x), spread(config.positionVariance.y)};
    // A free particle takes the emitter's position once, at birth; a relative one stores just its
    // offset and gets the placement in draw().
    p.position = config.freePosition ? getPosition() + offset : offset;
    const float angle = (config.angle + spread(config.angleVariance)) * kDegreesToRadians;
    const float speed = config.speed + spread(config.speedVariance);
    p.velocity = Vec2{std::cos(angle) * speed, std::sin(angle) * speed};
    // A large variance can bring the life down to zero; such a particle is removed by the next
    // update.
    p.totalLife = std::max(0.0f, config.lifetime + spread(config.lifetimeVariance));
    p.life = p.totalLife;
    p.startSize = std::max(0.0f, config.startSize + spread(config.startSizeVariance));
    p.endSize = std::max(0.0f, config.endSize + spread(config.endSizeVariance));
    auto vary = [this](const Color4F& c, const Color4F& v) {
        return Color4F{c.r + spread(v.r), c.g + spread(v.g), c.b + spread(v.b), c.a + spread(v.a)};
    };
    p.startColour = vary(config.startColour, config.startColourVariance);
    p.endColour = vary(config.endColour, config.endColourVariance);
    particles.push_back(p);
}

void ParticleSystem::update(float dt) {
    // Age and move the living, dropping the dead in place (order kept: older ones draw first).
    std::size_t kept = 0;
    // Survivors are copied down over the dead. kept never passes the particle being read, so
    // nothing unread is overwritten.
    for (Particle& p : particles) {
        p.life -= dt;
        if (p.life <= 0.0f) {
            continue;
        }
        // Velocity changes first and the move uses the new one: from rest, with gravity -10 and dt
        // 0.1, velocity becomes -1 and the position shifts by -0.1.
        p.velocity = p.velocity + config.gravity * dt;
        p.position = p.position + p.velocity * dt;
        particles[kept++] = p;
    }
    particles.resize(kept);

    if (!active) {
        return;
    }
    elapsed += dt;
    // The step that passes the end births nothing, and a negative duration never gets here.
    if (config.duration >= 0.0f && elapsed > config.duration) {
        active = false;
        return;
    }
    if (config.emissionRate <= 0.0f) {
        return;
    }
    const auto limit = static_cast<std::size_t>(std::max(0, config.maxParticles));
    // The fraction carries over between steps, which keeps the rate steady at any frame length. At
    // 10 a second and dt 0.25 the counter gains 2.5: two are born and 0.5 is kept.
    emitCounter += dt * config.emissionRate;
    while (emitCounter >= 1.0f && particles.size() < limit) {
        emit();
        emitCounter -= 1.0f;
    }
    // A full emitter does not bank births for later.
    emitCounter = std::min(emitCounter, 1.0f);
}

// Age runs from 0 at birth to 1 at death. With 0.5 of 2 seconds left t is 0.75, so a size going
// from 10 to 2 is now 4. A particle with no life counts as being at its end, which avoids dividing
// by zero.
float ParticleSystem::sizeOf(const Particle& p) {
    const float t = p.totalLife > 0.0f ? 1.0f - p.life / p.totalLife : 1.0f;
    return lerp(p.startSize, p.endSize, std::clamp(t, 0.0f, 1.0f));
}

Color4F ParticleSystem::colourOf(const Particle& p) {
    const float t = std::clamp(p.totalLife > 0.0f ? 1.0f - p.life / p.totalLife : 1.0f, 0.0f, 1.0f);
    return Color4F{lerp(p.startColour.r, p.endColour.r, t), lerp(p.startColour.g, p.endColour.g, t),
                   lerp(p.startColour.b, p.endColour.b, t),
                   lerp(p.startColour.a, p.endColour.a, t)};
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                          const Color4B& displayed) {
    if (!texture || particles.empty() || displayed.a == 0) {
        return;
    }
    const TextureId id = texture->getTextureId(renderer);
    if (id == 0) {
        return;
    }
    // Free particles live in the parent's space: undo the emitter's own placement.
    const AffineTransform toWorld =
        config.freePosition ? nodeToWorld * getNodeToParentTransform().inverted() : nodeToWorld;
    vertices.clear();
    indices.clear();
    // Only the opacity of `displayed` is used; its colour doesn't tint the particles.
    const float alpha = static_cast<float>(displayed.a) / 255.0f;
    for (const Particle& p : particles) {
        const float half = sizeOf(p) / 2;
        const Color4F c = colourOf(p);
        const Color4B colour{channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
        const int base = static_cast<int>(vertices.size());
        // Corners run lower left, lower right, upper left, upper right, and v is flipped to put
        // the picture's top row at the top.
        const Vec2 corners[4] = {{-half, -half}, {half, -half}, {-half, half}, {half, half}};
        const Vec2 uv[4] = {{0, 1}, {1, 1}, {0, 0}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            vertices.push_back(Vertex{toWorld.apply(p.position + corners[i]), uv[i], colour});
        }
        // The two triangles share the edge between corners 1 and 2. For the third particle base is
        // 8, giving 8, 9, 10 and 10, 9, 11.
        for (int i : {0, 1, 2, 2, 1, 3}) {
            indices.push_back(base + i);
        }
    }
    renderer.drawTriangles(id, config.additive ? BlendMode::Additive : BlendMode::Alpha,
                           vertices.data(), vertices.size(), indices.data(), indices.size());
}

} // namespace engine
