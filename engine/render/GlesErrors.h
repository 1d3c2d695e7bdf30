#pragma once

#include <array>

namespace engine {

// Reads GL's error flag after a call and logs what went wrong with the call's name, once per
// call: a driver that refuses something does so every frame, and one line says all there is
// to say. The names are string literals, kept by address, so a check allocates nothing.
class GlesErrors {
public:
    // True when GL reported no error since the last check.
    bool check(const char* call);
    // Every call may log again (a new context is a new driver state).
    void forget() { loggedCount = 0; }

private:
    bool alreadyLogged(const char* call) const;

    static constexpr int kMostCalls = 32;
    std::array<const char*, kMostCalls> logged{};
    int loggedCount = 0;
};

} // namespace engine
