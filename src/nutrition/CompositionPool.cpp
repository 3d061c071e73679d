#include "nutrition/CompositionPool.h"

#include <array>
#include <new>
#include <vector>

namespace CompositionPool {

namespace {

// Blocks are multiples of 16 bytes up to 1 KB; anything larger goes to the
// general heap.
constexpr std::size_t kGranule = 16;
constexpr std::size_t kClasses = 64;
constexpr std::size_t kBlocksPerChunk = 64;

struct FreeBlock {
    FreeBlock* next;
};

struct Pools {
    std::array<FreeBlock*, kClasses + 1> heads{};
    // The chunks stay allocated for the life of the process: a block still
    // in use at exit (a static holder) must not lose its memory.
    std::vector<void*> chunks;
};

Pools& ThisThread()
{
    static thread_local Pools* pools = new Pools();
    return *pools;
}

std::size_t ClassOf(std::size_t bytes)
{
    return (bytes + kGranule - 1) / kGranule;
}

void Refill(Pools& pools, std::size_t sizeClass)
{
    const std::size_t blockSize = sizeClass * kGranule;
    char* chunk = static_cast<char*>(::operator new(blockSize * kBlocksPerChunk));
    pools.chunks.push_back(chunk);
    for (std::size_t i = 0; i < kBlocksPerChunk; ++i) {
        auto* block = reinterpret_cast<FreeBlock*>(chunk + i * blockSize);
        block->next = pools.heads[sizeClass];
        pools.heads[sizeClass] = block;
    }
}

}  // namespace

void* Allocate(std::size_t bytes)
{
    const std::size_t sizeClass = ClassOf(bytes);
    if (sizeClass > kClasses || sizeClass == 0)
        return ::operator new(bytes);
    Pools& pools = ThisThread();
    if (!pools.heads[sizeClass])
        Refill(pools, sizeClass);
    FreeBlock* block = pools.heads[sizeClass];
    pools.heads[sizeClass] = block->next;
    return block;
}

void Free(void* block, std::size_t bytes) noexcept
{
    const std::size_t sizeClass = ClassOf(bytes);
    if (sizeClass > kClasses || sizeClass == 0) {
        ::operator delete(block);
        return;
    }
    Pools& pools = ThisThread();
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = pools.heads[sizeClass];
    pools.heads[sizeClass] = freed;
}

}  // namespace CompositionPool
