/*
 * Draws one picture stretched to the widget's content size. Loading a picture sets that size only
 * while `customSize` is false; `setContentSize` turns the flag on and `resetSizeToPicture` turns
 * it off again.
 */
#include "engine/ui/ImageView.h"

#include "engine/base/Create.h"

namespace engine::ui {

ImageView* ImageView::create() {
    return created(new ImageView(), &ImageView::init);
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* image = create();
    if (image) {
        image->loadTexture(name, type);
    }
    return image;
}

void ImageView::loadTexture(const std::string& name, TextureResType type) {
    picture.load(name, type, getName());
    if (!customSize) {
        // Calling the base directly keeps `customSize` false, so the next picture can set the size
        // too.
        Widget::setContentSize(picture.getSize());
    }
}

void ImageView::setContentSize(const Size& size) {
    customSize = true;
    Widget::setContentSize(size);
}

void ImageView::resetSizeToPicture() {
    customSize = false;
    Widget::setContentSize(picture.getSize());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                     const Color4B& displayed) {
    picture.draw(renderer, nodeToWorld, displayed, getContentSize());
}

} // namespace engine::ui
