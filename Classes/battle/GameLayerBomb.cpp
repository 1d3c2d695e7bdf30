// The super bomb volley that the bomb button, the centre and the enter keys start, and the
// screen shake that every bomb blast asks for.

#include "Classes/battle/GameLayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/objects/SuperBomb.h"

#include "engine/action/Actions.h"
#include "engine/action/ShakyGrid.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/ProgressTimer.h"

#include <vector>

namespace {

constexpr int kSuperBombZ = 20;

} // namespace

bool CGameLayer::bombReady() const {
    // The gauge shows what is still missing: under 1 percent counts as full.
    return CGlobalData::getSingleton().superBombNum > 0 ||
           (bombGauge && bombGauge->getPercentage() < 1.0f);
}

void CGameLayer::fireBombCallback(engine::Node* /*sender*/) {
    if (!bombReady()) {
        return;
    }
    CGlobalData& data = CGlobalData::getSingleton();
    if (data.superBombNum > 0) {
        // A stored bomb goes first and leaves the gauge alone.
        data.useSuperBomb();
    } else {
        data.superBombCharge = 0.0f;
    }
    // Ten bombs over 0.9 s.
    std::vector<engine::FiniteTimeAction*> volley;
    volley.push_back(engine::CallFunc::create([this] { fireSuperBomb(); }));
    for (int i = 0; i < 9; ++i) {
        volley.push_back(engine::DelayTime::create(0.1));
        volley.push_back(engine::CallFunc::create([this] { fireSuperBomb(); }));
    }
    runAction(engine::Sequence::create(volley));
}

void CGameLayer::fireSuperBomb() {
    if (CSuperBomb* bomb = CSuperBomb::createSuperBomb()) {
        addChild(bomb, kSuperBombZ);
    }
}

void CGameLayer::shakeScreen() {
    // Half a second, one cell, 5 px, no depth: the whole battle trembles as one picture.
    runAction(engine::ShakyGrid::create(0.5, engine::GridSize{1, 1}, 5, false));
}

void CGameLayer::detachFinishedShake() {
    if (getGrid() && getNumberOfRunningActions() == 0) {
        setGrid(nullptr);
    }
}
