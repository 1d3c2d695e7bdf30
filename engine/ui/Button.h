#pragma once

#include "engine/base/RefPtr.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A push button: normal, pressed and disabled pictures and an optional title over them. It takes
// the size of its normal picture unless it is given a size, which stretches the pictures. While a
// touch holds it down it shows the pressed picture, or, without one, the normal picture darker.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "",
                          const std::string& disabled = "",
                          TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled, TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleColor(const Color3B& color) { titleColor = color; }
    const Color3B& getTitleColor() const { return titleColor; }

    // A given size stretches the pictures; `resetSizeToPicture` goes back to the picture's size.
    void setContentSize(const Size& size) override;
    void resetSizeToPicture();

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    Button() = default;

private:
    void adaptSize();

    Picture normalPicture;
    Picture pressedPicture;
    Picture disabledPicture;
    RefPtr<engine::Label> title;
    Color3B titleColor = Color3B::white();
    bool customSize = false;
};

} // namespace engine::ui
