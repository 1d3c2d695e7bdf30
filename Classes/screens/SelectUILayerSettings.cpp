// The settings panel: the music and effect volumes, which are heard and kept as the sliders
// move, and the delay box that changes how the battle treats released arrow keys.

#include "Classes/screens/SelectUILayer.h"

#include "Classes/data/GlobalData.h"
#include "Classes/screens/LayoutWidgets.h"

#include "engine/audio/AudioEngine.h"
#include "engine/storage/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Slider.h"

#include <optional>
#include <utility>

using engine::ui::SliderEventType;
using engine::ui::TextureResType;
using engine::ui::TouchEventType;
using engine::ui::Widget;

namespace {

constexpr engine::Vec2 kCheckMarkPosition{652.0f, 297.0f};
constexpr int kCheckMarkZ = 2;

// A slider at the volume's percent, truncated as the player would read it.
void attachVolumeSlider(Widget* widget, float volume, engine::ui::Slider::EventListener listener) {
    auto* slider = dynamic_cast<engine::ui::Slider*>(widget);
    if (!slider) {
        return;
    }
    slider->addEventListener(std::move(listener));
    slider->setPercent(static_cast<int>(volume * 100.0f));
    // The remote's left and right move the focused slider instead of the focus.
    slider->setRemoteMode(Widget::kRemoteModeAdjust);
}

// Takes the slider's new volume (0 to 1) into the game's setting and into the store at once;
// nullopt for anything but a slider.
std::optional<float> keepSliderVolume(engine::Ref* sender, float CGlobalData::*setting,
                                      const char* key) {
    auto* slider = dynamic_cast<engine::ui::Slider*>(sender);
    if (!slider) {
        return std::nullopt;
    }
    const float volume = static_cast<float>(slider->getPercent()) / 100.0f;
    CGlobalData::getSingleton().*setting = volume;
    engine::UserDefault::getInstance().setFloatForKey(key, volume);
    return volume;
}

} // namespace

void SelectUILayer::setUpSettingPanel() {
    settingPanel = layoutWidget("Panel_Setting");
    setShown(settingPanel, false, false);
    wireButton(layoutWidget("Button_SettingClose"), this, &SelectUILayer::closePanelSetting);

    const CGlobalData& data = CGlobalData::getSingleton();
    attachVolumeSlider(
        layoutWidget("Slider_SettingMusic"), data.musicVolume,
        [this](engine::Ref* sender, SliderEventType type) { musicSlider(sender, type); });
    attachVolumeSlider(
        layoutWidget("Slider_SettingEffect"), data.fxVolume,
        [this](engine::Ref* sender, SliderEventType type) { effectSlider(sender, type); });

    wireButton(layoutWidget("Button_SettingIsDelayState"), this,
               &SelectUILayer::onButton_SetingIsDelayStateCallBack);
    if (settingPanel) {
        delayCheckMark = engine::ui::ImageView::create("chackBoxTag.png", TextureResType::Plist);
    }
    if (delayCheckMark) {
        delayCheckMark->setName("CheckBoxTag");
        delayCheckMark->setPosition(kCheckMarkPosition);
        delayCheckMark->setVisible(data.isDelayState);
        settingPanel->addChild(delayCheckMark, kCheckMarkZ);
    }
    setChildrenTouchable(settingPanel, false);
}

void SelectUILayer::openPanelSetting(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setPanelOpen(settingPanel, true);
    // The check mark lies over the box: a touchable mark would take every touch meant for it.
    if (delayCheckMark) {
        delayCheckMark->setTouchEnabled(false);
    }
    focusOn("Button_SettingClose");
}

void SelectUILayer::closePanelSetting(engine::Ref* /*sender*/, TouchEventType type) {
    if (!::isButtonRelease(audioEngine, type)) {
        return;
    }
    setPanelOpen(settingPanel, false);
    CGlobalData& data = CGlobalData::getSingleton();
    data.setOption();
    // The sliders wrote to the store as they moved; one write to disk covers them all.
    engine::UserDefault::getInstance().flush();
    focusOn("Button_BaseSetting");
}

void SelectUILayer::musicSlider(engine::Ref* sender, SliderEventType /*type*/) {
    const std::optional<float> volume =
        keepSliderVolume(sender, &CGlobalData::musicVolume, "MusicValue");
    if (volume && audioEngine) {
        audioEngine->setBackgroundMusicVolume(*volume);
    }
}

void SelectUILayer::effectSlider(engine::Ref* sender, SliderEventType /*type*/) {
    const std::optional<float> volume = keepSliderVolume(sender, &CGlobalData::fxVolume, "FXValue");
    if (volume && audioEngine) {
        audioEngine->setEffectsVolume(*volume);
    }
}

void SelectUILayer::onButton_SetingIsDelayStateCallBack(engine::Ref* /*sender*/,
                                                        TouchEventType type) {
    // A box, not a button: no click, and a touch that slides off it changes nothing.
    if (type != TouchEventType::Ended) {
        return;
    }
    CGlobalData& data = CGlobalData::getSingleton();
    data.isDelayState = !data.isDelayState;
    engine::UserDefault& store = engine::UserDefault::getInstance();
    store.setBoolForKey("isDelayState", data.isDelayState);
    store.flush();
    if (delayCheckMark) {
        delayCheckMark->setVisible(data.isDelayState);
    }
}
