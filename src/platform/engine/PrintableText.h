#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varn {

// Outside text (a file's bytes, a server's answer, a URL) on its way into a log line or a
// one-line listing: control characters are written as \xHH, so a line break cannot start a
// forged line and terminal escapes never reach the terminal.
class PrintableText {
public:
    // The first `limit` bytes of `text`, control characters escaped; the caller says how it was
    // cut, in its own words.
    static std::string Escape(std::string_view text, std::size_t limit = std::string_view::npos);
};

}  // namespace varn
