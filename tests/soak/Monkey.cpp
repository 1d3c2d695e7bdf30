#include "tests/soak/Monkey.h"

#include "tests/soak/Screens.h"

#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Player.h"

#include "tests/support/TestEnvironment.h"

#include "engine/input/RemoteKeys.h"
#include "engine/input/TouchDispatcher.h"

#include <array>
#include <iterator>
#include <sstream>
#include <vector>

namespace soak {

namespace {

// Codes the remote never sends with an arrow event, next to the ones it does.
constexpr std::array kOddArrowCodes{-1, 0, 4, 13, 255};

// Text from pieces, streamed one after the other.
template <typename... Pieces> std::string said(const Pieces&... pieces) {
    std::ostringstream text;
    (text << ... << pieces);
    return text.str();
}

std::string describePoint(engine::Vec2 p) {
    return said("(", static_cast<int>(p.x), ", ", static_cast<int>(p.y), ")");
}

} // namespace

Monkey::Monkey(std::uint64_t seed, test_support::TestEnvironment& game)
    : random(seed), game(game) {}

engine::Vec2 Monkey::anywhere() {
    // A little beyond every edge too: a finger slides off the screen.
    return {std::uniform_real_distribution<float>(-40.0f, 1320.0f)(random),
            std::uniform_real_distribution<float>(-40.0f, 760.0f)(random)};
}

int Monkey::stepsUntilNextInput() {
    const int roll = below(100);
    // Several inputs within one frame: a double tap, a key and a touch together.
    if (roll < 15) {
        return 0;
    }
    if (roll < 55) {
        return 1;
    }
    if (roll < 85) {
        return 2 + below(7);
    }
    if (roll < 98) {
        return 9 + below(52);
    }
    return 61 + below(540);
}

int Monkey::oddArrowCode() {
    return kOddArrowCodes[static_cast<std::size_t>(below(static_cast<int>(kOddArrowCodes.size())))];
}

int Monkey::freeFinger() const {
    // The mouse is finger 0, so mostly that one.
    int id = 0;
    while (fingersDown.count(id)) {
        ++id;
    }
    return id;
}

std::string Monkey::act() {
    if (background) {
        // The app may hear a stray input while it is away; mostly it just comes back.
        return chance(0.4) ? toggleBackground() : pressArrow();
    }
    struct Choice {
        double weight;
        std::string (Monkey::*make)();
    };
    const bool battle = battleRuns();
    const std::vector<Choice> choices{
        {12.0, &Monkey::pressArrow},
        {10.0, &Monkey::releaseArrow},
        {14.0, &Monkey::touch},
        {battle ? 9.0 : 14.0, &Monkey::tapTarget},
        {4.0, &Monkey::tapAnywhere},
        {3.0, &Monkey::pressCentre},
        {3.0, &Monkey::pressEnter},
        {battle ? (patient ? 0.0 : 1.5) : 3.0, &Monkey::pressBack},
        {0.6, &Monkey::toggleBackground},
        {0.15, &Monkey::loseSurface},
        {battle ? 4.0 : 0.0, &Monkey::battleShortCut},
        {selectScreenRuns() ? 2.0 : 0.0, &Monkey::tapPlay},
        {selectScreenRuns() ? 1.5 : 0.0, &Monkey::playAnotherLevel},
        {selectScreenRuns() ? 0.2 : 0.0, &Monkey::unlockLevels},
    };
    std::vector<double> weights;
    for (const Choice& choice : choices) {
        weights.push_back(choice.weight);
    }
    const std::size_t picked =
        std::discrete_distribution<std::size_t>(weights.begin(), weights.end())(random);
    return (this->*choices[picked].make)();
}

std::string Monkey::pressArrow() {
    if (chance(0.03)) {
        const int code = oddArrowCode();
        game.arrowPressed(code);
        return said("arrow pressed with odd code ", code);
    }
    const int code = engine::RemoteKey::kLeftPressed + below(4);
    game.arrowPressed(code);
    heldArrows.insert(code);
    return said("arrow pressed ", code);
}

std::string Monkey::releaseArrow() {
    // Mostly a held key, now and then one that was not held (or an odd code).
    int pressed = engine::RemoteKey::kLeftPressed + below(4);
    if (!heldArrows.empty() && chance(0.85)) {
        auto it = heldArrows.begin();
        std::advance(it, below(static_cast<int>(heldArrows.size())));
        pressed = *it;
        heldArrows.erase(it);
    } else if (chance(0.1)) {
        const int code = oddArrowCode();
        game.arrowReleased(code);
        return said("arrow released with odd code ", code);
    }
    const int code = pressed + (engine::RemoteKey::kLeftReleased - engine::RemoteKey::kLeftPressed);
    game.arrowReleased(code);
    return said("arrow released ", code);
}

std::string Monkey::touch() {
    // Up to three fingers; each goes down, drags over frames (often across a screen switch)
    // and comes up. Now and then a move or an end arrives for a finger that is not down.
    if (chance(0.02)) {
        const int id = 3 + below(3);
        const engine::Vec2 at = anywhere();
        if (chance(0.5)) {
            game.touchMoved(id, at);
            return said("stray move of finger ", id, " at ", describePoint(at));
        }
        game.touchEnded(id, at);
        return said("stray end of finger ", id, " at ", describePoint(at));
    }
    if (chance(0.03)) {
        return touchesTogether();
    }
    if (fingersDown.empty() || (fingersDown.size() < 3 && chance(0.2))) {
        const int id = freeFinger();
        // Half the fingers go down on something that takes touches: a drag from a button
        // (which lets go of it), a slider's knob, a page view swiped.
        const std::vector<TouchTarget> targets = touchTargets();
        const engine::Vec2 at =
            !targets.empty() && chance(0.5)
                ? targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))].centre
                : anywhere();
        game.touchBegan(id, at);
        fingersDown[id] = at;
        return said("finger ", id, " down at ", describePoint(at));
    }
    auto finger = fingersDown.begin();
    std::advance(finger, below(static_cast<int>(fingersDown.size())));
    const int id = finger->first;
    if (chance(0.2)) {
        const engine::Vec2 at = finger->second;
        game.touchEnded(id, at);
        fingersDown.erase(finger);
        return said("finger ", id, " up at ", describePoint(at));
    }
    engine::Vec2& at = finger->second;
    at.x += std::uniform_real_distribution<float>(-60.0f, 60.0f)(random);
    at.y += std::uniform_real_distribution<float>(-60.0f, 60.0f)(random);
    game.touchMoved(id, at);
    return said("finger ", id, " moved to ", describePoint(at));
}

