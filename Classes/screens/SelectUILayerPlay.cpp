// The play button: a battle starts only on an unlocked plane and a level already reached.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/screens/BattleStart.h"
#include "Classes/screens/LayoutWidgets.h"

#include "engine/director/Director.h"

using engine::ui::TouchEventType;

void SelectUILayer::PlayGame(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    CGlobalData& data = CGlobalData::getSingleton();
    if (!data.getUnlockPlaneByIndex(static_cast<unsigned>(planeIndex)) ||
        levelIndex > data.levelUnlock) {
        return;
    }
    data.setSelectedPlayerID(static_cast<unsigned>(planeIndex));
    data.setLevelID(static_cast<unsigned>(levelIndex));
    engine::Director::getInstance().replaceScene(createBattleScene());
}
