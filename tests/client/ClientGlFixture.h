#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "client/ClientView.h"
#include "client/ClientWindow.h"
#include "client/RenderTarget.h"
#include "platform/engine/Color.h"
#include "platform/render/Rect.h"

namespace varn {

class Engine;

// A hidden window with the client's view, for tests that draw for real (on a virtual
// display with software OpenGL under ctest). Frames are drawn off screen at kWidth x
// kHeight and read back top row first.
class ClientGlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override;
    void TearDown() override;

    // Draws the engine's current state (no step) and reads the picture back.
    void Draw(Engine& engine, std::vector<std::uint8_t>& rgba);
    // The same at another screen size (the picture is that size).
    void DrawAt(Engine& engine, std::vector<std::uint8_t>& rgba, int width, int height);
    // Steps the engine at 1/60 s with the screen set up as the client sets it.
    static void Run(Engine& engine, int frames);

    static Color PixelAt(const std::vector<std::uint8_t>& rgba, int x, int yFromBottom);
    static std::size_t DistinctColors(const std::vector<std::uint8_t>& rgba);

    std::unique_ptr<ClientWindow> window_;
    std::unique_ptr<ClientView> view_;
    std::unique_ptr<RenderTarget> target_;
};

}  // namespace varn
