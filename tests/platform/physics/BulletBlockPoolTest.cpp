/*
 * Checks the memory that Bullet's aligned allocator hands out: it must be zeroed and aligned, and
 * with the pool installed a freed block must serve a later request.
 */
#include <cstdint>
#include <cstring>

#include <gtest/gtest.h>
#include <LinearMath/btAlignedAllocator.h>

#include "platform/physics/BulletBlockPool.h"

namespace varn::test {
namespace {

bool AllZero(const unsigned char* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

// Bullet counts on fresh blocks being zeroed and aligned as asked, also when a block comes back
// from the pool after it was written to.
TEST(BulletBlockPoolTest, ReusedBlocksComeBackZeroedAndAligned) {
    struct Case {
        std::size_t size;
        int alignment;
    };
    // Small and large sizes, and one alignment stricter than 16.
    for (const Case c : {Case{24, 16}, Case{400, 16}, Case{100, 64}, Case{20000, 16}}) {
        SCOPED_TRACE(c.size);
        void* first = btAlignedAlloc(c.size, c.alignment);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % static_cast<std::uintptr_t>(c.alignment), 0u);
        EXPECT_TRUE(AllZero(static_cast<unsigned char*>(first), c.size));
        // Fills the block with non-zero bytes, so that leftovers would show if it is handed out
        // again uncleared.
        std::memset(first, 0xAB, c.size);
        btAlignedFree(first);
        void* second = btAlignedAlloc(c.size, c.alignment);
        ASSERT_NE(second, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(second) % static_cast<std::uintptr_t>(c.alignment), 0u);
        EXPECT_TRUE(AllZero(static_cast<unsigned char*>(second), c.size));
        btAlignedFree(second);
    }
}

TEST(BulletBlockPoolTest, FreedSmallBlocksServeTheNextOfTheirSize) {
    // Without the pool nothing promises that a freed block is reused, so there is nothing to
    // check.
    if (!BulletBlockPool::Install()) GTEST_SKIP() << "Bullet stays on the system allocator in this build";
    void* block = btAlignedAlloc(96, 16);
    btAlignedFree(block);
    // Read after the free, so the count includes the block that the next request takes.
    const long spare = BulletBlockPool::SpareBlocks();
    // A request for 90 bytes gets the block freed at 96, because sizes are grouped rather than
    // matched exactly.
    void* again = btAlignedAlloc(90, 16);
    EXPECT_EQ(again, block);
    EXPECT_EQ(BulletBlockPool::SpareBlocks(), spare - 1);
    btAlignedFree(again);
}

}  // namespace
}  // namespace varn::test
