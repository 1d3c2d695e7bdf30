/*
 * Checks particle emitters from their description to the screen: parsing the plist text, stepping
 * the simulation, and drawing through a batch. The parser tests build small documents from key and
 * value pairs, so that one entry can be damaged at a time. The simulation tests skip files and
 * textures and call update by hand with a fixed step and a config without spread, which makes
 * counts and positions predictable. The drawing tests write real files, run the Director's main
 * loop and read the recorded draw calls.
 */
#include "engine/scene/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "engine/scene/ParticleBatchNode.h"
#include "engine/scene/ParticleReader.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "tests/engine/scene/PictureFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// An emitter file as the asset generator writes it; `extra` goes inside the dict.
std::string emitterText(const std::string& entries) {
    // The entries are pasted in unchecked, so a test can also pass broken ones, such as a key with
    // no value after it.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" +
           entries + "</dict>\n</plist>\n";
}

// The type becomes the element's tag name. Nothing is escaped, so a value must not contain markup
// characters.
std::string entry(const std::string& key, const std::string& type, const std::string& value) {
    return "  <key>" + key + "</key><" + type + ">" + value + "</" + type + ">\n";
}

// The length is passed along with the pointer, so an empty string reaches the parser as zero
// bytes.
ParticleReader::Result parseText(const std::string& text) {
    return ParticleReader::parse(text.data(), text.size());
}

// A still emitter: no spread anywhere, so every particle is predictable.
ParticleConfig steadyConfig() {
    // Fields not set here keep the defaults of ParticleConfig; the tests with exact positions
    // count on its default speed and spread being zero.
    ParticleConfig c;
    c.maxParticles = 100;
    // At 60 a second one particle is born per step of 1/60 s, and with a life of half a second
    // about 30 are alive at a time.
    c.emissionRate = 60;
    c.lifetime = 0.5f;
    c.startSize = 10;
    c.endSize = 30;
    // The two colours mirror each other, so each channel passes through 0.5 halfway through a
    // life.
    c.startColour = {1, 0.5f, 0, 1};
    c.endColour = {0, 0.5f, 1, 0};
    c.freePosition = true;
    return c;
}

constexpr float kStep = 1.0f / 60.0f;

TEST(ParticleReaderTest, ReadsEveryKey) {
    const std::string text = emitterText(
        entry("textureFileName", "string", "fire.png") + entry("maxParticles", "integer", "80") +
        entry("duration", "real", "-1") + entry("emissionRate", "real", "60") +
        entry("lifetime", "real", "0.5") + entry("lifetimeVariance", "real", "0.15") +
        entry("speed", "real", "25") + entry("speedVariance", "real", "10") +
        entry("angle", "real", "270") + entry("angleVariance", "real", "25") +
        entry("gravity", "string", "{0,-9.5}") + entry("positionVariance", "string", "{2,3}") +
        entry("startSize", "real", "14") + entry("startSizeVariance", "real", "4") +
        entry("endSize", "real", "34") + entry("endSizeVariance", "real", "8") +
        entry("startColour", "string", "{1,0.75,0.35,0.9}") +
        entry("startColourVariance", "string", "{0,0.1,0.1,0.1}") +
        entry("endColour", "string", "{0.45,0.12,0.08,0}") +
        entry("endColourVariance", "string", "{0,0,0,0}") + entry("blend", "string", "additive") +
        entry("positionType", "string", "free"));
    ParticleReader::Result result = parseText(text);
    // Stops the test here if parsing failed, since the next line dereferences the optional config.
    ASSERT_TRUE(result.config) << result.error;
    const ParticleConfig& c = *result.config;
    EXPECT_EQ(c.textureFileName, "fire.png");
    EXPECT_EQ(c.maxParticles, 80);
    EXPECT_EQ(c.duration, -1.0f);
    EXPECT_EQ(c.emissionRate, 60.0f);
    EXPECT_FLOAT_EQ(c.lifetime, 0.5f);
    // EXPECT_FLOAT_EQ allows for the last bits of decimals such as 0.15 that have no exact float
    // form; whole numbers and values like -9.5 can be compared exactly.
    EXPECT_FLOAT_EQ(c.lifetimeVariance, 0.15f);
    EXPECT_EQ(c.speed, 25.0f);
    EXPECT_EQ(c.speedVariance, 10.0f);
    EXPECT_EQ(c.angle, 270.0f);
    EXPECT_EQ(c.angleVariance, 25.0f);
    EXPECT_EQ(c.gravity, Vec2(0, -9.5f));
    EXPECT_EQ(c.positionVariance, Vec2(2, 3));
    EXPECT_EQ(c.startSize, 14.0f);
    EXPECT_EQ(c.startSizeVariance, 4.0f);
    EXPECT_EQ(c.endSize, 34.0f);
    EXPECT_EQ(c.endSizeVariance, 8.0f);
    EXPECT_FLOAT_EQ(c.startColour.g, 0.75f);
    EXPECT_FLOAT_EQ(c.startColour.a, 0.9f);
    EXPECT_FLOAT_EQ(c.startColourVariance.b, 0.1f);
    EXPECT_FLOAT_EQ(c.endColour.r, 0.45f);
    EXPECT_EQ(c.endColour.a, 0.0f);
    EXPECT_TRUE(c.additive);
    EXPECT_TRUE(c.freePosition);
}

