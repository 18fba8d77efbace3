#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/ScreenshotCommand.h"

namespace varn {

class BuildList;
class Engine;

// Renders a scene to a PNG without showing a window: the scene is loaded, run at a fixed
// 1/60 s frame time with seed 1 for the given seconds, and the last frame is drawn off
// screen at the given size. With taps, the interface objects are clicked once those seconds
// have run, a second apart, and the picture is taken a second after the last. Works on a virtual display (Xvfb) with
// software OpenGL.
class SceneScreenshot {
public:
    // The `varn screenshot` command: 0 when written, 1 when it failed, 2 for bad options.
    static int Run(const ScreenshotOptions& options, std::ostream& out, std::ostream& err);
    // Renders into rgba (top row first); false with `error` set when it cannot.
    static bool Render(const BuildList& scenes, const ScreenshotOptions& options, std::vector<std::uint8_t>& rgba,
                       std::string& error);
    // Draws an engine as it is now (no step) to a PNG of that size: the end of a replay.
    static bool WriteEngine(Engine& engine, int width, int height, const std::string& path, std::string& error);
    static constexpr float kFrameTime = 1.0f / 60.0f;
    // How many frames at the end are drawn (the picture is the last).
    static constexpr long long kDrawnFrames = 2;
    // After taps, the picture is taken this much later.
    static constexpr double kTapSettleSeconds = 1.0;

private:
    static void StepUndrawn(Engine& engine, const ScreenshotOptions& options, long long frames);
    static bool Tap(Engine& engine, const std::vector<std::string>& taps, std::string& error);
    static bool CallOperation(const std::string& call, std::string& error);
    static bool Hold(Engine& engine, const std::vector<std::string>& holds, std::string& error);
    // Held objects are pressed by pointers from this id on (the taps click with the mouse's).
    static constexpr int kFirstHoldFinger = 10;
};

}  // namespace varn
