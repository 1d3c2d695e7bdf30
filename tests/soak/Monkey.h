#pragma once

#include "engine/base/Vec2.h"

#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>

namespace test_support {
class TestEnvironment;
} // namespace test_support

namespace soak {

// A player who presses anything: a seeded stream of random inputs to whatever screen runs.
// Arrow keys pressed and released (held for a while, let go in any order, now and then a code
// no remote sends), centre, enter and back at any moment, touches anywhere and on the buttons
// that take touches now (the battle's panels among them), fingers held across frames and
// screens, several fingers in one event, cancelled touches, trips to the background and
// back, a lost drawing surface. In a battle it also
// takes a few short cuts a patient player would reach by playing: the boss called early and
// shot down, the craft lost, the last life gone, coins found, so that a run sees the
// resurrection panel and the statistics often; on the select screen, levels unlocked as if
// won, so that every level's battle and boss get their turn. The same seed gives the same inputs.
class Monkey {
public:
    Monkey(std::uint64_t seed, test_support::TestEnvironment& game);

    // Gives the game one input and says what it was.
    std::string act();
    // How many steps to run before the next input: none now and then (inputs that arrive
    // together), mostly a few, now and then seconds.
    int stepsUntilNextInput();
    // Another screen has settled. In half of the battles the monkey is patient: it does not
    // stop the battle or leave it for the menu on its own, so that many battles are played
    // to their end (a resurrection panel, the statistics) and go on to the next level.
    void screenChanged();

    bool inBackground() const { return background; }

private:
    std::string pressArrow();
    std::string releaseArrow();
    std::string touch();
    std::string touchesTogether();
    std::string tapTarget();
    std::string tapAnywhere();
    std::string tapPlay();
    std::string playAnotherLevel();
    std::string unlockLevels();
    std::string pressCentre();
    std::string pressEnter();
    std::string pressBack();
    std::string loseSurface();
    std::string battleShortCut();
    std::string toggleBackground();

    int below(int bound) { return std::uniform_int_distribution<int>(0, bound - 1)(random); }
    bool chance(double p) { return std::bernoulli_distribution(p)(random); }
    engine::Vec2 anywhere();
    int oddArrowCode();
    // The lowest finger id that is not down.
    int freeFinger() const;

    std::mt19937_64 random;
    test_support::TestEnvironment& game;
    std::set<int> heldArrows;
    std::map<int, engine::Vec2> fingersDown;
    bool background = false;
    bool patient = false;
};

} // namespace soak
