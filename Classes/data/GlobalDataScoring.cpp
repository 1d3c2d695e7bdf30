// Scoring and the battle statistics: the running score, the level's starting figures and the
// hit chain.

#include "Classes/data/GlobalData.h"

#include "Classes/data/Saturating.h"

void CGlobalData::addScore(int n) {
    score = saturatingAdd(score, n);
}

void CGlobalData::resetLevelScore() {
    superBombCharge = 0.0f;
    lifeNum = 1;
    isLevelClear = false;
    score = 0;
    // The first level starts with a free bomb ready.
    if (curLevelData.level == 1) {
        superBombCharge = 100.0f;
    }
}

void CGlobalData::updateHitCount() {
    const engine::TimeStamp now = engine::Clock::now();
    const engine::TimeStamp d = timeSUB(now, lastHitTime);
    if (d.seconds == 0 && d.microseconds <= 299999) {
        // Hits under 0.3 s apart extend the chain.
        ++hitCount;
    } else if (hitCount > maxHitCount) {
        maxHitCount = hitCount;
        hitCount = 0;
    }
    // A gap after a chain no longer than the best so far leaves the count running.
    lastHitTime = now;
}