TEST(ParticleReaderTest, DamagedValuesFallBackToSafeOnes) {
    struct Case {
        std::string entries;
        // A plain function pointer is enough, because none of the lambdas captures anything.
        bool (*check)(const ParticleConfig&);
    };
    // Numbers out of range are clamped: a rate of -5 becomes 0, and {2,-1,0.5,1} becomes 1, 0,
    // 0.5. What cannot be read as a finite number becomes 0, and one bad or missing component
    // discards the whole value, so {1,inf} gives (0, 0) rather than (1, 0).
    const Case cases[] = {
        {entry("emissionRate", "real", "-5"),
         [](const ParticleConfig& c) { return c.emissionRate == 0.0f; }},
        {entry("maxParticles", "integer", "999999999"),
         [](const ParticleConfig& c) {
             return c.maxParticles == ParticleReader::kMaxParticlesLimit;
         }},
        {entry("maxParticles", "integer", "-3"),
         [](const ParticleConfig& c) { return c.maxParticles == 0; }},
        {entry("lifetime", "real", "nan"),
         [](const ParticleConfig& c) { return c.lifetime == 0.0f; }},
        {entry("speed", "real", "fast"), [](const ParticleConfig& c) { return c.speed == 0.0f; }},
        {entry("startColour", "string", "{1,2}"),
         [](const ParticleConfig& c) {
             return c.startColour.r == 0.0f && c.startColour.a == 0.0f;
         }},
        {entry("startColour", "string", "{2,-1,0.5,1}"),
         [](const ParticleConfig& c) {
             return c.startColour.r == 1.0f && c.startColour.g == 0.0f && c.startColour.b == 0.5f;
         }},
        {entry("gravity", "string", "{1,inf}"),
         [](const ParticleConfig& c) { return c.gravity == Vec2(0, 0); }},
        {entry("blend", "string", "alpha") + entry("positionType", "string", "relative"),
         [](const ParticleConfig& c) { return !c.additive && !c.freePosition; }},
        {"  <key>speed</key>\n", [](const ParticleConfig& c) { return c.speed == 0.0f; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entries);
        ParticleReader::Result result = parseText(emitterText(c.entries));
        // One bad entry must not reject the file: a config still comes back.
        ASSERT_TRUE(result.config) << result.error;
        EXPECT_TRUE(c.check(*result.config));
    }
}

TEST(ParticleReaderTest, RejectsWhatIsNoEmitter) {
    // Nothing at all, a document cut short, a root that is not a dict, and plain text. Each must
    // give no config and an error that says something.
    for (const std::string& text : {std::string{}, std::string{"<plist><dict>"},
                                    std::string{"<plist><array/></plist>"}, std::string{"hello"}}) {
        ParticleReader::Result result = parseText(text);
        EXPECT_FALSE(result.config) << text;
        EXPECT_FALSE(result.error.empty()) << text;
    }
}

TEST(ParticleSystemTest, EmitsAtItsRateUpToItsLimit) {
    struct Case {
        float rate, life;
        int max;
        int alive; // after one second
    };
    // After one second the count is rate times the shorter of life and one second, capped by the
    // maximum: 60 * 0.5 = 30, 60 * 1 = 60, and 1000 capped at 10.
    const Case cases[] = {
        {60, 0.5f, 100, 30}, {60, 2.0f, 100, 60}, {1000, 1.0f, 10, 10}, {0, 1.0f, 100, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rate " << c.rate << " life " << c.life);
        ParticleConfig config = steadyConfig();
        config.emissionRate = c.rate;
        config.lifetime = c.life;
        config.maxParticles = c.max;
        // A null texture is allowed, as updating needs no picture.
        RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config, nullptr);
        for (int i = 0; i < 60; ++i) {
            system->update(kStep);
            // Checked after each step, so going over the limit for a moment would be caught as
            // well.
            ASSERT_LE(system->getParticleCount(), static_cast<std::size_t>(c.max));
        }
        // The margin of one covers a birth or death that rounding shifts to the neighbouring step.
        EXPECT_NEAR(static_cast<int>(system->getParticleCount()), c.alive, 1);
    }
}

TEST(ParticleSystemTest, AnEmitterWithADurationStopsAndItsSmokeClears) {
    ParticleConfig config = steadyConfig();
    config.duration = 0.25f;
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config, nullptr);
    // 15 steps are about 0.25 s, the whole duration. Around 15 particles have been born, and none
    // has reached its life of 0.5 s.
    for (int i = 0; i < 15; ++i) {
        system->update(kStep);
    }
    EXPECT_TRUE(system->isActive());
    EXPECT_GT(system->getParticleCount(), 10u);
    // One more second outlasts both the rest of the emission and the last particle's life, so the
    // list must be empty.
    for (int i = 0; i < 60; ++i) {
        system->update(kStep);
    }
    EXPECT_FALSE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 0u);
    // A finished emitter can start over: the reset makes it active again, and the first step emits
    // one particle.
    system->resetSystem();
    system->update(kStep);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getParticleCount(), 1u);
}

