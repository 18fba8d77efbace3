/*
 * Splits an http or https address into scheme, host, port and request target, and refuses any
 * other with a message quoting it. Parse checks the whole text first, then scheme, user name, host
 * and port, and stops at the first failure. Each failure goes through Fail, which quotes the
 * address by way of Printable.
 */
#include "platform/app/WebUrl.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/PrintableText.h"

namespace varn {
namespace {

bool Fail(std::string_view url, const std::string& reason, std::string& error) {
    error = "bad URL '" + WebUrl::Printable(url) + "': " + reason;
    return false;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool HasBlankOrControl(std::string_view text) {
    // Taken as unsigned, bytes from 0x80 up compare above ' '; as negative chars they would count
    // as blanks.
    return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7f; });
}

bool IsHostName(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '-' || c == '_';
    });
}

// Parses the digits after ':'; 0 when they are not a port number.
int ParsePort(std::string_view digits) {
    // At most five digits keep the sum within 99999, so it cannot overflow; "65535" passes,
    // "65536" and "0" both give 0.
    if (digits.empty() || digits.size() > 5) return 0;
    int port = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return 0;
        port = port * 10 + (c - '0');
    }
    return port <= 65535 ? port : 0;
}

}  // namespace

std::string WebUrl::Printable(std::string_view url) {
    std::string shown = PrintableText::Escape(url, kLongestPrintable);
    if (url.size() > kLongestPrintable) shown += "... (" + std::to_string(url.size()) + " characters)";
    return shown;
}

bool WebUrl::Parse(std::string_view url, WebUrl& out, std::string& error) {
    // After a failure `out` may hold the parts parsed so far, so it is meaningful only when true
    // is returned.
    out = WebUrl{};
    if (url.empty()) return Fail(url, "the address is empty", error);
    if (HasBlankOrControl(url)) return Fail(url, "it contains a blank or a control character", error);
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return Fail(url, "it has no scheme (expected http:// or https://)", error);
    out.scheme = Lower(url.substr(0, schemeEnd));
    if (out.scheme != "http" && out.scheme != "https") {
        return Fail(url, "the scheme must be http or https, not '" + out.scheme + "'", error);
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    rest = rest.substr(0, rest.find('#'));
    const std::size_t pathStart = rest.find_first_of("/?");
    std::string_view authority = rest.substr(0, pathStart);
    out.target = pathStart == std::string_view::npos ? "/" : std::string(rest.substr(pathStart));
    if (out.target.front() == '?') out.target.insert(out.target.begin(), '/');
    if (authority.find('@') != std::string_view::npos)
        return Fail(url, "user names in addresses are not supported", error);

    std::string_view hostPart = authority;
    std::string_view portPart;
    // The last colon splits off the port, so "a:b:80" leaves the host "a:b", which IsHostName then
    // refuses.
    const std::size_t colon = authority.rfind(':');
    if (colon != std::string_view::npos) {
        hostPart = authority.substr(0, colon);
        portPart = authority.substr(colon + 1);
    }
    if (hostPart.empty()) return Fail(url, "it has no host", error);
    if (!IsHostName(hostPart)) return Fail(url, "'" + std::string(hostPart) + "' is not a host name", error);
    out.host = std::string(hostPart);
    if (colon != std::string_view::npos) {
        out.port = ParsePort(portPart);
        if (out.port == 0) return Fail(url, "'" + std::string(portPart) + "' is not a port from 1 to 65535", error);
    } else {
        out.port = out.scheme == "https" ? 443 : 80;
    }
    return true;
}

}  // namespace varn
