#pragma once

#include "Classes/battle/GameLayer.h"
#include "Classes/battle/GameScene.h"
#include "Classes/data/GlobalData.h"
#include "Classes/objects/Enemy.h"
#include "Classes/objects/Player.h"

#include "tests/support/GameTest.h"

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/ui/Label.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

namespace battle_test {

// A battle on stage, built the way the select screen starts one.
class BattleFixture : public test_support::GameTest {
protected:
    // The length of one game step as the frame update sees it.
    static constexpr float kDt = static_cast<float>(kFrameSeconds);

    CGameLayer* startBattle(int level = 1, int plane = 0) {
        CGlobalData& data = CGlobalData::getSingleton();
        data.setSelectedPlayerID(static_cast<unsigned>(plane));
        data.setLevelID(static_cast<unsigned>(level - 1));
        // The title screen loads the planes' pictures before any battle.
        engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile("player/Player.plist",
                                                                        "player/Player.png");
        runScene(CGameScene::scene());
        return runningLayerAs<CGameLayer>();
    }

    // A battle with no waves and no enemy in the air: the test releases what it needs.
    CGameLayer* startQuietBattle(int level = 1) {
        CGameLayer* layer = startBattle(level);
        if (layer) {
            layer->flyList.clear();
            layer->airLayer->removeAllChildren();
        }
        return layer;
    }

    // Steps until the craft has finished its entry flight.
    CPlayer* waitForActivePlayer(CGameLayer* layer) {
        for (int i = 0; i < 240 && layer->getPlayer()->state != 2; ++i) {
            step();
        }
        return layer->getPlayer();
    }

    // A widget of the battle's layout or HUD, and a label's text ("<none>" without the label).
    static engine::ui::Widget* widget(CGameLayer* layer, const char* name) {
        return layer->uiLayer->getWidgetByName(name);
    }
    static std::string labelText(CGameLayer* layer, const char* name) {
        auto* label = dynamic_cast<engine::ui::Label*>(widget(layer, name));
        return label ? label->getText() : "<none>";
    }

    static FLY_DATA entry(int attitude, engine::Vec2 pos, int kind = 0, float time = 0.0f) {
        FLY_DATA data;
        data.attitude = FLYING_ATTITUDE{attitude};
        data.pos = pos;
        data.kind = ENEMY_KINDS{kind};
        data.time = time;
        return data;
    }

    // An enemy released into the battle's air-enemy container, as the spawner would.
    engine::RefPtr<CEnemy> launch(CGameLayer* layer, int kind, int attitude, engine::Vec2 pos,
                                  int weapon = 3) {
        engine::RefPtr<CEnemy> enemy = CEnemy::createEnemy(
            ENEMY_KINDS{kind}, entry(attitude, pos, kind), ENEMY_WEAPON{weapon});
        layer->addAirEnemy(enemy.get());
        return enemy;
    }
};

} // namespace battle_test
