#include "engine/render/FrameDamage.h"

#include "engine/render/QuadShape.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

PixelBox PixelBox::joined(const PixelBox& other) const {
    if (other.isEmpty()) {
        return *this;
    }
    if (isEmpty()) {
        return other;
    }
    return PixelBox{std::min(left, other.left), std::min(top, other.top),
                    std::max(right, other.right), std::max(bottom, other.bottom)};
}

PixelBox PixelBox::clippedTo(const PixelBox& bounds) const {
    PixelBox box{std::max(left, bounds.left), std::max(top, bounds.top),
                 std::min(right, bounds.right), std::min(bottom, bounds.bottom)};
    return box.isEmpty() ? PixelBox{} : box;
}

namespace {

// The pixels the corners `indices[0..count)` may touch, a pixel wider each way.
PixelBox boxOf(const Vertex* vertices, const int* indices, std::size_t count) {
    float left = vertices[indices[0]].position.x;
    float right = left;
    float top = vertices[indices[0]].position.y;
    float bottom = top;
    for (std::size_t i = 1; i < count; ++i) {
        const Vec2 p = vertices[indices[i]].position;
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    // Far outside the output (or not a number): the caller's clip makes it the whole output.
    static constexpr float kFar = 1.0e6f;
    const auto limit = [](float value) {
        return std::isfinite(value) ? std::clamp(value, -kFar, kFar) : kFar;
    };
    return PixelBox{static_cast<int>(std::floor(limit(left))) - 1,
                    static_cast<int>(std::floor(limit(top))) - 1,
                    static_cast<int>(std::ceil(limit(right))) + 2,
                    static_cast<int>(std::ceil(limit(bottom))) + 2};
}

PixelBox wholeBoxOf(const FrameRecord& frame, const FrameRecord::Command& command) {
    if (command.indexCount == 0) {
        return {};
    }
    return boxOf(frame.verticesOf(command), frame.indicesOf(command), command.indexCount);
}

bool sameTriangle(const FrameRecord& a, const FrameRecord::Command& ca, const FrameRecord& b,
                  const FrameRecord::Command& cb, std::uint32_t at) {
    const int* ia = a.indicesOf(ca) + at;
    const int* ib = b.indicesOf(cb) + at;
    const Vertex* va = a.verticesOf(ca);
    const Vertex* vb = b.verticesOf(cb);
    for (int i = 0; i < 3; ++i) {
        if (ia[i] != ib[i] || std::memcmp(&va[ia[i]], &vb[ib[i]], sizeof(Vertex)) != 0) {
            return false;
        }
    }
    return true;
}

bool shareAnEdge(const int* a, const int* b) {
    int shared = 0;
    for (int i = 0; i < 3; ++i) {
        shared += (b[i] == a[0] || b[i] == a[1] || b[i] == a[2]) ? 1 : 0;
    }
    return shared >= 2;
}

// The box of the run of triangles around the one at `at`: triangles in a row that share an
// edge with the one before. SDL's software renderer pairs such triangles into rectangles as
// it walks a batch, so a changed triangle may change how the rest of its run is drawn;
// triangles of separate runs are never paired.
PixelBox runBoxOf(const FrameRecord& frame, const FrameRecord::Command& command,
                  std::uint32_t at) {
    const int* indices = frame.indicesOf(command);
    std::uint32_t first = at;
    while (first >= 3 && shareAnEdge(indices + first - 3, indices + first)) {
        first -= 3;
    }
    std::uint32_t end = at + 3;
    while (end + 3 <= command.indexCount && shareAnEdge(indices + end - 3, indices + end)) {
        end += 3;
    }
    return boxOf(frame.verticesOf(command), indices + first, end - first);
}

} // namespace

std::optional<PixelBox> changedArea(const FrameRecord& shown, const FrameRecord& now,
                                    const PixelBox& output) {
    const auto& before = shown.getCommands();
    const auto& after = now.getCommands();
    if (before.size() != after.size()) {
        return std::nullopt;
    }
    PixelBox area;
    for (std::size_t c = 0; c < after.size(); ++c) {
        const FrameRecord::Command& was = before[c];
        const FrameRecord::Command& is = after[c];
        if (was.kind != is.kind) {
            return std::nullopt;
        }
        switch (is.kind) {
        case FrameRecord::Kind::Clear:
            if (!(was.colour == is.colour)) {
                return std::nullopt;
            }
            break;
        case FrameRecord::Kind::BeginTarget:
        case FrameRecord::Kind::EndTarget:
            // What goes into a target lands wherever the target is drawn: no box says where.
            return std::nullopt;
        case FrameRecord::Kind::Triangles:
            if (was.texture != is.texture || was.blend != is.blend) {
                return std::nullopt;
            }
            if (was.indexCount != is.indexCount) {
                area = area.joined(wholeBoxOf(shown, was)).joined(wholeBoxOf(now, is));
                break;
            }
            for (std::uint32_t at = 0; at + 3 <= is.indexCount; at += 3) {
                if (!sameTriangle(shown, was, now, is, at)) {
                    area = area.joined(runBoxOf(shown, was, at)).joined(runBoxOf(now, is, at));
                }
            }
            break;
        }
    }
    return area.clippedTo(output);
}

PixelBox growOverClipUnsafeDraws(const FrameRecord& frame, PixelBox area, const PixelBox& output,
                                 const ClipSafeQuad& clipSafe) {
    // Every draw that the clip could cut badly, once.
    std::vector<PixelBox> unsafe;
    for (const FrameRecord::Command& command : frame.getCommands()) {
        if (command.kind != FrameRecord::Kind::Triangles) {
            continue;
        }
        const Vertex* vertices = frame.verticesOf(command);
        const int* indices = frame.indicesOf(command);
        std::uint32_t at = 0;
        for (; at + 6 <= command.indexCount; at += 6) {
            // A quad SDL could pair otherwise (joined edge to edge to a neighbour) is not
            // known to be drawn as one.
            const bool alone =
                (at == 0 || !shareAnEdge(indices + at - 3, indices + at)) &&
                (at + 9 > command.indexCount || !shareAnEdge(indices + at + 3, indices + at + 6));
            if (alone && uprightQuad(vertices, indices + at) && clipSafe(command, indices + at)) {
                continue;
            }
            unsafe.push_back(boxOf(vertices, indices + at, 6).clippedTo(output));
        }
        for (; at + 3 <= command.indexCount; at += 3) {
            unsafe.push_back(boxOf(vertices, indices + at, 3).clippedTo(output));
        }
    }
    // Each pass either grows the area or ends; the area only grows, so this ends.
    for (bool grew = true; grew && !area.isEmpty();) {
        grew = false;
        for (const PixelBox& box : unsafe) {
            if (area.overlaps(box) && !area.contains(box)) {
                area = area.joined(box);
                grew = true;
            }
        }
    }
    return area;
}

} // namespace engine
