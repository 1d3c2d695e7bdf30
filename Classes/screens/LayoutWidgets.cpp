/*
 * Looks up layout widgets by name with a report for missing ones, and turns a button's touch
 * events into a sound and a yes or no.
 */
#include "Classes/screens/LayoutWidgets.h"

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/ui/WidgetLayer.h"

#include <string>

engine::ui::Widget* findLayoutWidget(const engine::ui::WidgetLayer* ui, const char* name,
                                     std::string_view operation, std::string_view variablePrefix,
                                     engine::SourceLocation caller) {
    // A missing layer is handled like a missing widget, so callers may pass null.
    engine::ui::Widget* widget = ui ? ui->getWidgetByName(name) : nullptr;
    if (!widget) {
        std::string message(operation);
        message += ' ';
        message += variablePrefix;
        message += name;
        message += "==NULL";
        engine::assertLog(message.c_str(), caller.file_name(), caller.function_name(),
                          static_cast<int>(caller.line()));
    }
    return widget;
}

bool isButtonRelease(engine::AudioEngine* audio, engine::ui::TouchEventType type) {
    // Without audio only the sound is dropped; the answer stays the same.
    if (type == engine::ui::TouchEventType::Began && audio) {
        audio->playEffect("sounds/Button.ogg");
    }
    return type == engine::ui::TouchEventType::Ended;
}
