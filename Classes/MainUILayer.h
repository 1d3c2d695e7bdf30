#pragma once

#include "engine/scene/Layer.h"

// The title screen.
//
// For now an empty screen of one plain colour that takes no input; the real screen replaces
// this class.
class CMainUILayer : public engine::Layer {
public:
    static CMainUILayer* create();
    bool init() override;

protected:
    CMainUILayer() = default;
};
