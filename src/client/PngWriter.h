#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varn {

// Writes 8-bit RGBA images as PNG files (zlib for the compressed stream and the CRCs).
class PngWriter {
public:
    // rgba holds width * height * 4 bytes, top row first.
    static std::vector<std::uint8_t> Encode(int width, int height, const std::uint8_t* rgba);
    // Returns false and sets error (naming the file) when the image is empty or the file
    // cannot be written.
    static bool Write(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error);

private:
    static void AppendChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data);
    static void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value);
};

}  // namespace varn
