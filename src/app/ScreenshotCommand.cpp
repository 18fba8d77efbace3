/*
 * Checks the size text, then passes the options to the function held in g_screenshot. The size is
 * checked first, so a malformed one is a usage error even in a build without a client.
 */
#include "app/ScreenshotCommand.h"

#include <charconv>
#include <ostream>

#include "app/ExitCode.h"

namespace varn {

std::function<int(const ScreenshotOptions&, std::ostream&, std::ostream&)> g_screenshot;

namespace {
constexpr int kMaxSide = 8192;
}  // namespace

bool ParseScreenshotSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    int w = 0, h = 0;
    auto [wEnd, wError] = std::from_chars(begin, begin + x, w);
    auto [hEnd, hError] = std::from_chars(begin + x + 1, end, h);
    // Both numbers must use up their whole side: "1280x720" passes, while "1280x720p" stops before
    // the end and "x720" has no width. A number too large for int fails through its error code.
    if (wError != std::errc() || hError != std::errc() || wEnd != begin + x || hEnd != end) return false;
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) return false;
    // Written after the last check, so a refused size leaves the caller's values alone.
    width = w;
    height = h;
    return true;
}

int RunScreenshot(ScreenshotOptions options, const std::string& size, std::ostream& out, std::ostream& err) {
    // An empty size keeps the width and height already in the options.
    if (!size.empty() && !ParseScreenshotSize(size, options.width, options.height)) {
        err << "varn screenshot: --size '" << size << "' is not WIDTHxHEIGHT with each side 1.." << kMaxSide << "\n";
        return kExitUsage;
    }
    if (!g_screenshot) {
        err << "varn screenshot: this build has no desktop client\n";
        return kExitFailed;
    }
    return g_screenshot(options, out, err);
}

}  // namespace varn
