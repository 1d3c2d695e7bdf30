/*
 * Goes through static functions of the owning classes, so no battle object is needed.
 */
#include "Classes/app/ProcessState.h"

#include "Classes/app/LogoScene.h"
#include "Classes/battle/GameLayer.h"
#include "Classes/data/GlobalData.h"

void resetProcessWideGameState() {
    CLogoScene::resetStepCounter();
    CGameLayer::resetTipPasses();
    CGlobalData::resetSingleton();
}
