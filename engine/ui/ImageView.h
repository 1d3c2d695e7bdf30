#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine::ui {

// A picture widget. It takes the size of its picture unless it is given a size, which
// stretches the picture. It takes no touch unless told to.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);

    // Shows another picture; a missing one is a log line and leaves the image empty.
    void loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const Picture& getPicture() const { return picture; }

    void setContentSize(const Size& size) override;
    void resetSizeToPicture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    ImageView() = default;

private:
    Picture picture;
    bool customSize = false;
};

} // namespace engine::ui
