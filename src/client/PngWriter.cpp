/*
 * Turns RGBA pixels into a complete PNG in memory and stores it as a file. Encode lays out the
 * signature, the header, one compressed data chunk and the end chunk, each framed by AppendChunk.
 * Write checks the size and the pointer before calling it; Encode makes no such checks, so a
 * direct caller has to pass positive sizes and a full buffer.
 */
#include "client/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace varn {

// Shifting puts the highest byte first whatever the machine's own byte order: 1280 becomes 0, 0,
// 5, 0.
void PngWriter::AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
    out.push_back(static_cast<std::uint8_t>(value >> 24));
    out.push_back(static_cast<std::uint8_t>(value >> 16));
    out.push_back(static_cast<std::uint8_t>(value >> 8));
    out.push_back(static_cast<std::uint8_t>(value));
}

void PngWriter::AppendChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    // The length counts the data alone, so the empty IEND chunk stores 0 and takes 12 bytes in
    // all.
    AppendBigEndian(out, static_cast<std::uint32_t>(data.size()));
    // Kept as an offset because the inserts below may move the vector's storage and leave a
    // pointer dangling.
    const std::size_t typeStart = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the chunk type and its data, not the length.
    const uLong crc = crc32(0L, out.data() + typeStart, static_cast<uInt>(out.size() - typeStart));
    AppendBigEndian(out, static_cast<std::uint32_t>(crc));
}

std::vector<std::uint8_t> PngWriter::Encode(int width, int height, const std::uint8_t* rgba) {
    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, static_cast<std::uint32_t>(width));
    AppendBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter set, no interlace
    AppendChunk(out, "IHDR", header);

    // Each row is prefixed by its filter: "up" (2) shrinks large flat areas of sky and road.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    // One more byte per row holds the filter: a 2 by 2 image takes (8 + 1) * 2 = 18 bytes.
    std::vector<std::uint8_t> raw((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        const std::uint8_t* source = rgba + static_cast<std::size_t>(y) * rowBytes;
        row[0] = 2;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // The difference is taken from the unfiltered row above, with zeros above the first
            // row. It wraps at 256: 10 below 12 stores 254, and a decoder's sum wraps back to 10.
            const std::uint8_t above = y > 0 ? source[i - rowBytes] : 0;
            row[1 + i] = static_cast<std::uint8_t>(source[i] - above);
        }
    }
    // compressedSize goes in as the room available, the worst case for this input, and comes out
    // as the length used; the resize then drops the unused tail.
    uLongf compressedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> compressed(compressedSize);
    compress2(compressed.data(), &compressedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    compressed.resize(compressedSize);
    AppendChunk(out, "IDAT", compressed);
    AppendChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        error = "cannot write '" + path + "': the image is empty";
        return false;
    }
    const std::vector<std::uint8_t> bytes = Encode(width, height, rgba);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes what is still buffered, so a full disk may show up only here. It is done
    // even after a short write, so the file never stays open.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = "cannot write '" + path + "': the disk refused the data";
        return false;
    }
    return true;
}

}  // namespace varn
