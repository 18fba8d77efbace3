/*
 * Parses hex colour text, checking the length and the leading # first so that every digit pair
 * lies inside the text. A bad digit travels up as a negative channel and fails the whole parse.
 */
#include "platform/engine/Color.h"

#include <string>

#include "platform/engine/Log.h"

namespace varn {

namespace {

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The channel written as two hex digits starting at `at`, scaled to 0..1; -1 if not hex.
float HexChannel(std::string_view text, std::size_t at) {
    const int high = HexDigitValue(text[at]);
    const int low = HexDigitValue(text[at + 1]);
    if (high < 0 || low < 0) return -1.0f;
    // Dividing by 255 makes FF exactly 1; "80" gives 128 / 255, about 0.502.
    return static_cast<float>(high * 16 + low) / 255.0f;
}

}  // namespace

std::optional<Color> Color::FromHex(std::string_view text) {
    const bool shapeOk = (text.size() == 7 || text.size() == 9) && text[0] == '#';
    if (shapeOk) {
        Color color;
        float* channels[] = {&color.r, &color.g, &color.b, &color.a};
        bool digitsOk = true;
        // Seven characters fill three channels and leave alpha at its default of 1; nine fill all
        // four.
        for (std::size_t i = 0; 1 + 2 * i < text.size(); ++i) {
            *channels[i] = HexChannel(text, 1 + 2 * i);
            digitsOk = digitsOk && *channels[i] >= 0.0f;
        }
        if (digitsOk) return color;
    }
    Log::Warning("Color::FromHex: \"" + std::string(text) + "\" is not #RRGGBB or #RRGGBBAA");
    return std::nullopt;
}

}  // namespace varn
