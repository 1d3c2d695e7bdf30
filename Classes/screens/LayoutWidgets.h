#pragma once

#include "engine/base/SourceLocation.h"
#include "engine/ui/Widget.h"

#include <string_view>

namespace engine {
class AudioEngine;
} // namespace engine
namespace engine::ui {
class WidgetLayer;
} // namespace engine::ui

// What every screen does with the widgets of its layout.

// The widget of that name in the screen's widget layer. A missing one is reported through the
// engine's assertion log at the caller's place, as `operation`, a space, `variablePrefix` and
// the name, then "==NULL" ("void CGameLayer::Resurgence() pPanel_Rresurgence==NULL"), and null
// comes back so the caller goes on.
engine::ui::Widget* findLayoutWidget(const engine::ui::WidgetLayer* ui, const char* name,
                                     std::string_view operation, std::string_view variablePrefix,
                                     engine::SourceLocation caller);

// Every button sounds on touch down and acts on touch up: plays the button sound for a touch
// down and says whether this is the touch up.
bool isButtonRelease(engine::AudioEngine* audio, engine::ui::TouchEventType type);

// Hands a button's touch events to a handler of the screen.
template <typename Screen>
void wireButton(engine::ui::Widget* button, Screen* screen,
                void (Screen::*handler)(engine::Ref*, engine::ui::TouchEventType)) {
    if (button) {
        button->addTouchEventListener(
            [screen, handler](engine::Ref* sender, engine::ui::TouchEventType type) {
                (screen->*handler)(sender, type);
            });
    }
}
