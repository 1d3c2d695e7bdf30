#pragma once

#include "Classes/data/GameTypes.h"
#include "Classes/objects/Battlefield.h"

#include "engine/base/Clock.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Size.h"
#include "engine/base/SourceLocation.h"
#include "engine/base/Vec2.h"
#include "engine/scene/Layer.h"

#include <array>
#include <string>
#include <vector>

class CPlayer;

namespace engine {
class AudioEngine;
class LabelAtlas;
class Menu;
class MenuItemSprite;
class ProgressTimer;
class ParticleBatchNode;
class ParticleSystem;
class Sprite;
class SpriteBatchNode;
class SpriteFrameCache;
} // namespace engine
namespace engine::ui {
class ImageView;
class Label;
class Widget;
class WidgetLayer;
enum class TouchEventType : int;
} // namespace engine::ui

// One middle piece of the scrolling map: it drifts down at its own speed and comes back from
// the top once it has left the screen.
struct MIDDLE_MAP {
    float speed = 0.0f;               // pixels per second downward
    engine::Sprite* sprite = nullptr; // child of the battle layer
    engine::Vec2 dir{0.0f, -1.0f};
    float rotationSpeed = 0.0f; // degrees per second; only map 2's pieces turn
    bool flag = false;
};

// The battle: builds the level, scrolls the map, releases the waves, calls the boss, keeps the
// player's craft and lives, and lands the craft when the level is won. It is the battlefield
// of its objects: they see only its `Battlefield` face (the craft, the air-enemy and boss
// containers, the bullet and item batches).
//
// Battle states: 2 flying the level, 3 boss fight, 4 wait after the boss (3.5 s), 5 landing
// starts, 6 landing flight (2.5 s), 8 statistics, 9 stopped, 10 resurrection panel.
class CGameLayer : public engine::Layer, public Battlefield {
public:
    // The battle layer's tag in its scene.
    static constexpr int kTag = 5000;

    static CGameLayer* create();
    ~CGameLayer() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;

    void gameUpdate(float dt);

    // ---- The battlefield its objects see ----
    const std::vector<engine::Node*>& getAirEnemyArray() const override;
    const std::vector<engine::Node*>& getBossEnemyArray() const override;
    void addBulletBatch(engine::Sprite* sprite) override;
    void addABulletBatch(engine::Sprite* sprite) override;
    void addBBulletBatch(engine::Sprite* sprite) override;
    void addAirBulletBatch(engine::Sprite* sprite) override;
    void addItemBatch(engine::Sprite* sprite) override;
    void addParticleBatchNode(engine::ParticleSystem* particleSystem) override;
    // Tells every enemy bullet to remove itself; the player's bullets and the items stay.
    void hideBullet() override;
    // Half a second of the whole battle trembling as one picture (GameLayerBomb.cpp); the grid
    // it leaves goes at the end of the frame update once nothing runs on the layer.
    void shakeScreen() override;
    bool holds(const engine::Node& node) const override { return node.getParent() == this; }
    BattleSight getSight() const override;

    // The wave generator's spawns join the air-enemy container.
    void addAirEnemy(engine::Node* node);

    // Player upkeep: lives, replacing a lost craft, and the level-end check.
    void playerUpdate();
    void setLevelEnd();

    // ---- Map (GameLayerMap.cpp) ----
    int createMapByLevel(int m);
    void moveMap(float dt);

    // ---- Control (GameLayerInput.cpp) ----
    void onTouchesBegan(const std::vector<engine::Touch>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch>& touches) override;
    void onTouchesEnded(const std::vector<engine::Touch>& touches) override;
    void onArrowPressed(int code) override;
    void onArrowReleased(int code) override;
    void onCenterPressed() override;
    void onEnterPressed() override;
    void onBackPressed() override;
    void checkArrowUp();
    void playerMove();
    void moveInfClean();
    static engine::TimeStamp timeSub(engine::TimeStamp a, engine::TimeStamp b);

    // ---- HUD (GameLayerHud.cpp) ----
    void setGameNum();

    // ---- Super bomb and screen shake (GameLayerBomb.cpp) ----
    // The bomb button, the centre and the enter key: a stored bomb, else a full gauge.
    void fireBombCallback(engine::Node* sender);
    void fireSuperBomb();

    // ---- Music (GameLayerMusic.cpp) ----
    void delayPlayBGMusic(float dt);

    // ---- Boss warning and first-level tip (GameLayerTips.cpp) ----
    void PlayBossTips();
    void doneBossTipAction();
    void moveFinishCallBack(engine::Node* node);

    // ---- Stop and resurrection panels (GameLayerPanels.cpp) ----
    void onButton_BaseStopMenuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onStopReturnCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onStopMainMenuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void Resurgence();
    void onButton_ResurgenceCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onButton_ResurgenceMainCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Gold coins a resurrection costs when the panel has opened `count` times in this battle.
    static int resurgencePrice(int count);
    // Whether the bomb button fires now: a stored bomb, or a full gauge (GameLayerBomb.cpp).
    bool bombReady() const;

    // ---- Statistics (GameLayerStatistics.cpp) ----
    void scoreCurLevel();
    void onButton_StatisticsNextLevelCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onButton_StatisticsReplayCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    void onButton_StatisticsMainMenuCallBack(engine::Ref* sender, engine::ui::TouchEventType type);
    // Stars earned by a score against a level's thresholds: 0 to 3.
    static int starsFor(int score, const LevelStar_Data& row);

