#pragma once

#include "Classes/objects/Boss.h"

// The last boss: six patterns every 18 s, and a homing rocket every 3 s whatever it is
// firing.
class CBoss05 : public CBoss {
public:
    static CBoss05* createBoss();

    void fire01(float dt); // lasers
    void fire02(float dt); // wide spiral
    void fire03(float dt); // scatter
    void fire04(float dt); // rings
    void fire05(float dt); // aimed line
    void fire06(float dt); // spiral

protected:
    CBoss05();
};
