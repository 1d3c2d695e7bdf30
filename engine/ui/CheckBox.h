#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine::ui {

enum class CheckBoxEventType { Selected, Unselected };

// A box that a completed tap (or the remote's enter on the focused box) ticks and unticks; the
// mark is drawn over the box while it is selected. A cancelled touch changes nothing. The
// event reports the player's changes only, not setSelected.
class CheckBox : public Widget {
public:
    using EventListener = std::function<void(Ref* sender, CheckBoxEventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& box, const std::string& check,
                            TextureResType type = TextureResType::Local);
    bool init() override;

    void loadTextures(const std::string& box, const std::string& check,
                      TextureResType type = TextureResType::Local);
    void setSelected(bool selected) { this->selected = selected; }
    bool isSelected() const { return selected; }
    void addEventListener(EventListener listener) { eventListener = std::move(listener); }

    void setContentSize(const Size& size) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    CheckBox() = default;
    void onTapped() override;

private:
    Picture boxPicture;
    Picture checkPicture;
    EventListener eventListener;
    bool selected = false;
    bool customSize = false;
};

} // namespace engine::ui
