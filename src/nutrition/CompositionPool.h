#pragma once
// Where compositions and their two lists are allocated.
//
// A recipe's calculation files a copy of every ingredient into its
// ingredient list, so whole-database calculations make and drop millions of
// small objects of three sizes. The general-purpose heap spends more time
// sorting its free chunks than the sums take; a free list per block size
// makes both a few instructions. Blocks are kept for reuse, never returned:
// the pool holds the peak of live objects. The calculation runs on one
// thread; each thread has pools of its own, and a block freed on another
// thread simply joins that thread's pool.

#include <cstddef>
#include <memory>

namespace CompositionPool {

void* Allocate(std::size_t bytes);
void Free(void* block, std::size_t bytes) noexcept;

template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept
    {
        return true;
    }
};

// make_shared through the pool.
template <typename T>
std::shared_ptr<T> MakeShared()
{
    return std::allocate_shared<T>(Allocator<T>());
}

}  // namespace CompositionPool
