#pragma once

#include "Classes/objects/Boss.h"

// The first level's boss, the widest hull: a fan of shots, then curtains of lasers, every
// 6 s.
class CBoss01 : public CBoss {
public:
    static CBoss01* createBoss();

    void fire01(float dt); // lasers
    void fire02(float dt); // fan
    void fire03(float dt); // scatter
    void fire04(float dt); // rings
    void fire06(float dt); // spiral

protected:
    CBoss01();
};
