#pragma once
// Counts heap allocations made by the whole benchmark program (operator new is replaced in
// alloc_counter.cpp), so a benchmark can report allocations per frame beside its time.
#include <cstdint>

namespace zen::bench {

uint64_t Allocations();

// Allocations made since construction.
class AllocationScope {
public:
    AllocationScope() : start_(Allocations()) {}
    uint64_t Count() const { return Allocations() - start_; }

private:
    uint64_t start_;
};

}  // namespace zen::bench
