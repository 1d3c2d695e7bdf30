#pragma once

#include "Classes/objects/Boss.h"

// The third level's boss: six patterns, from a line aimed at the plane to a falling wall,
// every 18 s.
class CBoss03 : public CBoss {
public:
    static CBoss03* createBoss();

    void fire01(float dt); // lasers
    void fire02(float dt); // wall
    void fire03(float dt); // scatter
    void fire04(float dt); // rings
    void fire05(float dt); // aimed line
    void fire06(float dt); // spiral

protected:
    CBoss03();
};
