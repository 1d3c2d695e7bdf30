#pragma once

#include "engine/scene/Layer.h"

// The select screens: hangar, level selection, settings and exit.
//
// For now an empty screen of one plain colour that takes no input; the real screen replaces
// this class.
class SelectUILayer : public engine::Layer {
public:
    static SelectUILayer* create();
    bool init() override;

protected:
    SelectUILayer() = default;
};
