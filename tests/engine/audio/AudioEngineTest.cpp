/*
 * Checks AudioEngine through a NullAudioBackend that plays no sound but records each call as a
 * line of text. The tests call the engine and then compare either the recorded lines or the state
 * it reports, such as volumes, effect ids and whether music is playing. The engine is a single
 * shared instance, so the fixture installs a new backend before and after every test to keep calls
 * and volumes from leaking between them.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace engine;

namespace {

using Calls = std::vector<std::string>;

class AudioEngineTest : public ::testing::Test {
protected:
    // The engine keeps the backend and returns a reference to it; recorder points at that one and
    // does not follow if a test installs another.
    void SetUp() override { recorder = &audio().useNullBackend(); }
    void TearDown() override { audio().useNullBackend(); }

    static AudioEngine& audio() { return AudioEngine::getInstance(); }

    NullAudioBackend* recorder = nullptr;
};

TEST_F(AudioEngineTest, PassesEveryCallToTheBackendInOrder) {
    audio().preloadBackgroundMusic("sounds/Level01.ogg");
    audio().preloadEffect("sounds/GetItem.ogg");
    audio().playBackgroundMusic("sounds/Level01.ogg", true);
    audio().playBackgroundMusic("sounds/BossMusic.ogg");
    // The id is not known beforehand, so it is kept to build the expected stopEffect line.
    const int id = audio().playEffect("sounds/GetItem.ogg");
    audio().playEffect("sounds/Alert.ogg", true);
    audio().stopEffect(id);
    audio().pauseAllEffects();
    audio().resumeAllEffects();
    audio().stopAllEffects();
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    audio().stopBackgroundMusic(true);
    audio().stopBackgroundMusic();
    audio().unloadEffect("sounds/GetItem.ogg");
    audio().setBackgroundMusicVolume(0.25f);
    audio().setEffectsVolume(0.5f);
    audio().end();

    // The whole list is compared, so an extra, missing or reordered call fails too. Optional flags
    // show up as a trailing word, loop or release, only when they are true.
    EXPECT_EQ(recorder->calls(), (Calls{
                                     "preloadBackgroundMusic sounds/Level01.ogg",
                                     "preloadEffect sounds/GetItem.ogg",
                                     "playBackgroundMusic sounds/Level01.ogg loop",
                                     "playBackgroundMusic sounds/BossMusic.ogg",
                                     "playEffect sounds/GetItem.ogg",
                                     "playEffect sounds/Alert.ogg loop",
                                     "stopEffect " + std::to_string(id),
                                     "pauseAllEffects",
                                     "resumeAllEffects",
                                     "stopAllEffects",
                                     "pauseBackgroundMusic",
                                     "resumeBackgroundMusic",
                                     "stopBackgroundMusic release",
                                     "stopBackgroundMusic",
                                     "unloadEffect sounds/GetItem.ogg",
                                     "setBackgroundMusicVolume 0.25",
                                     "setEffectsVolume 0.5",
                                     "end",
                                 }));
    EXPECT_EQ(recorder->countCalls("playEffect"), 2u);
    EXPECT_TRUE(recorder->hasCall("stopAllEffects"));
    // Ids are positive, so no line for id 0 may appear.
    EXPECT_FALSE(recorder->hasCall("stopEffect 0"));
}

TEST_F(AudioEngineTest, EffectIdsArePositiveAndNeverRepeat) {
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        const int id = audio().playEffect(i % 2 ? "sounds/GetItem.ogg" : "sounds/Button.ogg");
        EXPECT_GT(id, 0);
        EXPECT_TRUE(seen.insert(id).second) << "id " << id << " handed out twice";
        // Stopping every third effect shows that an id freed by a stop is not handed out again.
        if (i % 3 == 0) {
            audio().stopEffect(id);
        }
    }
}

TEST_F(AudioEngineTest, StoppingAStaleOrUnknownIdIsHarmless) {
    const int id = audio().playEffect("sounds/GetItem.ogg");
    audio().stopEffect(id);
    // The second stop uses an id that is no longer playing; 0 and -4 below can never have been
    // handed out.
    audio().stopEffect(id);
    audio().stopEffect(0);
    audio().stopEffect(-4);
    const int next = audio().playEffect("sounds/GetItem.ogg");
    EXPECT_NE(next, id);
    // Stale and unknown ids are still forwarded, so all four stops are recorded.
    EXPECT_EQ(recorder->countCalls("stopEffect"), 4u);
}

TEST_F(AudioEngineTest, VolumesAreClampedToTheUnitRange) {
    struct VolumeCase {
        float given;
        float kept;
        const char* recorded;
    };
    // Besides plain values on both sides of the range, infinity must become 1 and NaN must become
    // 0. NaN compares false with everything, so an ordinary clamp would not be certain to catch
    // it.
    const VolumeCase cases[] = {
        {-0.5f, 0.0f, "0"},         {0.0f, 0.0f, "0"},
        {0.3f, 0.3f, "0.3"},        {1.0f, 1.0f, "1"},
        {1.7f, 1.0f, "1"},          {std::numeric_limits<float>::infinity(), 1.0f, "1"},
        {std::nanf(""), 0.0f, "0"},
    };
    for (const VolumeCase& c : cases) {
        SCOPED_TRACE(c.given);
        // The list is compared as a whole below, so lines from the previous case have to go first.
        recorder->clearCalls();
        audio().setBackgroundMusicVolume(c.given);
        audio().setEffectsVolume(c.given);
        EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), c.kept);
        EXPECT_FLOAT_EQ(audio().getEffectsVolume(), c.kept);
        // The backend must receive the clamped value, not the given one: 1.7 is recorded as 1.
        EXPECT_EQ(recorder->calls(), (Calls{std::string("setBackgroundMusicVolume ") + c.recorded,
                                            std::string("setEffectsVolume ") + c.recorded}));
    }
}

TEST_F(AudioEngineTest, MusicIsPlayingOnlyBetweenPlayAndStopAndNotWhilePaused) {
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Pausing and resuming with no track loaded must not leave the engine believing that music
    // plays.
    audio().pauseBackgroundMusic();
    audio().resumeBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying()) << "resume without a track plays nothing";

    audio().playBackgroundMusic("sounds/UIMusic.ogg", true);
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    EXPECT_EQ(recorder->getCurrentMusic(), "sounds/UIMusic.ogg");
    audio().pauseBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    audio().resumeBackgroundMusic();
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
    audio().stopBackgroundMusic();
    EXPECT_FALSE(audio().isBackgroundMusicPlaying());
    // Stopping also forgets the track, whereas a pause keeps it so that resume can go on.
    EXPECT_EQ(recorder->getCurrentMusic(), "");
}

TEST_F(AudioEngineTest, ANewBackendStartsAtFullVolume) {
    // Volumes other than 1 are set first, so that the check below shows they do not carry over to
    // the new backend.
    audio().setBackgroundMusicVolume(0.2f);
    audio().setEffectsVolume(0.4f);
    NullAudioBackend& fresh = audio().useNullBackend();
    EXPECT_EQ(audio().getNullBackend(), &fresh);
    EXPECT_FLOAT_EQ(audio().getBackgroundMusicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio().getEffectsVolume(), 1.0f);
    EXPECT_TRUE(fresh.calls().empty());

    // Passing null does not leave the engine without a backend; it falls back to a null backend,
    // so later calls still have a receiver.
    audio().setBackend(nullptr);
    EXPECT_NE(audio().getNullBackend(), nullptr) << "no backend means the silent one";
}

} // namespace
