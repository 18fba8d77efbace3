/*
 * Checks the PNG encoder by decoding its output with the tests' own reader and comparing every
 * byte. Made-up pixels go through Encode and DecodePng in memory, and failed writes must explain
 * themselves in the error text. A last test bounds the size of a flat picture.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "PngReader.h"
#include "client/PngWriter.h"

namespace varn {
namespace {

// Neighbouring bytes differ, so a shifted row or swapped channel shows. Byte 7 is 259 + 1 = 260,
// kept as 4.
std::vector<std::uint8_t> Pattern(int width, int height) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width * height * 4));
    for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>((i * 37 + i / 7) & 0xff);
    return rgba;
}

TEST(PngWriterTest, WhatIsWrittenDecodesToTheSamePixels) {
    for (auto [width, height] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{64, 1}, std::pair{17, 33}}) {
        const auto rgba = Pattern(width, height);
        test::PngImage image;
        std::string error;
        ASSERT_TRUE(test::DecodePng(PngWriter::Encode(width, height, rgba.data()), image, error)) << error;
        EXPECT_EQ(image.width, width);
        EXPECT_EQ(image.height, height);
        EXPECT_EQ(image.rgba, rgba) << width << "x" << height;
    }
}

TEST(PngWriterTest, AFileThatCannotBeWrittenIsReportedByName) {
    const auto rgba = Pattern(2, 2);
    std::string error;
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/shot.png", 2, 2, rgba.data(), error));
    EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
    EXPECT_FALSE(PngWriter::Write("empty.png", 0, 2, rgba.data(), error));
    EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST(PngWriterTest, LargeFlatAreasCompressWell) {
    std::vector<std::uint8_t> sky(static_cast<std::size_t>(640 * 360 * 4), 200);
    // The 921,600 bytes of one value must shrink to under 10,000.
    EXPECT_LT(PngWriter::Encode(640, 360, sky.data()).size(), 10000u);
}

}  // namespace
}  // namespace varn
