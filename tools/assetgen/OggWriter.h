#pragma once

#include <string>
#include <vector>

namespace assetgen {

// Encodes sound to Ogg Vorbis in memory. The stream serial number is fixed, so the same samples
// give the same bytes.
class OggWriter {
public:
    // `samples` are interleaved floats in -1..1; `quality` is Vorbis VBR quality (-0.1..1).
    static std::string encode(const std::vector<float>& samples, int channels, int rate,
                              float quality, int serial);
};

} // namespace assetgen
