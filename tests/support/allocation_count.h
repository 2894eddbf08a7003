#pragma once
// Counts the large allocations made on one thread. This header replaces operator new for the
// whole test program: include it in one source file of a program only.

#include <cstddef>
#include <cstdlib>
#include <new>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TOLVANE_UNDER_ASAN 1  // clang
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(TOLVANE_UNDER_ASAN)
#define TOLVANE_COUNTS_ALLOCATIONS 0  // the sanitizer owns operator new
#else
#define TOLVANE_COUNTS_ALLOCATIONS 1
#endif

namespace testsupport {

inline constexpr size_t kLargeAllocation = 64 * 1024;

namespace allocation_count {
inline thread_local bool counting = false;
inline thread_local int count = 0;
inline thread_local size_t bytes = 0;
}  // namespace allocation_count

// While it lives, counts the allocations of at least kLargeAllocation bytes made on this thread.
class LargeAllocations {
public:
    LargeAllocations()
    {
        allocation_count::count = 0;
        allocation_count::bytes = 0;
        allocation_count::counting = true;
    }
    ~LargeAllocations() { allocation_count::counting = false; }
    LargeAllocations(const LargeAllocations&) = delete;
    LargeAllocations& operator=(const LargeAllocations&) = delete;

    int count() const { return allocation_count::count; }
    size_t bytes() const { return allocation_count::bytes; }
};

}  // namespace testsupport

#if TOLVANE_COUNTS_ALLOCATIONS
void* operator new(size_t size)
{
    if (testsupport::allocation_count::counting && size >= testsupport::kLargeAllocation) {
        ++testsupport::allocation_count::count;
        testsupport::allocation_count::bytes += size;
    }
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept { std::free(block); }

void operator delete(void* block, size_t) noexcept { std::free(block); }
#endif