void Monkey::screenChanged() {
    patient = battleRuns() && chance(0.5);
}

std::string Monkey::touchesTogether() {
    // One event for several fingers: two go down at once, or the system takes every finger
    // that is down (a gesture of its own) and cancels them.
    engine::TouchDispatcher& touches = engine::TouchDispatcher::getInstance();
    if (fingersDown.empty() || chance(0.5)) {
        std::vector<engine::TouchDispatcher::TouchPoint> points;
        for (int finger = 0; finger < 2; ++finger) {
            const int id = freeFinger();
            const engine::Vec2 at = anywhere();
            fingersDown[id] = at;
            points.push_back({id, at});
        }
        touches.touchesBegan(points);
        return "two fingers down in one event";
    }
    std::vector<engine::TouchDispatcher::TouchPoint> points;
    for (const auto& [id, at] : fingersDown) {
        points.push_back({id, at});
    }
    fingersDown.clear();
    touches.touchesCancelled(points);
    return "every finger cancelled";
}

std::string Monkey::tapTarget() {
    std::vector<TouchTarget> targets = touchTargets();
    if (patient) {
        std::erase_if(targets, [](const TouchTarget& target) {
            return target.name == "Button_BaseStop" || target.name == "Button_StopMainMenu" ||
                   target.name == "Button_ResurgenceMain" ||
                   target.name == "Button_StatisticsMainMenu";
        });
    }
    if (targets.empty()) {
        return tapAnywhere();
    }
    const TouchTarget& target =
        targets[static_cast<std::size_t>(below(static_cast<int>(targets.size())))];
    game.tap(target.centre, freeFinger());
    return said("tap on ", target.name, " at ", describePoint(target.centre));
}

std::string Monkey::tapPlay() {
    const std::optional<engine::Vec2> play = touchTarget("Button_BasePlay");
    if (!play) {
        return tapAnywhere();
    }
    game.tap(*play, freeFinger());
    return "tap on the play button";
}

std::string Monkey::playAnotherLevel() {
    // The level tab, the level panel's right arrow a few times, play: real taps, each on a
    // button that takes touches then.
    std::string taps;
    const int pages = below(5);
    for (int tap = -1; tap <= pages; ++tap) {
        const char* name = tap < 0       ? "Button_BaseLevelSelect"
                           : tap < pages ? "Button_LevelRight"
                                         : "Button_BasePlay";
        if (const std::optional<engine::Vec2> at = touchTarget(name)) {
            game.tap(*at, freeFinger());
            taps += std::string(" ") + name;
        }
    }
    return taps.empty() ? std::string("taps on nothing") : said("taps on", taps);
}

std::string Monkey::unlockLevels() {
    // As if the player had won the levels before: the select screen built next offers them.
    const int level = below(5);
    CGlobalData::getSingleton().setLevelID(static_cast<unsigned>(level));
    return said("short cut: levels up to ", level + 1, " unlocked");
}

std::string Monkey::tapAnywhere() {
    const engine::Vec2 at = anywhere();
    game.tap(at, freeFinger());
    return said("tap at ", describePoint(at));
}

std::string Monkey::pressCentre() {
    game.centerPressed();
    return "centre";
}

std::string Monkey::pressEnter() {
    game.enterPressed();
    return "enter";
}

std::string Monkey::pressBack() {
    game.backPressed();
    return "back";
}

std::string Monkey::loseSurface() {
    game.host().recreateSurface();
    return "drawing surface lost and made anew";
}

std::string Monkey::toggleBackground() {
    background = !background;
    if (background) {
        game.host().enterBackground();
        return "to the background";
    }
    game.host().enterForeground();
    return "back to the foreground";
}

std::string Monkey::battleShortCut() {
    CGameLayer* battle = battleLayer();
    if (!battle) {
        return "no battle for a short cut";
    }
    CGlobalData& data = CGlobalData::getSingleton();
    CPlayer* craft = battle->getPlayer();
    for (engine::Node* node : battle->getBossEnemyArray()) {
        if (auto* boss = dynamic_cast<CBoss*>(node); boss && boss->isCheck() && chance(0.8)) {
            boss->underAttack(boss->hp + 1);
            return "short cut: the boss shot down";
        }
    }
    const int roll = below(100);
    if (roll < 35) {
        if (battle->battleState == 2) {
            battle->levelClock = battle->bossTime;
            return "short cut: the boss called";
        }
        return "short cut: no boss to call";
    }
    if (roll < 60) {
        if (craft && craft->state == 2) {
            craft->underAttack(1'000'000);
            return "short cut: the craft lost";
        }
        return "short cut: no craft to lose";
    }
    if (roll < 75) {
        data.lifeNum = 0;
        return "short cut: the last life gone";
    }
    data.goldCoins += 30.0f;
    return "short cut: 30 coins found";
}

} // namespace soak
