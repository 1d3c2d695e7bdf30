#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Texture.h"

#include <string>
#include <vector>

namespace engine {

// Text drawn from a character strip: a picture of equal cells, `itemWidth` x `itemHeight`
// pixels, read left to right and then row by row, holding consecutive characters from
// `firstChar` on (the score digits start at '/', so '0' is the second cell). A character outside
// the strip leaves its cell empty. The content size is one cell per character; the anchor
// starts at the centre.
class LabelAtlas : public Node {
public:
    static LabelAtlas* create();
    // Null (and a log line) when a cell size is not positive; a missing picture is a log line
    // and a label that draws nothing but keeps its size.
    static LabelAtlas* create(const std::string& text, const std::string& charMapFile,
                              int itemWidth, int itemHeight, int firstChar);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int firstChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text; }

    Texture* getTexture() const { return texture.get(); }
    int getItemWidth() const { return itemWidth; }
    int getItemHeight() const { return itemHeight; }
    int getFirstChar() const { return firstChar; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

    // The cells drawn, in node space, four corners each (lower-left, lower-right, upper-left,
    // upper-right); empty cells are left out.
    const std::vector<Vertex>& getQuads() const;

protected:
    LabelAtlas() = default;

private:
    void rebuild() const;

    std::string text;
    RefPtr<Texture> texture;
    int itemWidth = 0;
    int itemHeight = 0;
    int firstChar = 0;

    mutable std::vector<Vertex> quads;
    mutable std::vector<int> indices;
    mutable std::vector<Vertex> world;
    mutable bool dirty = true;
    mutable std::uint32_t builtForVersion = 0;
};

} // namespace engine
