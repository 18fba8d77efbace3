/*
 * Turns the bytes of a PNG into rows of RGBA pixels. ReadPng loads a whole file and hands it to
 * DecodePng, which checks the signature, walks the chunks, joins and inflates the image data, and
 * leaves Unfilter to undo the prediction in each row. A failure returns false with a reason in
 * error, and image may by then be partly filled, so use it only after true.
 */
#include "PngReader.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace varn::test {

namespace {
// Each byte is widened to unsigned before its shift, since a plain byte would become a signed int
// and 24 places could reach the sign bit. Bytes 0, 0, 1, 2 give 258.
std::uint32_t BigEndian(const std::uint8_t* p) {
    return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
           (static_cast<std::uint32_t>(p[2]) << 8) | p[3];
}

// Picks whichever of left, above and upper left is nearest to a + b - c. For 10, 20 and 12 the
// estimate is 18, the distances are 8, 2 and 6, and the result is 20. Ties go to a, then b, and
// that order must match the encoder's or the pixels come out wrong.
std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

bool Unfilter(const std::vector<std::uint8_t>& raw, PngImage& image, std::string& error) {
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    // Each row is one filter byte and then its pixels, so a 3 by 2 image needs (12 + 1) * 2 = 26
    // bytes.
    if (raw.size() != (stride + 1) * static_cast<std::size_t>(image.height)) {
        error = "image data has the wrong size";
        return false;
    }
    image.rgba.assign(stride * static_cast<std::size_t>(image.height), 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t filter = raw[static_cast<std::size_t>(y) * (stride + 1)];
        const std::uint8_t* in = raw.data() + static_cast<std::size_t>(y) * (stride + 1) + 1;
        std::uint8_t* out = image.rgba.data() + static_cast<std::size_t>(y) * stride;
        // Prediction works from rows already restored in the output, not from the filtered input,
        // so rows must be decoded from the top down.
        const std::uint8_t* above = y > 0 ? out - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            // The left neighbour is four bytes back, the same channel of the previous pixel.
            // Neighbours outside the image count as 0.
            const int a = i >= 4 ? out[i - 4] : 0;
            const int b = above != nullptr ? above[i] : 0;
            const int c = (above != nullptr && i >= 4) ? above[i - 4] : 0;
            int predicted = 0;
            switch (filter) {
                case 0:
                    predicted = 0;
                    break;
                case 1:
                    predicted = a;
                    break;
                case 2:
                    predicted = b;
                    break;
                case 3:
                    predicted = (a + b) / 2;
                    break;
                case 4:
                    predicted = Paeth(a, b, c);
                    break;
                default:
                    error = "unknown row filter " + std::to_string(filter);
                    return false;
            }
            // The sum wraps at 256, as the filters require: 250 plus a prediction of 10 gives 4.
            out[i] = static_cast<std::uint8_t>(in[i] + predicted);
        }
    }
    return true;
}
}  // namespace

bool DecodePng(const std::vector<std::uint8_t>& bytes, PngImage& image, std::string& error) {
    static const std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 8 || !std::equal(kSignature, kSignature + 8, bytes.begin())) {
        error = "not a PNG file";
        return false;
    }
    std::vector<std::uint8_t> compressed;
    std::size_t at = 8;
    bool ended = false;
    // Twelve is what a chunk takes besides its data: four bytes each for length, type and CRC.
    while (at + 12 <= bytes.size() && !ended) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        // A chunk that claims more bytes than remain stops the walk, and the file is then reported
        // as ending before IEND.
        if (at + 12 + length > bytes.size()) break;
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        const std::uint8_t* data = &bytes[at + 8];
        // The CRC covers the type and the data but not the length, hence the start at the type and
        // the extra four.
        const uLong crc = crc32(0L, &bytes[at + 4], length + 4);
        if (crc != BigEndian(data + length)) {
            error = "bad CRC in chunk " + type;
            return false;
        }
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian(data));
            image.height = static_cast<int>(BigEndian(data + 4));
            if (data[8] != 8 || data[9] != 6 || data[12] != 0) {
                error = "only 8-bit RGBA without interlacing is read";
                return false;
            }
        } else if (type == "IDAT") {
            // The compressed stream may be split over several chunks at any byte, so the pieces
            // are joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (type == "IEND") {
            ended = true;
        }
        at += 12 + length;
    }
    if (!ended) {
        error = "the file ends before its IEND chunk";
        return false;
    }
    std::vector<std::uint8_t> raw((static_cast<std::size_t>(image.width) * 4 + 1) *
                                  static_cast<std::size_t>(image.height));
    // Goes in as the room available and comes back as the bytes written. Too much data fails to
    // inflate, and too little is caught by the size check in Unfilter.
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (uncompress(raw.data(), &rawSize, compressed.data(), static_cast<uLong>(compressed.size())) != Z_OK) {
        error = "the image data does not inflate";
        return false;
    }
    raw.resize(rawSize);
    return Unfilter(raw, image, error);
}

bool ReadPng(const std::string& path, PngImage& image, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, image, error);
}

}  // namespace varn::test
