#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

enum class LoadingBarDirection { Left, Right };

// A bar picture shown in part: `percent` of its width, growing from the left or from the right.
// A percent outside 0..100 is refused and leaves the bar as it was.
class LoadingBar : public Widget {
public:
    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, int percent = 0,
                              TextureResType type = TextureResType::Local);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void setPercent(int percent);
    int getPercent() const { return percent; }
    void setDirection(LoadingBarDirection direction) { this->direction = direction; }
    LoadingBarDirection getDirection() const { return direction; }

    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    LoadingBar() = default;

private:
    Picture bar;
    int percent = 0;
    LoadingBarDirection direction = LoadingBarDirection::Left;
    bool customSize = false;
};

} // namespace engine::ui
