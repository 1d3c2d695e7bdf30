#pragma once

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine::ui {

enum class SliderEventType { PercentChanged };

// A track with a ball on it, 0 to 100 percent from left to right; the track left of the ball is
// drawn with the progress picture. Touching or dragging moves the ball to the finger. With the
// remote mode kRemoteModeAdjust, the focused slider moves by 10 per left or right key.
// The percent-changed event reports the player's changes only, not setPercent.
class Slider : public Widget {
public:
    using EventListener = std::function<void(Ref* sender, SliderEventType type)>;
    static constexpr int kKeyStep = 10;

    static Slider* create();
    bool init() override;

    void loadBarTexture(const std::string& name, TextureResType type = TextureResType::Local);
    void loadProgressBarTexture(const std::string& name,
                                TextureResType type = TextureResType::Local);
    void loadSlidBallTexture(const std::string& name, TextureResType type = TextureResType::Local);

    // Clamped to 0..100.
    void setPercent(int percent);
    int getPercent() const { return percent; }
    void addEventListener(EventListener listener) { eventListener = std::move(listener); }

    void setContentSize(const Size& size) override;
    // The track, widened by the ball so the ball can be grabbed at either end.
    bool hitTest(Vec2 worldPoint) const override;
    bool onFocusArrow(FocusDirection direction) override;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld,
              const Color4B& displayed) override;

protected:
    Slider() = default;
    void onTouchDown(Vec2 worldPoint) override;
    void onTouchDrag(Vec2 worldPoint) override;

private:
    void moveBallTo(Vec2 worldPoint);
    void changePercentBy(int delta);
    void emitPercentChanged();

    Picture barPicture;
    Picture progressPicture;
    Picture ballPicture;
    EventListener eventListener;
    int percent = 0;
    bool customSize = false;
};

} // namespace engine::ui
