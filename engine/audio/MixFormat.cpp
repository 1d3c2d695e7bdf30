/*
 * Puts a mixer format into words for the log, and explains in a sentence what differs when the
 * device opened with another format than requested.
 */
#include "engine/audio/MixFormat.h"

#include <SDL_audio.h>

namespace engine {

namespace {

std::string sampleFormatName(std::uint16_t format) {
    const int bits = SDL_AUDIO_BITSIZE(format);
    std::string name = std::to_string(bits) + "-bit ";
    // SDL's float formats carry the signed bit as well, so float has to be tested first.
    if (SDL_AUDIO_ISFLOAT(format)) {
        name += "float";
    } else {
        name += SDL_AUDIO_ISSIGNED(format) ? "signed" : "unsigned";
    }
    // A sample of 8 bits is a single byte and has no byte order to name.
    if (bits > 8 && SDL_AUDIO_ISBIGENDIAN(format) != (SDL_BYTEORDER == SDL_BIG_ENDIAN)) {
        name += SDL_AUDIO_ISBIGENDIAN(format) ? " big-endian" : " little-endian";
    }
    return name;
}

std::string channelsName(int channels) {
    switch (channels) {
    case 1:
        return "mono";
    case 2:
        return "stereo";
    default:
        return std::to_string(channels) + " channels";
    }
}

} // namespace

std::string describe(const MixFormat& format) {
    return std::to_string(format.frequency) + " Hz, " + sampleFormatName(format.sampleFormat) +
           ", " + channelsName(format.channels);
}

std::optional<std::string> conversionNote(const MixFormat& wanted, const MixFormat& opened) {
    if (wanted == opened) {
        return std::nullopt;
    }
    std::string note = "the device opened at " + describe(opened) + ", not " + describe(wanted) +
                       ": SDL converts the music on every buffer";
    // Opening at 48000 Hz instead of 44100 adds this ending; a difference in channels or sample
    // format alone does not.
    if (wanted.frequency != opened.frequency) {
        note += ", resampling it";
    }
    return note;
}

} // namespace engine
