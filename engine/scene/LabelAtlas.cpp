/*
 * Draws a string as a row of textured cells cut from one picture. Setting the text only stores it,
 * marks the geometry stale and updates the content size; the quads and their indices are built
 * when getQuads() is next called, by draw() or by another caller. They stay in node space and
 * without colour, so moving or tinting the label rebuilds nothing: draw() applies the transform
 * and colour to a copy each time.
 */
#include "engine/scene/LabelAtlas.h"

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/TextureCache.h"

namespace engine {

LabelAtlas* LabelAtlas::create() {
    return created(new LabelAtlas(), &LabelAtlas::init);
}

LabelAtlas* LabelAtlas::create(const std::string& text, const std::string& charMapFile,
                               int itemWidth, int itemHeight, int firstChar) {
    return created(new LabelAtlas(), [&](LabelAtlas* label) {
        return label->init() &&
               label->initWithString(text, charMapFile, itemWidth, itemHeight, firstChar);
    });
}

bool LabelAtlas::init() {
    setAnchorPoint({0.5f, 0.5f});
    return true;
}

bool LabelAtlas::initWithString(const std::string& newText, const std::string& charMapFile,
                                int cellWidth, int cellHeight, int first) {
    if (cellWidth <= 0 || cellHeight <= 0) {
        log("LabelAtlas: the cells of '%s' must have a positive size, not %d x %d",
            charMapFile.c_str(), cellWidth, cellHeight);
        return false;
    }
    itemWidth = cellWidth;
    itemHeight = cellHeight;
    firstChar = first;
    texture = charMapFile.empty() ? nullptr : TextureCache::getInstance().addImage(charMapFile);
    // Clearing the text first makes setString() see a change even when the label is initialised
    // again with the same string but other cells.
    text.clear();
    dirty = true;
    setString(newText);
    // Repeated here because setString() returns early for an empty text, which would leave the
    // size init started with instead of zero width and one cell of height.
    setContentSize({static_cast<float>(text.size()) * itemWidth, static_cast<float>(itemHeight)});
    return true;
}

void LabelAtlas::setString(const std::string& newText) {
    if (newText == text) {
        return;
    }
    text = newText;
    dirty = true;
    setContentSize({static_cast<float>(text.size()) * itemWidth, static_cast<float>(itemHeight)});
}

const std::vector<Vertex>& LabelAtlas::getQuads() const {
    // New pixels may change the texture's size, and with it the columns and every texture
    // coordinate, so a changed version also counts as stale.
    if (dirty || (texture && texture->getContentVersion() != builtForVersion)) {
        rebuild();
    }
    return quads;
}

void LabelAtlas::rebuild() const {
    dirty = false;
    quads.clear();
    indices.clear();
    if (!texture || itemWidth <= 0 || itemHeight <= 0) {
        return;
    }
    builtForVersion = texture->getContentVersion();
    const int texW = texture->getPixelsWide();
    const int texH = texture->getPixelsHigh();
    const int columns = texW / itemWidth;
    const int rows = texH / itemHeight;
    if (columns <= 0 || rows <= 0) {
        return;
    }
    const float w = static_cast<float>(itemWidth), h = static_cast<float>(itemHeight);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The cast keeps bytes above 127 positive where char is signed. With firstChar 47, '0'
        // (48) gives cell 1.
        const int cell = static_cast<unsigned char>(text[i]) - firstChar;
        if (cell < 0 || cell >= columns * rows) {
            continue;
        }
        // Cells count along a row, then down: with 10 columns, cell 13 is column 3 of row 1.
        const float u0 = static_cast<float>((cell % columns) * itemWidth) / texW;
        const float u1 = u0 + w / texW;
        const float v0 = static_cast<float>((cell / columns) * itemHeight) / texH;
        const float v1 = v0 + h / texH;
        // Placed by the index in the text, not by the quads so far, so a skipped character leaves
        // a gap.
        const float x = static_cast<float>(i) * w;
        const int base = static_cast<int>(quads.size());
        // The lower corners take v1, the cell's bottom edge in the picture, because v grows
        // downwards while y grows upwards.
        quads.push_back(Vertex{{x, 0}, {u0, v1}, {}});
        quads.push_back(Vertex{{x + w, 0}, {u1, v1}, {}});
        quads.push_back(Vertex{{x, h}, {u0, v0}, {}});
        quads.push_back(Vertex{{x + w, h}, {u1, v0}, {}});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                      const Color4B& displayed) {
    if (!texture || displayed.a == 0) {
        return;
    }
    // Must come before indices is read below, since a rebuild refills both together.
    const std::vector<Vertex>& local = getQuads();
    if (local.empty()) {
        return;
    }
    const TextureId id = texture->getTextureId(renderer);
    if (id == 0) {
        return;
    }
    world.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i) {
        world[i] = Vertex{nodeToWorld.apply(local[i].position), local[i].texCoord, displayed};
    }
    renderer.drawTriangles(id, BlendMode::Alpha, world.data(), world.size(), indices.data(),
                           indices.size());
}

} // namespace engine
