#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <vector>

namespace varn {

// An off-screen framebuffer (colour and depth) of a fixed size, for screenshots and tests
// that must not depend on the window's size.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;
    ~RenderTarget();

    bool Complete() const { return complete_; }
    void Bind() const;
    static void BindWindow();
    int Width() const { return width_; }
    int Height() const { return height_; }

    // The currently bound framebuffer's pixels as RGBA, top row first (GL reads bottom up).
    static void ReadPixels(int width, int height, std::vector<std::uint8_t>& rgba);

private:
    int width_, height_;
    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    bool complete_ = false;
};

}  // namespace varn
