/*
 * Turns each input callback the layer receives into text appended to one public list, which a test
 * can compare with what it expects. Keys and touches end in the same record step, so their order
 * relative to each other is kept. Nothing in the class empties the list.
 */
#pragma once

#include "engine/base/Create.h"
#include "engine/scene/Layer.h"

#include <string>
#include <vector>

namespace platform_test {

// A layer that takes every key and touch and writes down what reached it.
class RecordingLayer : public engine::Layer {
public:
    // Input is switched on only after init() has succeeded; on failure the callback returns false
    // before either switch is set. The private constructor leaves this as the way to get an
    // instance.
    static RecordingLayer* create() {
        return engine::created(new RecordingLayer(), [](RecordingLayer* layer) {
            if (!layer->init()) {
                return false;
            }
            layer->setKeypadEnabled(true);
            layer->setTouchEnabled(true);
            return true;
        });
    }

    void onArrowPressed(int code) override { record("arrowPressed " + std::to_string(code)); }
    void onArrowReleased(int code) override { record("arrowReleased " + std::to_string(code)); }
    void onCenterPressed() override { record("center"); }
    void onEnterPressed() override { record("enter"); }
    void onBackPressed() override { record("back"); }

    void onTouchesBegan(const std::vector<engine::Touch>& touches) override {
        recordTouches("began", touches);
    }
    void onTouchesMoved(const std::vector<engine::Touch>& touches) override {
        recordTouches("moved", touches);
    }
    void onTouchesEnded(const std::vector<engine::Touch>& touches) override {
        recordTouches("ended", touches);
    }

    std::vector<std::string> calls;

private:
    RecordingLayer() = default;
    void record(std::string call) { calls.push_back(std::move(call)); }
    // Writes one entry per touch, so an empty list records nothing. Coordinates lose their
    // fraction: touch 3 beginning at (12.9, 40.2) becomes "began 3 12,40".
    void recordTouches(const char* phase, const std::vector<engine::Touch>& touches) {
        for (const engine::Touch& t : touches) {
            record(std::string(phase) + " " + std::to_string(t.id) + " " +
                   std::to_string(static_cast<int>(t.location.x)) + "," +
                   std::to_string(static_cast<int>(t.location.y)));
        }
    }
};

} // namespace platform_test
