#pragma once

#include "Classes/objects/Boss.h"

// The second level's boss: rockets, lasers, a fan, a wide spiral and side lasers, every 15 s.
class CBoss02 : public CBoss {
public:
    static CBoss02* createBoss();

    void fire01(float dt); // lasers
    void fire02(float dt); // fan
    void fire03(float dt); // scatter
    void fire04(float dt); // rings
    void fire05(float dt); // side lasers
    void fire06(float dt); // wide spiral

protected:
    CBoss02();
};