TEST(ParticleSystemTest, ParticlesMoveAgeAndBlendFromStartToEnd) {
    ParticleConfig config = steadyConfig();
    config.emissionRate = 60;
    // A limit of one keeps the first particle alone in the list, so front() is the one being
    // followed.
    config.maxParticles = 1;
    config.lifetime = 1.0f;
    config.speed = 60;
    config.angle = 90; // straight up
    config.gravity = Vec2{0, -120};
    RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config, nullptr);
    system->setPosition(100, 200);
    system->update(kStep); // born
    ASSERT_EQ(system->getParticleCount(), 1u);
    // These steps come after the one that gave birth, so the particle's age is about 0.5 s of its
    // 1 s.
    for (int i = 0; i < 30; ++i) {
        system->update(kStep);
    }
    const ParticleSystem::Particle& p = system->getParticles().front();
    // Half its life: v = 60 - 120 t; y climbs by about 60 t - 60 t^2.
    EXPECT_NEAR(p.position.x, 100, 1e-3f);
    // The exact curve gives 200 + 30 - 15 = 215. Simple Euler steps of 1/60 s would be off by 120
    // * (1/60) * 0.5 / 2 = 0.5, which the margin of 0.6 covers.
    EXPECT_NEAR(p.position.y, 200 + 60 * 0.5f - 60 * 0.25f, 0.6f);
    // Halfway from 10 to 30.
    EXPECT_NEAR(ParticleSystem::sizeOf(p), 20, 0.1f);
    const Color4F c = ParticleSystem::colourOf(p);
    EXPECT_NEAR(c.r, 0.5f, 0.01f);
    EXPECT_NEAR(c.g, 0.5f, 0.01f);
    EXPECT_NEAR(c.b, 0.5f, 0.01f);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
}

TEST(ParticleSystemTest, FreeParticlesStayBehindRelativeOnesFollow) {
    for (bool free : {true, false}) {
        SCOPED_TRACE(free ? "free" : "relative");
        ParticleConfig config = steadyConfig();
        config.maxParticles = 1;
        config.lifetime = 5;
        config.freePosition = free;
        RefPtr<ParticleSystem> system = ParticleSystem::createWithConfig(config, nullptr);
        system->setPosition(50, 60);
        system->update(kStep);
        system->setPosition(300, 400);
        system->update(kStep);
        ASSERT_EQ(system->getParticleCount(), 1u);
        // A free particle stores the place where it was born and ignores the emitter's later move.
        // A relative one stores its offset from the emitter, which is zero here.
        EXPECT_EQ(system->getParticles().front().position, free ? Vec2(50, 60) : Vec2(0, 0));
    }
}

// Sets up what drawing needs: a picture on disk, a renderer that records its calls, and a running
// scene to hang emitters in.
class ParticleDrawTest : public picture_fixture::PictureFixture {
protected:
    void SetUp() override {
        PictureFixture::SetUp();
        writePng("bullet/fire.png", 8, 8);
        renderer.setRecording(true);
        // The Director gets the address of a fixture member, so it must not draw with it once the
        // fixture is gone.
        Director::getInstance().setRenderer(&renderer);
        scene = Scene::create();
        Director::getInstance().runWithScene(scene);
    }

