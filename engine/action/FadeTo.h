#pragma once

#include "engine/action/Action.h"

#include <cstdint>

namespace engine {

// Changes its target's opacity (0 transparent .. 255 opaque) from its value at the start to a
// fixed one, which it ends on exactly.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(double duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(double t) override;
    FadeTo* clone() const override;

    std::uint8_t getEndOpacity() const { return endOpacity; }

protected:
    FadeTo(double duration, std::uint8_t opacity);

private:
    std::uint8_t startOpacity = 255;
    std::uint8_t endOpacity;
};

} // namespace engine
