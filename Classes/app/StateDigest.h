#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A fingerprint of where the game stands, for replays: two runs that agree on it stand in the
// same place. It covers the data store's battle state and progress, the game's random stream
// (lrand48), the running screen's layer, the battle layer's own state, and every game object
// of the running scene: the craft, the air enemies, the bosses, the bullets, the items and the
// bombs, each by its kind, state, position (to 1/1000 px) and hit points. Sounds, pictures and
// the window are left out: they differ between hosts and change nothing in the game.
//
// Reading it changes nothing, the random stream included (the data store it reads is built
// when the game launches).
struct StateDigest {
    struct Group {
        std::string name;
        std::uint64_t count = 0; // the objects (or records) in the group
        std::uint64_t digest = 0;
    };

    std::uint64_t digest = 0; // of every group, in order
    // data, random, layer, battle, craft, enemies, bosses, bullets, items, bombs
    std::vector<Group> groups;
};

StateDigest digestGameState();