    // Updates and draws in one go, so an emitter in the scene ages by 1/60 s per call without a
    // direct call to update.
    void drawFrame() { Director::getInstance().mainLoop(1.0 / 60.0); }

    NullRenderer renderer;
    RefPtr<Scene> scene;
};

TEST_F(ParticleDrawTest, ReadsItsFileAndPictureAndDrawsWhereParticlesWereBorn) {
    // The picture is named without a folder and is found beside the plist. The text gives no
    // positionType, yet the particles below stay where they were born, so free is the default.
    writeText("bullet/Trail.plist",
              emitterText(entry("textureFileName", "string", "fire.png") +
                          entry("maxParticles", "integer", "4") +
                          entry("emissionRate", "real", "60") + entry("lifetime", "real", "5") +
                          entry("startSize", "real", "10") + entry("endSize", "real", "10") +
                          entry("startColour", "string", "{1,1,1,1}") +
                          entry("endColour", "string", "{1,1,1,1}") +
                          entry("blend", "string", "additive")));
    RefPtr<ParticleSystem> system = ParticleSystem::create("bullet/Trail.plist");
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->getTexture(), nullptr);
    ParticleBatchNode* batch = ParticleBatchNode::create("bullet/fire.png", 500);
    EXPECT_EQ(batch->getCapacity(), 500);
    // The batch and the emitter loaded the same picture separately and must share one texture
    // object.
    EXPECT_EQ(batch->getTexture(), system->getTexture());
    // An offset on the batch shows up in the vertices, which tells its transform apart from the
    // particles' own positions.
    batch->setPosition(10, 0);
    scene->addChild(batch);
    batch->addChild(system.get());
    system->setPosition(100, 100);
    drawFrame();
    // Moved between two frames with one birth each, so the two particles are born far apart.
    system->setPosition(500, 500);
    drawFrame();
    ASSERT_EQ(system->getParticleCount(), 2u);
    const auto& calls = renderer.getLastFrameDrawCalls();
    // Both particles go out in a single call: two quads with 4 vertices and 6 indices each.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].blend, BlendMode::Additive);
    ASSERT_EQ(calls[0].vertices.size(), 8u);
    EXPECT_EQ(calls[0].indices.size(), 12u);
    // The first particle is a 10 px square around its birth place, in the batch's space.
    EXPECT_EQ(calls[0].vertices[0].position, Vec2(105, 95));
    EXPECT_EQ(calls[0].vertices[3].position, Vec2(115, 105));
    EXPECT_EQ(calls[0].vertices[4].position, Vec2(505, 495));
}

TEST_F(ParticleDrawTest, MissingFilesAreLoggedNotFatal) {
    // Created before the loads, so that it catches the messages they log.
    LogCapture log;
    EXPECT_EQ(ParticleSystem::create("bullet/None.plist"), nullptr);
    // The message must name the path, so that a reader of the log can tell which file failed.
    EXPECT_TRUE(log.contains("bullet/None.plist"));
    writeText("bullet/Broken.plist", "<plist><dict>");
    EXPECT_EQ(ParticleSystem::create("bullet/Broken.plist"), nullptr);
    EXPECT_TRUE(log.contains("bullet/Broken.plist"));

    // Without its picture the emitter still runs, drawing nothing.
    writeText("bullet/NoPicture.plist",
              emitterText(entry("textureFileName", "string", "gone.png") +
                          entry("maxParticles", "integer", "4") +
                          entry("emissionRate", "real", "60") + entry("lifetime", "real", "1")));
    RefPtr<ParticleSystem> system = ParticleSystem::create("bullet/NoPicture.plist");
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->getTexture(), nullptr);
    scene->addChild(system.get());
    drawFrame();
    // The particle is counted although nothing was drawn: the simulation does not depend on the
    // texture.
    EXPECT_EQ(system->getParticleCount(), 1u);
    EXPECT_TRUE(renderer.getLastFrameDrawCalls().empty());
}

TEST_F(ParticleDrawTest, TheBatchTakesOnlyEmitters) {
    LogCapture log;
    ParticleBatchNode* batch = ParticleBatchNode::create("bullet/fire.png");
    // The refused child leaves the batch empty and is reported in the log.
    batch->addChild(Sprite::create());
    EXPECT_EQ(batch->getChildrenCount(), 0u);
    EXPECT_TRUE(log.contains("particle"));
    // An emitter without a texture is accepted, so it is the kind of node that decides here.
    batch->addChild(ParticleSystem::createWithConfig(steadyConfig(), nullptr));
    EXPECT_EQ(batch->getChildrenCount(), 1u);
}

} // namespace
