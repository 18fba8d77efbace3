#pragma once

namespace varn {

// Bullet's heap blocks, kept for reuse. Bullet makes and frees small blocks as objects come and
// go (broadphase proxies and tree nodes, shapes, bodies, a compound's tree): a pooled traffic car
// switched back on, or a body added or removed, would otherwise go to the system allocator in the
// middle of play. Freed blocks up to a few kilobytes wait in a list per size and serve the next
// request of that size; bigger or more strictly aligned blocks go straight to the system.
// Install() must run before Bullet makes its first block (the physics world does it while the
// program starts); sanitizer builds leave Bullet on the system allocator, so that misuse of a
// freed block is still caught.
class BulletBlockPool {
public:
    static bool Install();
    // Blocks waiting for reuse, over all sizes (for tests and benchmarks).
    static long SpareBlocks();
};

}  // namespace varn
