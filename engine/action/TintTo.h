#pragma once

#include "engine/action/Action.h"
#include "engine/base/Color.h"

#include <cstdint>

namespace engine {

// Changes its target's colour from its colour at the start to a fixed one, channel by channel,
// and ends on it exactly.
class TintTo : public ActionInterval {
public:
    static TintTo* create(double duration, const Color3B& color);
    static TintTo* create(double duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    TintTo* clone() const override;

    const Color3B& getEndColor() const { return endColor; }

private:
    TintTo(double duration, const Color3B& color);

    Color3B startColor;
    Color3B endColor;
};

} // namespace engine
