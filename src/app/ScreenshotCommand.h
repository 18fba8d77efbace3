#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace varn {

// What `varn screenshot SCENE OUT.png [--seconds S] [--size WxH]` renders.
struct ScreenshotOptions {
    std::string scene;   // name or build index
    std::string output;  // the PNG to write
    double seconds = 1.0;
    int width = 1280;
    int height = 720;
    // Interface objects clicked at the centre of their rectangle, in order, once the seconds
    // have run; the picture is then taken a second later (the phone button, to picture the
    // phone open).
    std::vector<std::string> taps;
    // Interface objects pressed and held down (a second after the taps, each by a finger of its
    // own) until the picture, taken `holdSeconds` later: the nitro held, the gas pedal down.
    std::vector<std::string> holds;
    double holdSeconds = 2.0;
    // The saved-progress store; empty: a fresh temporary one, so pictures neither depend on
    // nor change anyone's saved game.
    std::string storePath;
};

// Set by the desktop client when it is part of the build; null otherwise.
extern std::function<int(const ScreenshotOptions&, std::ostream& out, std::ostream& err)> g_screenshot;

// "1280x720" into width and height (each 1..8192); false for anything else.
bool ParseScreenshotSize(const std::string& text, int& width, int& height);
// Reads the size, then hands over to the client. Exit codes as for every command.
int RunScreenshot(ScreenshotOptions options, const std::string& size, std::ostream& out, std::ostream& err);

}  // namespace varn
