#pragma once

#include <cstddef>

namespace varn {

// What one frame cost the GPU side: what F3 shows and the benchmark reports.
struct RenderStats {
    std::size_t drawCalls = 0;
    std::size_t instances = 0;
    std::size_t triangles = 0;
    std::size_t lineTriangles = 0;
    std::size_t particles = 0;
    std::size_t uiDrawCalls = 0;

    void Clear() { *this = RenderStats{}; }
};

}  // namespace varn
