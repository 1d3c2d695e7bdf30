#include "tests/assets-damage/GameRuns.h"

#include "Classes/app/ProcessState.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/objects/Boss.h"
#include "Classes/objects/Bullet.h"
#include "Classes/objects/Player.h"
#include "Classes/screens/SelectUILayer.h"

#include "tests/assets-damage/OpenedFiles.h"
#include "tests/support/TestEnvironment.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/ui/ArmatureDataManager.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLayer.h"

#include <functional>
#include <memory>

namespace asset_damage {

namespace {

constexpr int kSecond = 60;

// The engine booted headless on `assets` alone (no fallback to the build tree), the data store
// read from them, and the sound going through the real mixer.
class DamagedGame {
public:
    explicit DamagedGame(const std::filesystem::path& assets)
        : watch(std::make_unique<OpenedFiles>(assets)) {
        // The report keeps every line; hundreds of runs need not repeat them on stderr.
        engine::setLogToStderr(false);
        engine::FileUtils::getInstance().setSearchPaths({assets.string()});
        // The readers that keep file texts by name forget the ones an earlier run read.
        engine::ui::LayoutReader::getInstance().purge();
        engine::ui::ArmatureDataManager::getInstance().purge();
        resetProcessWideGameState();
        if (auto heard = HeardSounds::open(report.sounds)) {
            engine::AudioEngine::getInstance().setBackend(std::move(heard));
            report.mixerOpened = true;
        }
    }

    ~DamagedGame() { engine::setLogToStderr(true); }
    DamagedGame(const DamagedGame&) = delete;
    DamagedGame& operator=(const DamagedGame&) = delete;

    test_support::TestEnvironment& env() { return environment; }

    // Steps until `done` holds, at most `limit` frames; whether it came to hold.
    bool stepUntil(int limit, const std::function<bool()>& done) {
        for (int i = 0; i < limit && !done(); ++i) {
            count(environment.step());
        }
        return done();
    }
    void run(int frames) { count(environment.runFrames(frames)); }
    void count(int frames) { report.frames += frames; }

    RunReport finish() {
        report.log = environment.log().lines();
        report.opened = watch->opened();
        return std::move(report);
    }

    RunReport report;

private:
    test_support::TestEnvironment environment;
    std::unique_ptr<OpenedFiles> watch;
};

CGameLayer* battleLayer(test_support::TestEnvironment& env) {
    return env.runningLayerAs<CGameLayer>();
}

CBoss* boss(CGameLayer* battle) {
    const auto& bosses = battle->getBossEnemyArray();
    return bosses.empty() ? nullptr : dynamic_cast<CBoss*>(bosses.front());
}

} // namespace

RunReport runTitleAndHangar(const std::filesystem::path& assets) {
    DamagedGame game(assets);
    test_support::TestEnvironment& env = game.env();
    game.report.reached = "nothing";
    if (!env.boot()) {
        return game.finish();
    }
    game.report.reached = "logo";
    if (!game.stepUntil(15 * kSecond, [&] { return env.runningLayerClass() == "CMainUILayer"; })) {
        return game.finish();
    }
    game.report.reached = "title";
    game.run(kSecond);
    env.enterPressed();
    if (!game.stepUntil(3, [&] { return env.runningLayerClass() == "SelectUILayer"; })) {
        game.run(kSecond);
        return game.finish();
    }
    game.report.reached = "hangar";
    game.run(kSecond);
    // A touch on a button (its press sound, the next plane paged in), when the layout has it.
    if (auto* hangar = env.runningLayerAs<SelectUILayer>(); hangar && hangar->uiLayer) {
        if (engine::ui::Widget* arrow = hangar->uiLayer->getWidgetByName("Button_PlaneRight");
            arrow && arrow->getParent()) {
            env.tap(arrow->getParent()->convertToWorldSpace(arrow->getPosition()));
        }
    }
    game.run(2 * kSecond);
    return game.finish();
}

RunReport runLevelOne(const std::filesystem::path& assets) {
    DamagedGame game(assets);
    test_support::TestEnvironment& env = game.env();
    game.report.reached = "nothing";
    if (!env.boot(AppDelegate::LaunchOptions{1, std::nullopt}) ||
        !game.stepUntil(3, [&] { return battleLayer(env) != nullptr; })) {
        return game.finish();
    }
    game.report.reached = "battle";
    game.run(10 * kSecond);
    CGameLayer* battle = battleLayer(env);
    if (!battle) {
        return game.finish();
    }
    CPlayer* craft = battle->getPlayer();
    if (craft) {
        craft->stats.health = 1'000'000'000;
        // The first waves fire no homing rocket, the one bullet with a smoke trail (a particle
        // file): one comes at the craft from the top of the screen.
        BULLET_DATA rocket;
        rocket.kind = BULLET_KINDS{5};
        rocket.spriteNo = 11;
        rocket.speed = 200;
        rocket.direction = {0, -1};
        rocket.damage = 5;
        CBullet* shot = CBullet::createBullet(CBullet::kEnemyBulletTag, rocket, BULLET_KINDS{5});
        shot->setPosition({craft->getPositionX(), 700});
        battle->addABulletBatch(shot);
        game.run(3 * kSecond);
    }
    battle->levelClock = battle->bossTime;
    if (!game.stepUntil(10 * kSecond, [&] {
            CBoss* b = boss(battle);
            return b && b->isCheck();
        })) {
        return game.finish();
    }
    game.report.reached = "boss";
    CBoss* target = boss(battle);
    target->underAttack(target->hp + 1);
    if (game.stepUntil(20 * kSecond, [&] { return battle->battleState == 8; })) {
        game.report.reached = "statistics";
        game.run(kSecond);
    }
    return game.finish();
}

} // namespace asset_damage
