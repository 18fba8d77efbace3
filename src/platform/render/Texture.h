#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Color.h"

namespace varn {

// An image that materials, sprites and terrain layers refer to. Textures are shared
// assets (std::shared_ptr): the same texture object is seen by everything that uses it.
// Headless code only needs the name and size; pixels are optional and stored as RGBA8,
// row by row from the bottom row up.
class Texture {
public:
    // A size below 1 in either direction is reported and raised to 1.
    Texture(std::string name, int width, int height);
    static std::shared_ptr<Texture> Create(std::string name, int width, int height);

    const std::string& Name() const { return name_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    bool HasPixels() const { return !pixels_.empty(); }
    const std::vector<std::uint8_t>& Pixels() const { return pixels_; }
    // Replaces every pixel; the buffer must hold width x height x 4 bytes, else it is
    // refused with an error naming the texture and both sizes.
    bool SetPixels(std::vector<std::uint8_t> rgba);
    // Fills the whole texture with one colour (allocating the pixels on first use).
    void Fill(Color color);
    // Out-of-range coordinates are reported; reads then give clear black.
    void SetPixel(int x, int y, Color color);
    Color GetPixel(int x, int y) const;

    // Grows by one with every pixel change, so a renderer knows when to upload again.
    std::uint32_t Revision() const { return revision_; }

private:
    bool InBounds(int x, int y, std::string_view operation) const;

    std::string name_;
    int width_;
    int height_;
    std::vector<std::uint8_t> pixels_;
    std::uint32_t revision_ = 0;
};

}  // namespace varn
