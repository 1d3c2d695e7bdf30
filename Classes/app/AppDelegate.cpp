#include "Classes/app/AppDelegate.h"

#include "Classes/app/BattleSummary.h"
#include "Classes/app/LogoScene.h"
#include "Classes/battle/GameScene.h"
#include "Classes/battle/PeakFight.h"
#include "Classes/data/GlobalData.h"

#include "engine/audio/AudioEngine.h"
#include "engine/director/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/storage/UserDefault.h"

#include <cstddef>

namespace {

// The level of boss 3's fight.
constexpr int kPeakFightLevel = 3;
constexpr const char* kPeakFightTimer = "peak_fight";

} // namespace

AppDelegate::AppDelegate() = default;

AppDelegate::AppDelegate(LaunchOptions launch) : options(launch) {
    if (options.peakFight) {
        options.battleLevel = kPeakFightLevel;
    }
}

AppDelegate::~AppDelegate() {
    if (peakFight) {
        engine::Director::getInstance().getScheduler().unschedule(kPeakFightTimer, nullptr);
    }
    engine::UserDefault::getInstance().flush();
    engine::AudioEngine::getInstance().end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::getInstance();
    // Exact fit: the design area covers the whole window, each axis stretched on its own, so
    // nothing is cropped or letter-boxed on a screen that is not 16:9.
    director.setDesignResolutionSize(1280.0f, 720.0f, engine::ResolutionPolicy::ExactFit);
    director.setAnimationInterval(1.0 / 60.0);
    // The data store loads the save now, not when the title screen first asks for it: every
    // step of a run sees the one store, whoever reads it (a replay's checks read it from the
    // logo on).
    CGlobalData::getSingleton();
    director.runWithScene(CLogoScene::scene());
    if (options.battleLevel) {
        startBattle();
    }
    if (options.peakFight) {
        // Scheduled first, so it runs before the battle's own updates of each step.
        peakFight = std::make_unique<PeakFight>();
        director.getScheduler().schedule([fight = peakFight.get()](float) { fight->beforeStep(); },
                                         nullptr, kPeakFightTimer);
    }
    return true;
}

void AppDelegate::startBattle() {
    CGlobalData& data = CGlobalData::getSingleton();
    const auto levelIndex = static_cast<std::size_t>(*options.battleLevel - 1);
    if (levelIndex < data.levelDataList.size()) {
        data.curLevelData = data.levelDataList[levelIndex];
    }
    if (options.plane) {
        const auto planeIndex = static_cast<std::size_t>(*options.plane - 1);
        if (planeIndex < data.planeDataList.size()) {
            data.curPlaneData = data.planeDataList[planeIndex];
            data.selectedPlaneId = data.curPlaneData.kind;
        }
    }
    // The title screen would have loaded the planes' pictures, the select screen the
    // bullets' and the bosses'.
    engine::SpriteFrameCache& frames = engine::SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFile("player/Player.plist", "player/Player.png");
    frames.addSpriteFramesWithFile("bullet/Bullet.plist", "bullet/Bullet.png");
    for (int boss = 1; boss <= 7; ++boss) {
        const std::string atlas = "level/Boss0" + std::to_string(boss);
        frames.addSpriteFramesWithFile(atlas + ".plist", atlas + ".png");
    }
    engine::Director::getInstance().replaceScene(CGameScene::scene());
}

std::string AppDelegate::summaryFields() const {
    const std::optional<BattleSummary> battle = runningBattleSummary();
    return battle ? battleSummaryFields(*battle) : std::string();
}

StateDigest AppDelegate::stateDigest() {
    return digestGameState();
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director& director = engine::Director::getInstance();
    director.pause();
    director.stopAnimation();
    engine::AudioEngine::getInstance().pauseBackgroundMusic();
    // The app may be killed while it is away; nothing the player earned may be lost.
    engine::UserDefault::getInstance().flush();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director& director = engine::Director::getInstance();
    // Unconditionally: coming back also ends the pause of a battle panel that was open when
    // the app left; the panel itself stays on screen.
    director.resume();
    director.startAnimation();
    engine::AudioEngine::getInstance().resumeBackgroundMusic();
}
