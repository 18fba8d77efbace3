#include "platform/physics/BulletBlockPool.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include <LinearMath/btAlignedAllocator.h>

namespace varn {
namespace {

// Every block starts with a header of one alignment unit: its size class (0 for a block from the
// system) and, for system blocks, where the system's block begins.
constexpr std::size_t kUnit = 16;
constexpr std::size_t kMaxPooled = 4096;
constexpr std::size_t kClasses = kMaxPooled / kUnit + 1;

struct Header {
    std::size_t sizeClass;
    void* base;
};
static_assert(sizeof(Header) <= kUnit);

struct FreeBlock {
    FreeBlock* next;
};

struct Pool {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> lists{};
    long spare = 0;
};

Pool& ThePool() {
    // Never destroyed: Bullet objects with static lifetime may free their blocks after main.
    static Pool* pool = new Pool();
    return *pool;
}

void* SystemBlock(std::size_t size, std::size_t alignment) {
    const std::size_t front = alignment > kUnit ? alignment : kUnit;
    void* base = nullptr;
    if (posix_memalign(&base, front, front + size) != 0) return nullptr;
    auto* block = static_cast<unsigned char*>(base) + front;
    std::memset(block, 0, size);
    *reinterpret_cast<Header*>(block - kUnit) = Header{0, base};
    return block;
}

// Bullet's own allocator hands out zeroed blocks, so these are zeroed too.
void* Allocate(std::size_t size, int alignment) {
    const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : kUnit;
    if (align > kUnit || size > kMaxPooled) return SystemBlock(size, align);
    const std::size_t sizeClass = size == 0 ? 1 : (size + kUnit - 1) / kUnit;
    Pool& pool = ThePool();
    {
        std::lock_guard<std::mutex> lock(pool.mutex);
        if (FreeBlock* block = pool.lists[sizeClass]) {
            pool.lists[sizeClass] = block->next;
            --pool.spare;
            std::memset(block, 0, sizeClass * kUnit);
            return block;
        }
    }
    // malloc's blocks are aligned to 16 bytes on the platforms this runs on.
    auto* base = static_cast<unsigned char*>(std::malloc(kUnit + sizeClass * kUnit));
    if (base == nullptr) return nullptr;
    std::memset(base + kUnit, 0, sizeClass * kUnit);
    *reinterpret_cast<Header*>(base) = Header{sizeClass, base};
    return base + kUnit;
}

void Free(void* pointer) {
    if (pointer == nullptr) return;
    auto* block = static_cast<unsigned char*>(pointer);
    const Header header = *reinterpret_cast<const Header*>(block - kUnit);
    if (header.sizeClass == 0) {
        std::free(header.base);
        return;
    }
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    auto* spare = reinterpret_cast<FreeBlock*>(pointer);
    spare->next = pool.lists[header.sizeClass];
    pool.lists[header.sizeClass] = spare;
    ++pool.spare;
}

void* AllocateUnaligned(std::size_t size) {
    return Allocate(size, static_cast<int>(kUnit));
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUsePool = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUsePool = false;
#else
constexpr bool kUsePool = true;
#endif
#else
constexpr bool kUsePool = true;
#endif

}  // namespace

namespace {

// Every pair of touching shapes under a compound keeps its own short list of contact manifolds
// (one or a few entries), made the first time the pair touches. A crowd meeting more such pairs
// at once than ever before would take these from the system in the middle of play, so the pool
// starts with room for a crowd of them.
constexpr std::size_t kShortListSizes[] = {16, 32, 64};
constexpr int kShortListsKept = 1024;

void KeepSpareBlocks(std::size_t size, int count) {
    std::array<void*, kShortListsKept> blocks{};
    const int kept = count < kShortListsKept ? count : kShortListsKept;
    for (int i = 0; i < kept; ++i) blocks[i] = Allocate(size, static_cast<int>(kUnit));
    for (int i = 0; i < kept; ++i) Free(blocks[i]);
}

}  // namespace

bool BulletBlockPool::Install() {
    if (!kUsePool) return false;
    ThePool();
    for (const std::size_t size : kShortListSizes) KeepSpareBlocks(size, kShortListsKept);
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    btAlignedAllocSetCustom(&AllocateUnaligned, &Free);
    return true;
}

long BulletBlockPool::SpareBlocks() {
    Pool& pool = ThePool();
    std::lock_guard<std::mutex> lock(pool.mutex);
    return pool.spare;
}

}  // namespace varn
