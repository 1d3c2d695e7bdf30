/*
 * Turns a touch position or an arrow key into a whole percent, from which draw places the ball and
 * cuts the progress picture. Touches go through moveBallTo and keys through changePercentBy; both
 * store the new value before emitPercentChanged, so a listener that calls getPercent reads the new
 * one. The size follows the track picture until a caller sets one.
 */
#include "engine/ui/Slider.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Slider* Slider::create() {
    return created(new Slider(), &Slider::init);
}

bool Slider::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& name, TextureResType type) {
    barPicture.load(name, type, getName());
    if (!customSize) {
        Widget::setContentSize(barPicture.getSize());
    }
}

void Slider::loadProgressBarTexture(const std::string& name, TextureResType type) {
    progressPicture.load(name, type, getName());
}

void Slider::loadSlidBallTexture(const std::string& name, TextureResType type) {
    ballPicture.load(name, type, getName());
}

void Slider::setPercent(int value) {
    percent = std::clamp(value, 0, 100);
}

void Slider::setContentSize(const Size& size) {
    customSize = true;
    Widget::setContentSize(size);
}

bool Slider::hitTest(Vec2 worldPoint) const {
    const Size& size = getContentSize();
    const Size ball = ballPicture.getSize();
    if (size.width <= 0.0f) {
        return false;
    }
    // The taller of track and ball, centred on the track, sets the touchable height. A track 10
    // high with a ball 40 high gives bottom = -15, so y from -15 to 25 counts.
    const float height = std::max(size.height, ball.height);
    if (height <= 0.0f) {
        return false;
    }
    const Vec2 p = convertToNodeSpace(worldPoint);
    const float halfBall = ball.width * 0.5f;
    const float bottom = (size.height - height) * 0.5f;
    return p.x >= -halfBall && p.x <= size.width + halfBall && p.y >= bottom &&
           p.y <= bottom + height;
}

void Slider::onTouchDown(Vec2 worldPoint) {
    moveBallTo(worldPoint);
}

void Slider::onTouchDrag(Vec2 worldPoint) {
    moveBallTo(worldPoint);
}

void Slider::moveBallTo(Vec2 worldPoint) {
    const float width = getContentSize().width;
    if (width <= 0.0f) {
        return;
    }
    const float x = convertToNodeSpace(worldPoint).x;
    // Rounds to the nearest percent: x = 100 on a width of 300 gives 33. A finger beyond either
    // end is held at 0 or 100.
    const int value = std::clamp(static_cast<int>(std::lround(x / width * 100.0f)), 0, 100);
    if (value != percent) {
        percent = value;
        emitPercentChanged();
    }
}

bool Slider::onFocusArrow(FocusDirection direction) {
    if (getRemoteMode() != kRemoteModeAdjust) {
        return false;
    }
    // Left and right count as handled even when the value cannot move: at 100 a right key returns
    // true but sends no event.
    if (direction == FocusDirection::Left) {
        changePercentBy(-kKeyStep);
        return true;
    }
    if (direction == FocusDirection::Right) {
        changePercentBy(kKeyStep);
        return true;
    }
    return false;
}

void Slider::changePercentBy(int delta) {
    // A step that would pass the end stops on it, so 95 plus 10 becomes 100.
    const int value = std::clamp(percent + delta, 0, 100);
    if (value != percent) {
        percent = value;
        emitPercentChanged();
    }
}

void Slider::emitPercentChanged() {
    if (eventListener) {
        // Keeps the slider alive if the listener releases it, and the copy stays valid if the
        // listener sets another one.
        RefPtr<Slider> keep(this);
        EventListener listener = eventListener;
        listener(this, SliderEventType::PercentChanged);
    }
}

void Slider::draw(Renderer& renderer, const AffineTransform& nodeToWorld,
                  const Color4B& displayed) {
    const Size& size = getContentSize();
    const float ballX = size.width * static_cast<float>(percent) / 100.0f;
    barPicture.draw(renderer, nodeToWorld, displayed, size);
    progressPicture.drawPart(renderer, nodeToWorld, displayed, size, 0.0f, ballX);
    if (ballPicture.isLoaded()) {
        const Size ball = ballPicture.getSize();
        AffineTransform at;
        // Centres the ball on ballX, so at 0 percent half of it hangs left of the track; hitTest
        // widens its range by the same half.
        at.tx = ballX - ball.width * 0.5f;
        at.ty = (size.height - ball.height) * 0.5f;
        Color4B look = displayed;
        if (isPressed()) {
            // The held ball dims a little so the player sees it is grabbed.
            look = {static_cast<std::uint8_t>(look.r * 200u / 255),
                    static_cast<std::uint8_t>(look.g * 200u / 255),
                    static_cast<std::uint8_t>(look.b * 200u / 255), look.a};
        }
        ballPicture.draw(renderer, nodeToWorld * at, look, ball);
    }
}

} // namespace engine::ui
