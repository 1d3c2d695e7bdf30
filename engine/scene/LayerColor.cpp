/*
 * Fills a rectangle with a single colour by drawing two untextured triangles. The create()
 * overloads and init() all end in initWithColor(), which stores the colour, opacity and size in
 * the node itself, and draw() reads the size back each time, so a resize needs no other update.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/scene/NodeRuntime.h"

namespace engine {

LayerColor* LayerColor::create() {
    const Size win = NodeRuntime::currentDesignSize("LayerColor::create");
    return create(Color4B{0, 0, 0, 0}, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size win = NodeRuntime::currentDesignSize("LayerColor::create");
    return create(color, win.width, win.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return created(new LayerColor(),
                   [&](LayerColor* layer) { return layer->initWithColor(color, width, height); });
}

bool LayerColor::init() {
    const Size win = NodeRuntime::currentDesignSize("LayerColor::init");
    return initWithColor(Color4B{0, 0, 0, 0}, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // The qualified call matters: a plain init() would dispatch to LayerColor::init(), which calls
    // this method again without end. It also has to run first, as it sets the content size to the
    // design size, which the given size then replaces.
    if (!Layer::init()) {
        return false;
    }
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size{width, height});
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize(Size{width, getContentSize().height});
}

void LayerColor::changeHeight(float height) {
    setContentSize(Size{getContentSize().width, height});
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize(Size{width, height});
}

void LayerColor::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      const Color4B& displayed) {
    if (displayed.a == 0) {
        return;
    }
    // Two triangles sharing the diagonal between corners 1 (lower right) and 2 (upper left).
    static constexpr int kIndices[6] = {0, 1, 2, 2, 1, 3};
    const Size& s = getContentSize();
    const Vertex quad[4] = {
        {nodeToWorld.apply(Vec2{0.0f, 0.0f}), {}, displayed},
        {nodeToWorld.apply(Vec2{s.width, 0.0f}), {}, displayed},
        {nodeToWorld.apply(Vec2{0.0f, s.height}), {}, displayed},
        {nodeToWorld.apply(Vec2{s.width, s.height}), {}, displayed},
    };
    renderer.drawTriangles(0, blend, quad, 4, kIndices, 6);
}

} // namespace engine
