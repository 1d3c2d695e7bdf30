// The end of a won level: the statistics panel with the play time, the best score, the kill
// percentage, the longest hit chain, the score bar with its star marks and the stars earned;
// the saves; and the three ways on (next level, replay, back to the select screens).

#include "Classes/battle/GameLayer.h"

#include "Classes/battle/GameScene.h"
#include "Classes/data/GlobalData.h"
#include "Classes/screens/LayoutWidgets.h"
#include "Classes/screens/SelectUIScene.h"

#include "engine/director/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Label.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/WidgetLayer.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

std::string twoDigits(long long n) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld", n);
    return text;
}

void addPicture(Widget* panel, const char* frame, engine::Vec2 at, int z = 0) {
    if (!panel) {
        return;
    }
    if (engine::ui::ImageView* picture =
            engine::ui::ImageView::create(frame, engine::ui::TextureResType::Plist)) {
        picture->setPosition(at);
        panel->addChild(picture, z);
    }
}

} // namespace

int CGameLayer::starsFor(int score, const LevelStar_Data& row) {
    if (score >= row.threeStar) {
        return 3;
    }
    if (score >= row.twoStar) {
        return 2;
    }
    return score >= row.oneStar ? 1 : 0;
}

void CGameLayer::scoreCurLevel() {
    CGlobalData& data = CGlobalData::getSingleton();
    const int level = data.curLevelData.level;

    // 1. The panel.
    if (uiLayer) {
        uiLayer->setVisible(true);
    }
    Widget* panel = layoutWidget("Panel_Statistics");
    setPanelOpen(panel, true);

    // 2. Play time, pauses included.
    battleEndTime = engine::Clock::now();
    playTime = CGlobalData::timeSUB(battleEndTime, battleStartTime);
    const long long seconds = std::max<long long>(0, playTime.seconds);
    setLabelText(layoutWidget("Label_StatisticsTimeMinNum"), twoDigits(seconds / 60));
    setLabelText(layoutWidget("Label_StatisticsTimeSecNum"), twoDigits(seconds % 60));

    // 3. The best score: only a strictly higher score is a record.
    const auto slot = static_cast<std::size_t>(level - 1);
    const int best = slot < data.levelMaxScoreList.size() ? data.levelMaxScoreList[slot] : 0;
    isRecord = data.score > best;
    if (isRecord && slot < data.levelMaxScoreList.size()) {
        std::vector<int> list = data.levelMaxScoreList;
        list[slot] = data.score;
        data.saveLevelScoreVec(list);
    }
    setLabelText(layoutWidget("Label_StatisticsRecord"),
                 std::to_string(isRecord ? data.score : best));
    data.LevelScoreVecUpdate();

    // 4. and 5. Kills in whole percent, the longest hit chain.
    const long long kills =
        data.enemyNum > 0 ? static_cast<long long>(data.killNum) * 100 / data.enemyNum : 0;
    setLabelText(layoutWidget("Label_StatisticsKillPercentage"), std::to_string(kills) + "%");
    setLabelText(layoutWidget("Label_StatisticsMaxHit"), std::to_string(data.maxHitCount));

    // 6. and 7. The score bar and its star marks.
    const LevelStar_Data row = data.getLevelStarData(mapLevel);
    const float three = static_cast<float>(row.threeStar);
    Widget* bar = layoutWidget("ProgressBar_StatisticsExperience");
    const float filled = std::trunc(static_cast<float>(data.score) / three * 100.0f);
    // Beyond 100 percent (or below 0) the bar stays as it was.
    if (auto* loading = dynamic_cast<engine::ui::LoadingBar*>(bar);
        loading && filled >= 0.0f && filled <= 100.0f) {
        loading->setPercent(static_cast<int>(filled));
    }
    if (bar) {
        const engine::Vec2 at = bar->getPosition();
        const float width = bar->getContentSize().width;
        const float left = at.x - width / 2;
        addPicture(panel, "SmallStar.png",
                   {left + width * static_cast<float>(row.oneStar) / three, at.y}, 2);
        addPicture(panel, "SmallStar.png",
                   {left + width * static_cast<float>(row.twoStar) / three, at.y}, 2);
        addPicture(panel, "SmallStar.png", {at.x + width / 2, at.y}, 2);
    }

    // 8. The stars earned.
    stars = starsFor(data.score, row);
    static const std::vector<engine::Vec2> kStarPlaces[] = {
        {}, {{577, 446}}, {{577, 446}, {642, 446}}, {{539, 430}, {645, 430}, {748, 430}}};
    for (const engine::Vec2& at : kStarPlaces[stars]) {
        addPicture(panel, "Star.png", at);
    }

    // 9. The battle is over.
    hideBombControls();
    battleState = 8;
    landingTimer = 0.0f;

    // 10. The coins are kept; the remote starts on the main-menu button.
    data.saveGoldCoins();
    if (Widget* button = layoutWidget("Button_StatisticsMainMenu"); button && uiLayer) {
        uiLayer->setFocusedWidget(button);
    }

    // 11. The next level becomes current (after the last one, the first).
    data.setLevelID(level <= 4 ? static_cast<unsigned int>(level) : 0u);

    // 12. Only whole coins go on.
    data.goldCoins = std::trunc(data.goldCoins);
}

void CGameLayer::onButton_StatisticsNextLevelCallBack(engine::Ref* /*sender*/,
                                                      TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        engine::Director::getInstance().replaceScene(CGameScene::scene());
    }
}

void CGameLayer::onButton_StatisticsReplayCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    // Back to the level just played; after the last level the index is out of range as an
    // unsigned number and the first level, already current, is played.
    const int current = CGlobalData::getSingleton().curLevelData.level;
    CGlobalData::getSingleton().setLevelID(static_cast<unsigned int>(current - 2));
    engine::Director::getInstance().replaceScene(CGameScene::scene());
}

void CGameLayer::onButton_StatisticsMainMenuCallBack(engine::Ref* /*sender*/, TouchEventType type) {
    if (::isButtonRelease(audioEngine, type)) {
        engine::Director::getInstance().replaceScene(SelectUIScene::scene());
    }
}
