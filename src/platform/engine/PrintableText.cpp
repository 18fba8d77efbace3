/*
 * Copies text byte by byte, writing control bytes as visible hex escapes.
 */
#include "platform/engine/PrintableText.h"

namespace varn {

std::string PrintableText::Escape(std::string_view text, std::size_t limit) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    // Unsigned, so UTF-8 bytes from 0x80 up don't turn negative and get escaped.
    for (const unsigned char c : text.substr(0, limit)) {
        if (c < ' ' || c == 0x7f) {
            shown += "\\x";
            shown += kHex[c >> 4];
            shown += kHex[c & 15];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

}  // namespace varn
