#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"

#include <string>

namespace engine {
class Renderer;
class Sprite;
class SpriteFrame;
} // namespace engine

namespace engine::ui {

// Where a widget's picture comes from: a picture file, or a frame of the sprite-frame cache.
enum class TextureResType { Local, Plist };

// One picture of a widget (a button face, a slider track, a panel background). It is drawn
// stretched over a box of the widget, whole or in part, with the widget's colour and opacity.
// A missing picture is a log line and draws nothing.
class Picture {
public:
    Picture();
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    // False (and a log line naming `owner`) when the picture cannot be found; the picture is
    // then empty. An empty name empties it without a log line.
    bool load(const std::string& name, TextureResType type, const std::string& owner);
    void loadFrame(SpriteFrame* frame);
    void clear();

    bool isLoaded() const;
    const std::string& getName() const { return name; }
    TextureResType getType() const { return type; }
    // The untrimmed size of the picture; zero when empty.
    Size getSize() const;

    // Draws the picture stretched over (0, 0, box) of the node space.
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& displayed,
              const Size& box) const;
    // Draws only the part of the stretched picture between x = fromX and x = toX of the box.
    void drawPart(Renderer& renderer, const AffineTransform& nodeToWorld, const Color4B& displayed,
                  const Size& box, float fromX, float toX) const;

private:
    RefPtr<Sprite> sprite;
    std::string name;
    TextureResType type = TextureResType::Local;
};

} // namespace engine::ui
