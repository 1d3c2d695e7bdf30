#pragma once

#include "Classes/objects/Boss.h"

// The fourth level's boss: lasers, rings, a spiral, an aimed line and rockets, every 15 s.
class CBoss04 : public CBoss {
public:
    static CBoss04* createBoss();

    void fire01(float dt); // lasers
    void fire02(float dt); // wall
    void fire03(float dt); // scatter
    void fire04(float dt); // rings
    void fire05(float dt); // aimed line
    void fire06(float dt); // spiral

protected:
    CBoss04();
};
