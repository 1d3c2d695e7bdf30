#pragma once

#include <cstddef>

namespace test_support {

// Counts the calls of the global operator new (every form) made while the counter lives. A
// program that links this replaces the global allocation functions with counting ones that
// allocate with malloc; they count nothing while no counter lives. One counter at a time.
class AllocationCounter {
public:
    AllocationCounter();
    ~AllocationCounter();
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    std::size_t count() const;
};

} // namespace test_support
