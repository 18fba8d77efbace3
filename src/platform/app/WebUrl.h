#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace varn {

// An http:// or https:// address taken apart for the HTTP client.
struct WebUrl {
    std::string scheme;  // "http" or "https", lower case
    std::string host;
    int port = 0;
    // The path and query sent in the request ("/" when the address has none).
    std::string target;

    // Fills `out` from `url`; on failure returns false and names the problem in `error`
    // ("bad URL 'ftp://x': the scheme must be http or https").
    static bool Parse(std::string_view url, WebUrl& out, std::string& error);
    // An address as a log line may show it, whatever it holds: control characters (a CR/LF
    // that would start a forged line) written as \xHH, and cut after kLongestPrintable.
    static constexpr std::size_t kLongestPrintable = 200;
    static std::string Printable(std::string_view url);
};

}  // namespace varn
