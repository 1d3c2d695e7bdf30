#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// Text drawn from a character strip (see LabelAtlas). Its size is one cell per character.
class AtlasLabel : public Widget {
public:
    static AtlasLabel* create();
    bool init() override;

    // The strip picture, its cell size and the character in its first cell (the first byte of
    // `firstChar`). A cell size that is not positive is a log line and changes nothing.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, const std::string& firstChar);
    void setStringValue(const std::string& text);
    const std::string& getStringValue() const { return atlas->getString(); }
    const LabelAtlas& getLabelAtlas() const { return *atlas; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    AtlasLabel() = default;

private:
    RefPtr<LabelAtlas> atlas;
};

} // namespace engine::ui
