#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varn::test {

// Decodes the 8-bit RGBA, non-interlaced PNGs the client writes (every row filter), so
// tests can check what a screenshot file holds rather than what was meant to go in it.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // top row first
};

bool ReadPng(const std::string& path, PngImage& image, std::string& error);
bool DecodePng(const std::vector<std::uint8_t>& bytes, PngImage& image, std::string& error);

}  // namespace varn::test
