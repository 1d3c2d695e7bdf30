#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The sound format a mixer runs at: frames per second, SDL's sample format code
// (AUDIO_S16SYS, AUDIO_F32SYS, ...) and the number of output channels.
struct MixFormat {
    int frequency = 0;
    std::uint16_t sampleFormat = 0;
    int channels = 0;

    bool operator==(const MixFormat&) const = default;
};

// "44100 Hz, 16-bit signed, stereo".
std::string describe(const MixFormat& format);

// When the device opened at another format than the one asked for, one sentence saying what
// SDL now converts on every buffer of music (a resample costs more than the decoding itself);
// nothing when they match.
std::optional<std::string> conversionNote(const MixFormat& wanted, const MixFormat& opened);

} // namespace engine
