#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// A picture's rows cut into runs of texels that are wholly transparent, wholly opaque, or
// neither, found once when the picture is first blended. Drawing it "over" then copies the
// opaque runs, passes over the transparent ones and blends only the rest: exactly the pixels
// blendRowOver gives, without reading or testing the texels a run already speaks for. Map
// layers are mostly clear sea or solid ground, so that is most of what the screen blends.
class TexelRuns {
public:
    enum class Kind : std::uint8_t { Clear, Opaque, Mixed };
    struct Run {
        // One past the run's last texel.
        std::uint16_t end = 0;
        Kind kind = Kind::Mixed;
        bool operator==(const Run&) const = default;
    };

    // Texels are judged in groups of eight from the row's start, as the blend takes them: a
    // group is clear or opaque when all its texels are, so a blended run keeps whole groups
    // and leaves no pixels to blend one by one except where a clip cuts it.
    static constexpr int kGroup = 8;
    // Clear and opaque stretches shorter than this are left to the blend: passing between a
    // copy and a blend costs more than a few groups of arithmetic.
    static constexpr int kShortestRun = 2 * kGroup;
    // Rows narrower than this gain less from the runs than finding their place among them
    // costs (a bullet's few groups of texels): the renderer blends those plainly.
    static constexpr int kNarrowestRow = 256;

    TexelRuns() = default;
    // The runs of `width` x `height` ARGB8888 texels whose rows lie `pitch` bytes apart; none
    // (isEmpty) for a picture wider than a run can say.
    TexelRuns(const std::uint32_t* pixels, int width, int height, int pitch);

    bool isEmpty() const { return rowStarts.empty(); }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    std::span<const Run> runsOf(int row) const;

    // "Over" of the texels [from, from + count) of `row`, which `source` points at (texel
    // `from` first), onto `destination`: the same as blendRowOver(destination, source, count).
    void blendRow(int row, int from, int count, const std::uint32_t* source,
                  std::uint32_t* destination) const;

private:
    std::vector<Run> runs;
    // Where each row's runs begin in `runs`, and one more for the end of the last.
    std::vector<std::uint32_t> rowStarts;
    int width = 0;
    int height = 0;
};

} // namespace engine
