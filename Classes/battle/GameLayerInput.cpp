// The battle's controls: a finger or the mouse steers the craft's target point, the remote's
// arrows move the craft step by step, centre and enter fire the bomb or work an open panel.

#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/objects/Player.h"

#include "engine/input/RemoteKeys.h"
#include "engine/ui/WidgetLayer.h"

namespace {

// Touches this high are on the top HUD strip, not on the battlefield.
constexpr float kTouchLimitY = 725.0f;

// Arrow directions, indexing the arrow fields.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kUp = 2;
constexpr int kDown = 3;

// The remote's arrow codes and the direction each moves the craft.
struct ArrowKey {
    int pressed;
    int released;
    int direction;
};
constexpr ArrowKey kArrowKeys[] = {
    {engine::RemoteKey::kLeftPressed, engine::RemoteKey::kLeftReleased, kLeft},
    {engine::RemoteKey::kUpPressed, engine::RemoteKey::kUpReleased, kUp},
    {engine::RemoteKey::kRightPressed, engine::RemoteKey::kRightReleased, kRight},
    {engine::RemoteKey::kDownPressed, engine::RemoteKey::kDownReleased, kDown},
};

// Remote arrow code -> direction; -1 for codes that are not arrows of that event.
int pressedDirection(int code) {
    for (const ArrowKey& key : kArrowKeys) {
        if (key.pressed == code) {
            return key.direction;
        }
    }
    return -1;
}

int releasedDirection(int code) {
    for (const ArrowKey& key : kArrowKeys) {
        if (key.released == code) {
            return key.direction;
        }
    }
    return -1;
}

// The statistics, stop and resurrection panels take the keys while they are open.
bool panelOpen(int battleState) {
    return battleState == 8 || battleState == 9 || battleState == 10;
}

} // namespace

void CGameLayer::onTouchesBegan(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) {
        return;
    }
    const engine::Touch& touch = touches.front();
    touchId = touch.id;
    if (player && touch.location.y < kTouchLimitY) {
        player->setBeginPoint(touch.location);
    }
}

void CGameLayer::onTouchesMoved(const std::vector<engine::Touch>& touches) {
    if (touches.empty() || !player) {
        return;
    }
    const engine::Touch& touch = touches.front();
    if (touch.location.y >= kTouchLimitY || touch.id != touchId) {
        return;
    }
    // The finger's displacement moves the target point; the craft steers toward it.
    const engine::Vec2 delta = touch.location - player->getBeginPoint();
    player->setTargetPoint(player->getTargetPoint() + delta);
    player->setBeginPoint(touch.location);
}

void CGameLayer::onTouchesEnded(const std::vector<engine::Touch>& touches) {
    if (touches.empty()) {
        return;
    }
    const engine::Touch& touch = touches.front();
    if (player) {
        player->setBeginPoint(touch.location);
    }
    touchId = touch.id;
}

void CGameLayer::onArrowPressed(int code) {
    if (panelOpen(battleState)) {
        // An open panel takes the arrows for its focus.
        if (uiLayer) {
            uiLayer->onArrowPressed(code);
        }
        return;
    }
    const int direction = pressedDirection(code);
    if (direction >= 0) {
        arrowHeld[static_cast<std::size_t>(direction)] = true;
        arrowReleased[static_cast<std::size_t>(direction)] = false;
    }
}

void CGameLayer::onArrowReleased(int code) {
    const int direction = releasedDirection(code);
    if (direction >= 0) {
        arrowReleaseTime[static_cast<std::size_t>(direction)] = engine::Clock::now();
        arrowReleased[static_cast<std::size_t>(direction)] = true;
    }
}

void CGameLayer::onCenterPressed() {
    onEnterPressed();
}

void CGameLayer::onEnterPressed() {
    if (panelOpen(battleState)) {
        if (uiLayer) {
            uiLayer->onEnterPressed();
        }
        return;
    }
    fireBombCallback(nullptr);
}

void CGameLayer::checkArrowUp() {
    // With the delay option a released key keeps the craft going for 0.3 s more, so a quick
    // re-press carries on without a stop.
    const std::int64_t delay = CGlobalData::getSingleton().isDelayState ? 300000 : 0;
    const engine::TimeStamp now = engine::Clock::now();
    for (std::size_t i = 0; i < arrowHeld.size(); ++i) {
        const engine::TimeStamp d = timeSub(now, arrowReleaseTime[i]);
        if ((d.seconds > 0 || d.microseconds >= delay) && arrowReleased[i]) {
            arrowHeld[i] = false;
        }
    }
}

void CGameLayer::playerMove() {
    if (!player) {
        return;
    }
    engine::Vec2 p = player->getPosition();
    if (arrowHeld[kLeft]) {
        p.x -= keyStepX;
    }
    if (arrowHeld[kRight]) {
        p.x += keyStepX;
    }
    if (arrowHeld[kUp]) {
        p.y += keyStepY;
    }
    if (arrowHeld[kDown]) {
        p.y -= keyStepY;
    }
    player->setPosition(p);
}

void CGameLayer::moveInfClean() {
    arrowHeld.fill(false);
}

engine::TimeStamp CGameLayer::timeSub(engine::TimeStamp a, engine::TimeStamp b) {
    return CGlobalData::timeSUB(a, b);
}
