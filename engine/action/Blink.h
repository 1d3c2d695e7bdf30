#pragma once

#include "engine/action/Action.h"

namespace engine {

// Blinks its target `times` times within the duration: each blink is an equal slice of the
// time, hidden for its first half and shown for its second. When it ends, and also when it is
// removed early, the target gets back the visibility it had when the blinking started, so an
// interrupted blink never leaves a node hidden.
class Blink : public ActionInterval {
public:
    static Blink* create(double duration, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(double t) override;
    Blink* clone() const override;
    // Blinking looks the same backwards.
    Blink* reverse() const override;

    unsigned getTimes() const { return times; }

private:
    Blink(double duration, unsigned times);

    unsigned times;
    bool originalVisible = true;
};

} // namespace engine
