#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace host {

// Where the game stands at one moment, as a replay keeps it: one 64-bit digest of everything,
// and the digests of its groups (the data store, the random stream, the craft, the enemies,
// ...) with how many objects each holds, so a replay that went another way can say where.
// The game computes it; the hosts only compare and write it.
struct StateCheck {
    struct Group {
        std::string name; // one word: "data", "enemies"
        std::uint64_t count = 0;
        std::uint64_t digest = 0;
        bool operator==(const Group&) const = default;
    };

    std::uint64_t digest = 0;
    std::vector<Group> groups;

    bool operator==(const StateCheck&) const = default;
};

// How the host asks the game for its state check.
using StateDigester = std::function<StateCheck()>;

// 16 lower-case hex digits, leading zeros kept.
std::string digestHex(std::uint64_t digest);

// What differs between a recorded check and the game's own, for a person: "enemies (12
// recorded, 11 now), bullets", the groups in the recorded order, a group only one side has
// included. Empty when they agree.
std::string describeDifference(const StateCheck& recorded, const StateCheck& now);

} // namespace host
