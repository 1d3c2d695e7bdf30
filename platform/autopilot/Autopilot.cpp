/*
 * Plays the game one step at a time: beforeStep notices a change of screen, gives up on one that
 * has lasted too long, and otherwise passes the step to the handler for that screen. Menu handlers
 * wait until readyFrom, give one input and push readyFrom on, but only when the tap succeeded, so
 * a failed tap is tried again on the next step. In a battle the BattlePilot flies, except while
 * the statistics, resurrection panel or stopped state is up. Once finish has run, no later step
 * does anything.
 */
#include "platform/autopilot/Autopilot.h"

#include "platform/autopilot/HangarChoice.h"
#include "platform/autopilot/HangarPilot.h"

#include "engine/base/Log.h"

namespace autopilot {

namespace {

// A new screen is looked at for half a second before the first tap; between two taps of a
// menu a fifth of a second passes; the statistics are read for a second.
constexpr std::uint64_t kSettleSteps = 30;
constexpr std::uint64_t kTapPauseSteps = 12;
constexpr std::uint64_t kReadingSteps = 60;

using player_view::kBattleResurrectionPanel;
using player_view::kBattleStatistics;
using player_view::kBattleStopped;

} // namespace

Autopilot::Autopilot(Mission mission) : mission(mission) {}

std::string Autopilot::summaryFields() const {
    return "levels_cleared=" + std::to_string(cleared) +
           " resurrections=" + std::to_string(resurrections);
}

// Only the first reason counts; later calls are ignored. The held arrows are let go before the run
// is marked over, because beforeStep does nothing afterwards that could release them.
void Autopilot::finish(const char* why) {
    if (over) {
        return;
    }
    pilot.letGo();
    over = true;
    engine::logInfo("autopilot: over (%s): %d levels cleared, %d resurrections bought", why,
                    cleared, resurrections);
}

// Screens are told apart by identity, not kind, so a second battle straight after the first starts
// afresh too. The wins, resurrections and losses per level are left alone, since they count across
// the whole mission.
void Autopilot::noticeScreen(const void* shown, std::uint64_t step) {
    if (shown == screen) {
        return;
    }
    // The arrows went with the screen that held them.
    pilot.forget();
    screen = shown;
    screenSince = step;
    lastBattleState = 0;
    statisticsCounted = false;
    pauseFor(step, kSettleSteps);
}

void Autopilot::beforeStep(std::uint64_t step) {
    if (over) {
        return;
    }
    noticeScreen(player_view::runningScreenId(), step);
    const Screen kind = player_view::runningScreen();
    const std::uint64_t longest =
        kind == Screen::Battle ? kLongestBattleSteps : kLongestScreenSteps;
    // Measured from the screen's first step, and taps do not extend it: a title first seen at step
    // 100 ends the run at step 3,701, when 3,601 steps have passed. The subtraction cannot wrap,
    // as noticeScreen has just seen to screenSince.
    if (step - screenSince > longest) {
        finish("stuck on one screen");
        return;
    }
    switch (kind) {
    case Screen::Title:
        onTitle(step);
        break;
    case Screen::Hangar:
        onHangar(*player_view::runningHangar(), step);
        break;
    case Screen::Battle:
        onBattle(*player_view::runningBattle(), step);
        break;
    case Screen::None:
    case Screen::Logo:
    case Screen::Other:
        break;
    }
}

void Autopilot::onTitle(std::uint64_t step) {
    if (ready(step)) {
        host::deliverInput({host::InputEvent::Kind::Enter});
        pauseFor(step, kSettleSteps);
    }
}

void Autopilot::onHangar(const player_view::Hangar& hangar, std::uint64_t step) {
    if (!ready(step)) {
        return;
    }
    const player_view::Progress progress = player_view::progress();
    // The visit is planned again from the current progress for each tap, so a purchase made by the
    // last tap is already taken into account. An empty name means there is nothing to tap now.
    const std::string button = nextHangarTap(hangar, planHangarVisit(progress), progress);
    if (!button.empty() && tapWidget(button)) {
        engine::logInfo("autopilot: hangar: %s", button.c_str());
        pauseFor(step, kTapPauseSteps);
    }
}

void Autopilot::onBattle(const player_view::Battle& battle, std::uint64_t step) {
    // The pause is set only on the step the state changes. Set on every step, it would keep moving
    // readyFrom ahead and no tap would ever come: statistics first seen at step 1,000 can be
    // tapped from step 1,060.
    if (battle.state != lastBattleState) {
        lastBattleState = battle.state;
        if (battle.state == kBattleStatistics) {
            pauseFor(step, kReadingSteps);
        } else if (battle.state == kBattleResurrectionPanel || battle.state == kBattleStopped) {
            pauseFor(step, kSettleSteps);
        }
    }
    switch (battle.state) {
    case kBattleStatistics:
        pilot.letGo();
        onStatistics(battle, step);
        break;
    case kBattleResurrectionPanel:
        pilot.letGo();
        onResurrectionPanel(battle, step);
        break;
    case kBattleStopped:
        // Not the autopilot's doing, but it plays on.
        pilot.letGo();
        if (ready(step)) {
            host::deliverInput({host::InputEvent::Kind::Back});
            pauseFor(step, kSettleSteps);
        }
        break;
    default:
        // Flying does not wait for ready, so the settling pause of a new screen holds back menu
        // taps only.
        pilot.fly(battle, step);
        break;
    }
}

void Autopilot::onStatistics(const player_view::Battle& battle, std::uint64_t step) {
    // Counted as soon as the statistics appear, before the reading pause, and once per screen:
    // this handler runs on every step until the screen changes.
    if (!statisticsCounted) {
        statisticsCounted = true;
        ++cleared;
        engine::logInfo("autopilot: level %d cleared", battle.level);
    }
    if (!ready(step)) {
        return;
    }
    const player_view::Progress progress = player_view::progress();
    if (mission == Mission::OneBattle) {
        finish("the battle is won");
        return;
    }
    if (battle.level >= progress.levelCount) {
        finish("the last level is won");
        return;
    }
    // The next level straight on, unless the coins now reach a better plane: that is bought
    // in the hangar first, and the hangar starts the highest level unlocked.
    const bool betterPlane = planHangarVisit(progress).plane != progress.selectedPlane;
    const char* button = betterPlane ? "Button_StatisticsMainMenu" : "Button_StatisticsNextLevel";
    if (tapWidget(button)) {
        engine::logInfo("autopilot: statistics: %s", button);
        pauseFor(step, kSettleSteps);
    }
}

void Autopilot::onResurrectionPanel(const player_view::Battle& battle, std::uint64_t step) {
    if (!ready(step)) {
        return;
    }
    const int price = battle.resurrectionPrice;
    // Coins equal to the price are enough. If the tap fails, the return below leaves the purchase
    // for the next step instead of treating the battle as lost.
    if (player_view::progress().coins >= static_cast<float>(price)) {
        if (tapWidget("Button_Resurgence")) {
            ++resurrections;
            engine::logInfo("autopilot: resurrection bought for %d coins", price);
            pauseFor(step, kSettleSteps);
        }
        return;
    }
    // The battle is lost.
    const int tries = lossesByLevel[battle.level] + 1;
    if (mission == Mission::OneBattle) {
        lossesByLevel[battle.level] = tries;
        finish("the battle is lost");
        return;
    }
    if (tries >= kTriesPerLevel) {
        lossesByLevel[battle.level] = tries;
        finish("a level is lost too often");
        return;
    }
    if (tapWidget("Button_ResurgenceMain")) {
        lossesByLevel[battle.level] = tries;
        engine::logInfo("autopilot: level %d lost (try %d of %d), back to the hangar",
                        battle.level, tries, kTriesPerLevel);
        pauseFor(step, kSettleSteps);
    }
}

} // namespace autopilot
