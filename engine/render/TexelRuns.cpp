/*
 * Splits each row of a picture into stretches that are wholly clear, wholly opaque or neither,
 * then uses them to draw part of a row with as little blending as possible. The constructor scans
 * the pixels once and stores the runs of all rows end to end, with an index of where each row
 * begins. Blending looks up the row's runs, finds the one holding the first wanted texel and walks
 * on from there, falling back to a plain blend when it has no runs to go by.
 */
#include "engine/render/TexelRuns.h"

#include "engine/render/PixelBlend.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace engine {

namespace {

// What a group of texels is: clear or opaque only when every one of them is.
TexelRuns::Kind kindOf(const std::uint32_t* texels, int count) {
    bool clear = true;
    bool opaque = true;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t alpha = texels[i] >> 24;
        clear = clear && alpha == 0;
        opaque = opaque && alpha == 255;
    }
    if (clear) {
        return TexelRuns::Kind::Clear;
    }
    return opaque ? TexelRuns::Kind::Opaque : TexelRuns::Kind::Mixed;
}

// Adds a stretch of texels to a row's runs, joining it to the last run when they are alike.
void append(std::vector<TexelRuns::Run>& runs, std::size_t rowStart, int end,
            TexelRuns::Kind kind) {
    // The rowStart test keeps a row's first run from being joined to the last run of the row
    // above.
    if (runs.size() > rowStart && runs.back().kind == kind) {
        runs.back().end = static_cast<std::uint16_t>(end);
    } else {
        runs.push_back(TexelRuns::Run{static_cast<std::uint16_t>(end), kind});
    }
}

} // namespace

TexelRuns::TexelRuns(const std::uint32_t* pixels, int wide, int high, int pitch) {
    // Run ends are 16-bit, so a wider picture gets no runs; height then stays 0 and blendRow
    // blends every row plainly.
    if (!pixels || wide <= 0 || high <= 0 || wide > std::numeric_limits<std::uint16_t>::max()) {
        return;
    }
    width = wide;
    height = high;
    rowStarts.reserve(static_cast<std::size_t>(high) + 1);
    for (int y = 0; y < high; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            reinterpret_cast<const std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(y) * pitch);
        const std::size_t rowStart = runs.size();
        rowStarts.push_back(static_cast<std::uint32_t>(rowStart));
        const auto groupAt = [&](int x) { return kindOf(row + x, std::min(kGroup, wide - x)); };
        int x = 0;
        while (x < wide) {
            const Kind kind = groupAt(x);
            int end = std::min(wide, x + kGroup);
            while (end < wide && groupAt(end) == kind) {
                end = std::min(wide, end + kGroup);
            }
            // Mixed is right for any texels, so a short stretch can take that kind and join its
            // neighbours. In a row 40 wide, 8 opaque texels then 32 clear ones give {8, Mixed},
            // {40, Clear}.
            const bool worthItsOwnRun = kind == Kind::Mixed || end - x >= kShortestRun;
            append(runs, rowStart, end, worthItsOwnRun ? kind : Kind::Mixed);
            x = end;
        }
    }
    // This closing entry lets runsOf take the last row's length by the same subtraction as the
    // others.
    rowStarts.push_back(static_cast<std::uint32_t>(runs.size()));
    runs.shrink_to_fit();
}

std::span<const TexelRuns::Run> TexelRuns::runsOf(int row) const {
    if (row < 0 || row >= height) {
        return {};
    }
    const auto at = static_cast<std::size_t>(row);
    return std::span<const Run>(runs).subspan(rowStarts[at], rowStarts[at + 1] - rowStarts[at]);
}

void TexelRuns::blendRow(int row, int from, int count, const std::uint32_t* source,
                         std::uint32_t* destination) const {
    const std::span<const Run> rowRuns = runsOf(row);
    const int stop = from + count;
    if (rowRuns.empty() || from < 0 || count <= 0 || stop > width) {
        blendRowOver(destination, source, count);
        return;
    }
    // The first run that reaches past `from`.
    auto run = std::upper_bound(rowRuns.begin(), rowRuns.end(), from,
                                [](int x, const Run& r) { return x < static_cast<int>(r.end); });
    // Ends are exclusive: with from = 8, a run ending at 8 is already skipped. Only the first and
    // last runs visited can be cut by the requested range.
    int x = from;
    for (; x < stop && run != rowRuns.end(); ++run) {
        const int end = std::min(static_cast<int>(run->end), stop);
        const int offset = x - from;
        const int length = end - x;
        switch (run->kind) {
        case Kind::Clear:
            break;
        case Kind::Opaque:
            std::memcpy(destination + offset, source + offset,
                        static_cast<std::size_t>(length) * sizeof(std::uint32_t));
            break;
        case Kind::Mixed:
            blendRowOver(destination + offset, source + offset, length);
            break;
        }
        x = end;
    }
}

} // namespace engine