    // ---- Battle ----
    int battleState = 0;
    int stopReturnState = 0;
    int resurgenceReturnState = 0;
    int resurgenceCount = 0;
    bool bossNameShown = false;
    float levelClock = 0.0f;
    float landingTimer = 0.0f;
    int levelId = 0;
    std::string levelName;
    float mapSpeed = 0.0f;
    float bossTime = 0.0f;
    int mapLevel = 0;
    int atlasLevel = 0; // the level whose atlas this battle holds; 0 once let go
    std::vector<FLY_DATA> flyList;
    std::size_t flyCursor = 0; // always the first entry: the list shrinks from the front
    engine::RefPtr<CPlayer> player;
    engine::Size winSize;
    engine::SpriteFrameCache* frameCache = nullptr;
    engine::Node* airLayer = nullptr;
    engine::Node* bossLayer = nullptr;
    engine::SpriteBatchNode* bulletBatch = nullptr;
    engine::SpriteBatchNode* aBulletBatch = nullptr;
    engine::SpriteBatchNode* bBulletBatch = nullptr;
    engine::SpriteBatchNode* airBulletBatch = nullptr;
    engine::SpriteBatchNode* itemBatch = nullptr;
    engine::ParticleBatchNode* particleBatchNode = nullptr; // rocket smoke trails
    engine::ui::WidgetLayer* uiLayer = nullptr;
    engine::AudioEngine* audioEngine = nullptr;

    // ---- Map ----
    std::vector<engine::Sprite*> mapSprites;    // the two main-map copies, lowest first
    std::vector<engine::Sprite*> lowMapSprites; // zero or one
    std::vector<MIDDLE_MAP> middleMaps;         // zero to four
    engine::Vec2 mapDir{0.0f, -1.0f};

    // ---- HUD ----
    engine::ProgressTimer* hpBar = nullptr;     // the craft's health
    engine::LabelAtlas* scoreLabel = nullptr;   // "%07d" of the score
    std::vector<engine::Sprite*> planeIcons;    // one per spare life, at most two
    engine::Sprite* bossHpBack = nullptr;       // the boss's bar, shown while it fights
    engine::ProgressTimer* bossHpBar = nullptr; // the boss's health
    engine::Menu* bombMenu = nullptr;           // holds the bomb button
    engine::MenuItemSprite* bombItem = nullptr; // the bomb button
    engine::ProgressTimer* bombGauge = nullptr; // what the bomb charge still lacks
    engine::Sprite* bossTipSprite = nullptr;    // the boss warning, child of the layer
    engine::TimeStamp bossTipStart;
    engine::ui::ImageView* bossNamePicture = nullptr; // while shown, child of the layer
    engine::ui::Label* bombNumLabel = nullptr;        // "Label_BaseBombNum"
    engine::ui::Label* coinLabel = nullptr;           // "GoldCoinsShowLabel"

    // ---- Statistics ----
    engine::TimeStamp battleStartTime; // the end of the set-up
    engine::TimeStamp battleEndTime;   // the statistics shown
    engine::TimeStamp playTime;
    int stars = 0;         // earned at the statistics
    bool isRecord = false; // the score beat the level's best

    // ---- Control, in the order left, right, up, down ----
    std::array<bool, 4> arrowHeld{};
    std::array<bool, 4> arrowReleased{};
    std::array<engine::TimeStamp, 4> arrowReleaseTime{};
    float keyStepX = 5.5f;
    float keyStepY = 5.5f;
    int touchId = 0;

protected:
    CGameLayer();

private:
    // ---- Layout and panels (GameLayerPanels.cpp) ----
    // A widget of the battle's layout; a missing one is reported with the caller's signature
    // ("void CGameLayer::Resurgence() pPanel_Rresurgence==NULL") and null comes back.
    engine::ui::Widget*
    layoutWidget(const char* name,
                 engine::SourceLocation caller = engine::SourceLocation::current()) const;
    void loadLayout();
    void setPanelFocusChain();
    void openStopPanel(bool byBackKey);
    void closeStopPanel();
    void leaveForTheSelectScreens();
    static void setPanelOpen(engine::ui::Widget* panel, bool open);
    static void setLabelText(engine::ui::Widget* widget, const std::string& text);

    // ---- HUD (GameLayerHud.cpp) ----
    void buildSpriteHud();
    void refreshHud();
    // The craft's health bar, at every player upkeep.
    void refreshHealthBar();
    void setBossBarVisible(bool visible);
    void setBombButtonEnabled(bool enabled);
    void buildWidgetHud();
    void refreshCoinLabel();
    void hideBombControls();

    // ---- Super bomb and screen shake (GameLayerBomb.cpp) ----
    void detachFinishedShake();

    // ---- Music (GameLayerMusic.cpp) ----
    void preloadSounds();

    // ---- Boss warning and first-level tip (GameLayerTips.cpp) ----
    void buildBossTip();
    void updateBossName();
    void startScreenTip();
    void runTipPass(engine::Node* tip);
    // The first level's tip counts its passes once per process; only a fresh start of the
    // process's game state sets them back.
    friend void resetProcessWideGameState();
    static void resetTipPasses();

    // ---- Set-up and states (GameLayer.cpp) ----
    // Lets go of this battle's use of its level's atlas (at the teardown, or when the layer
    // goes without one).
    void releaseLevelAtlas();

    void stepState(float dt);
    void callBoss();
    void releaseSpawn();
    void addPlayer();
};

// The battle on stage: the layer of the running battle scene, or null while no battle runs.
// The battle's own files and the application reach it this way; its objects see only its
// battlefield (`battlefield()`).
CGameLayer* battleLayer();
