#pragma once

namespace assetgen {

class AssetWriter;

// The five sound effects (mono) and the three music loops (stereo), all 44.1 kHz Ogg Vorbis.
void writeSoundEffects(AssetWriter& out);
void writeMusic(AssetWriter& out);

} // namespace assetgen
