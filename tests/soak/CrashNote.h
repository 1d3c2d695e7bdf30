#pragma once

#include <cstdint>

namespace soak {

// Tells which seed and step a soak run was at when the process dies (a sanitizer's report, a
// failed check that aborts, a crash), so the run can be replayed. One note at a time; it
// stands while it lives.
class CrashNote {
public:
    explicit CrashNote(std::uint64_t seed);
    ~CrashNote();
    CrashNote(const CrashNote&) = delete;
    CrashNote& operator=(const CrashNote&) = delete;

    void atStep(std::uint64_t step);
};

} // namespace soak
