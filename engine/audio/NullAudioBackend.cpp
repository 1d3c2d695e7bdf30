/*
 * Stands in for a sound device by appending a line of text per call and tracking just enough state
 * to say whether music would be playing. The playback methods format their arguments with
 * withFlag() and withNumber() and pass the line to record(); hasCall() and countCalls() then
 * search that list. Neither files nor devices are touched, so any path is accepted.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {

std::string withFlag(std::string call, bool flag, const char* word) {
    if (flag) {
        call += ' ';
        call += word;
    }
    return call;
}

std::string withNumber(std::string call, float value) {
    char text[32];
    // %g drops trailing zeros: 0.5 is written as " 0.5" and 1.0 as " 1", which is the text a
    // search has to use.
    std::snprintf(text, sizeof text, " %g", static_cast<double>(value));
    return call + text;
}

} // namespace

void NullAudioBackend::record(std::string call) {
    recorded.push_back(std::move(call));
}

bool NullAudioBackend::hasCall(const std::string& call) const {
    // The whole line must match: a looped play ends in " loop" and is not found by the same text
    // without it.
    return std::find(recorded.begin(), recorded.end(), call) != recorded.end();
}

std::size_t NullAudioBackend::countCalls(const std::string& prefix) const {
    // Being a plain prefix test, this counts looped and single plays together, and also longer
    // paths that begin with the same characters.
    return static_cast<std::size_t>(
        std::count_if(recorded.begin(), recorded.end(),
                      [&](const std::string& call) { return call.starts_with(prefix); }));
}

void NullAudioBackend::preloadBackgroundMusic(const std::string& path) {
    record("preloadBackgroundMusic " + path);
}

void NullAudioBackend::playBackgroundMusic(const std::string& path, bool loop) {
    record(withFlag("playBackgroundMusic " + path, loop, "loop"));
    currentMusic = path;
    musicPlaying = true;
    musicPaused = false;
}

void NullAudioBackend::stopBackgroundMusic(bool releaseData) {
    record(withFlag("stopBackgroundMusic", releaseData, "release"));
    currentMusic.clear();
    musicPlaying = false;
    musicPaused = false;
}

void NullAudioBackend::pauseBackgroundMusic() {
    record("pauseBackgroundMusic");
    // Pausing with no track playing leaves the flag false.
    musicPaused = musicPlaying;
}

void NullAudioBackend::resumeBackgroundMusic() {
    record("resumeBackgroundMusic");
    musicPaused = false;
}

bool NullAudioBackend::isBackgroundMusicPlaying() const {
    return musicPlaying && !musicPaused;
}

void NullAudioBackend::setBackgroundMusicVolume(float volume) {
    record(withNumber("setBackgroundMusicVolume", volume));
}

void NullAudioBackend::preloadEffect(const std::string& path) {
    record("preloadEffect " + path);
}

int NullAudioBackend::playEffect(const std::string& path, bool loop) {
    record(withFlag("playEffect " + path, loop, "loop"));
    // Ids count up from 1, which leaves 0 free to mean that nothing played. Clearing the calls
    // does not restart them.
    return nextEffectId++;
}

void NullAudioBackend::stopEffect(int id) {
    record("stopEffect " + std::to_string(id));
}

void NullAudioBackend::pauseAllEffects() {
    record("pauseAllEffects");
}

void NullAudioBackend::resumeAllEffects() {
    record("resumeAllEffects");
}

void NullAudioBackend::stopAllEffects() {
    record("stopAllEffects");
}

void NullAudioBackend::unloadEffect(const std::string& path) {
    record("unloadEffect " + path);
}

void NullAudioBackend::setEffectsVolume(float volume) {
    record(withNumber("setEffectsVolume", volume));
}

void NullAudioBackend::end() {
    // The list survives the end, so it can still be read afterwards.
    record("end");
    currentMusic.clear();
    musicPlaying = false;
    musicPaused = false;
}

} // namespace engine
