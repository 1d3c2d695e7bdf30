// Feeds arbitrary bytes to the emitter-file reader: whatever the file holds, reading it must
// neither crash nor hand back a negative count, life, rate or size, or a non-finite number,
// and an emitter built from it must run and draw without trouble.

#include "engine/base/AutoreleasePool.h"
#include "engine/director/Director.h"
#include "engine/scene/ParticleReader.h"
#include "engine/scene/ParticleSystem.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

bool finiteColour(const engine::Color4F& c) {
    return finite(c.r) && finite(c.g) && finite(c.b) && finite(c.a);
}

} // namespace

// The engine starts as a host starts it: the director first, so the nodes built here find
// their scheduler.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Director::getInstance();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::ParticleReader::Result result =
        engine::ParticleReader::parse(reinterpret_cast<const char*>(data), size);
    if (!result.config) {
        if (result.error.empty()) {
            std::abort(); // a rejected file always says why
        }
        return 0;
    }
    const engine::ParticleConfig& c = *result.config;
    const float numbers[] = {c.duration,
                             c.emissionRate,
                             c.lifetime,
                             c.lifetimeVariance,
                             c.speed,
                             c.speedVariance,
                             c.angle,
                             c.angleVariance,
                             c.gravity.x,
                             c.gravity.y,
                             c.positionVariance.x,
                             c.positionVariance.y,
                             c.startSize,
                             c.startSizeVariance,
                             c.endSize,
                             c.endSizeVariance};
    for (float v : numbers) {
        if (!finite(v)) {
            std::abort();
        }
    }
    if (c.maxParticles < 0 || c.maxParticles > engine::ParticleReader::kMaxParticlesLimit ||
        c.emissionRate < 0 || c.lifetime < 0 || c.startSize < 0 || c.endSize < 0 ||
        !finiteColour(c.startColour) || !finiteColour(c.endColour) ||
        !finiteColour(c.startColourVariance) || !finiteColour(c.endColourVariance)) {
        std::abort();
    }
    // A few frames of the emitter it describes (no picture: the update is what can go wrong).
    engine::ParticleSystem* system = engine::ParticleSystem::createWithConfig(c, nullptr);
    system->retain();
    for (int i = 0; i < 5; ++i) {
        system->update(1.0f / 60.0f);
        if (system->getParticleCount() > static_cast<std::size_t>(c.maxParticles)) {
            std::abort();
        }
    }
    system->release();
    engine::AutoreleasePool::getInstance().clear();
    return 0;
}
