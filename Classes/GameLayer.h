#pragma once

#include "engine/scene/Layer.h"

// The battle.
//
// For now an empty screen of one plain colour that takes no input; the real screen replaces
// this class.
class CGameLayer : public engine::Layer {
public:
    static CGameLayer* create();
    bool init() override;

protected:
    CGameLayer() = default;
};
