#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <array>
#include <vector>

namespace engine {

// Shows a part of a sprite's picture: the battle's gauges (a bar that fills, a round charge
// meter that sweeps).
//
// The sprite lends its picture (frame, trim, flip, blend mode) and is not drawn itself; the
// timer stands on stage in its place. Its content size is the sprite's content size, taken when
// the sprite is set (give the sprite again after changing it to a picture of another size); the
// anchor starts at the centre, as a sprite's does. Colour and opacity
// cascade from the parents as for a sprite; the sprite's own colour and opacity tint the picture
// on top of that, as they would if it stood there itself.
//
// The shown part is measured over the untrimmed content box, so 50 percent of a bar is half of
// the picture as drawn, whatever transparent border the atlas trimmed away; the part is then cut
// to the trimmed picture, with texture coordinates cut to match.
//
//  - Bar: the shown rectangle keeps `midpoint` (in content fractions) where it is and grows
//    along each axis by `barChangeRate` of that axis: a rate of 1 shows percentage / 100 of the
//    axis, a rate of 0 the whole axis. Midpoint (0, 0.5) with rate (1, 0) fills from the left,
//    which is what a new timer does.
//  - Radial: sweeps clockwise from 12 o'clock around the centre of the content box. The sweep
//    runs in the box's own fractions (as if it were square), so each eighth of the percentage
//    passes one corner or one edge middle: 25 percent is exactly the top-right quarter on any
//    picture. Drawn as a fan of triangles from the centre over the swept corners (at most five
//    for an untrimmed picture).
//
// Percentage 0 draws nothing, 100 the whole picture; a new timer starts at 0.
class ProgressTimer : public Node {
public:
    enum class Type { Bar, Radial };

    // A null sprite logs a line and gives a timer that draws nothing.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return sprite.get(); }

    void setType(Type type);
    Type getType() const { return type; }

    // Clamped to 0..100.
    void setPercentage(float percentage);
    float getPercentage() const { return percentage; }

    // Bar only; each part clamped to 0..1.
    void setMidpoint(Vec2 midpoint);
    Vec2 getMidpoint() const { return midpoint; }
    void setBarChangeRate(Vec2 rate);
    Vec2 getBarChangeRate() const { return barChangeRate; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    ProgressTimer();

private:
    // The shown part in node space (colours unset), rebuilt when a setting or the sprite's
    // picture changed since the last build.
    void updateGeometry();
    void rebuildGeometry();
    void appendBar();
    void appendRadial();
    // Cuts a convex polygon in content space to the drawn picture and adds it as a fan.
    void appendClipped(const Vec2* corners, std::size_t count);

    RefPtr<Sprite> sprite;
    Type type = Type::Bar;
    float percentage = 0.0f;
    Vec2 midpoint{0.0f, 0.5f};
    Vec2 barChangeRate{1.0f, 0.0f};

    bool geometryDirty = true;
    // What the geometry was built from, to notice a sprite whose picture changed.
    std::array<Vertex, 4> builtFromQuad{};
    Size builtFromSize;
    std::vector<Vertex> localVertices;
    std::vector<int> indices;
    std::vector<Vertex> worldVertices;
};

} // namespace engine
