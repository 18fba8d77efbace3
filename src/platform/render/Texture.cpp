/*
 * Stores an image's size and its optional RGBA bytes. The buffer is either empty or exactly width
 * x height x 4 bytes, which the pixel offsets rely on; SetPixels and Fill are what establish it.
 * Colours are converted to bytes on writing and back to floats on reading, and each write raises
 * the revision.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Log.h"

namespace varn {
namespace {

// Keeps both sizes at 1 or more, so code dividing by them, such as Sprite::UvRect, needs no check
// of its own.
int PositiveSize(int size, const std::string& name, const char* what) {
    if (size >= 1) return size;
    Log::Error("Texture '" + name + "': " + what + " " + std::to_string(size) + " is not positive; using 1");
    return 1;
}

// Clamping first keeps the result within a byte; rounding then takes 0.5 to 127.5 and on to 128.
std::uint8_t ToByte(float channel) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// The size checks use name_ in their message, so it must be declared ahead of width_ and height_.
Texture::Texture(std::string name, int width, int height)
    : name_(std::move(name)),
      width_(PositiveSize(width, name_, "width")),
      height_(PositiveSize(height, name_, "height")) {}

std::shared_ptr<Texture> Texture::Create(std::string name, int width, int height) {
    return std::make_shared<Texture>(std::move(name), width, height);
}

bool Texture::SetPixels(std::vector<std::uint8_t> rgba) {
    // Widened before multiplying, so large sizes do not overflow int.
    const std::size_t expected = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    if (rgba.size() != expected) {
        Log::Error("Texture '" + name_ + "': " + std::to_string(rgba.size()) + " bytes given, " +
                   std::to_string(expected) + " needed for " + std::to_string(width_) + "x" + std::to_string(height_) +
                   " RGBA");
        return false;
    }
    pixels_ = std::move(rgba);
    ++revision_;
    return true;
}

void Texture::Fill(Color color) {
    pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    // The remainder by 4 picks the channel, repeating red, green, blue, alpha.
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = bytes[i % 4];
    ++revision_;
}

bool Texture::InBounds(int x, int y, std::string_view operation) const {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) return true;
    Log::Error("Texture '" + name_ + "': " + std::string(operation) + " at (" + std::to_string(x) + ", " +
               std::to_string(y) + ") is outside " + std::to_string(width_) + "x" + std::to_string(height_));
    return false;
}

void Texture::SetPixel(int x, int y, Color color) {
    if (!InBounds(x, y, "SetPixel")) return;
    // The first write allocates a clear image, which raises the revision once more than the pixel
    // itself does.
    if (pixels_.empty()) Fill(Color::Clear());
    // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    pixels_[at] = ToByte(color.r);
    pixels_[at + 1] = ToByte(color.g);
    pixels_[at + 2] = ToByte(color.b);
    pixels_[at + 3] = ToByte(color.a);
    ++revision_;
}

Color Texture::GetPixel(int x, int y) const {
    // Bounds are tested first, so an outside read is logged even when there are no pixels.
    if (!InBounds(x, y, "GetPixel") || pixels_.empty()) return Color::Clear();
    const std::size_t at =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    return {pixels_[at] / 255.0f, pixels_[at + 1] / 255.0f, pixels_[at + 2] / 255.0f, pixels_[at + 3] / 255.0f};
}

}  // namespace varn
