/*
 * Opens a hidden window, draws the engine's state through the client's view into an off-screen
 * target, and reads the pixels back for tests to examine. Run advances the engine without drawing
 * and Draw draws without advancing it, so a test usually calls them in that order. Each render
 * binds its target first and returns to the window's own framebuffer afterwards.
 */
#include "ClientGlFixture.h"

#include <unordered_set>

#include "platform/engine/Engine.h"

namespace varn {

void ClientGlFixture::SetUp() {
    WindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    window_ = ClientWindow::Open(options, error);
    ASSERT_NE(window_, nullptr) << "a display is needed (ctest runs this under xvfb-run): " << error;
    view_ = std::make_unique<ClientView>(*window_);
    ASSERT_TRUE(view_->Valid()) << window_->GlDescription();
    target_ = std::make_unique<RenderTarget>(kWidth, kHeight);
    ASSERT_TRUE(target_->Complete());
}

void ClientGlFixture::TearDown() {
    // Released in the reverse of the order in SetUp: the target and view were made on the window's
    // OpenGL context, so the window goes last.
    target_.reset();
    view_.reset();
    window_.reset();
}

void ClientGlFixture::Draw(Engine& engine, std::vector<std::uint8_t>& rgba) {
    ClientView::PrepareEngine(engine, kWidth, kHeight);
    target_->Bind();
    view_->Render(engine, kWidth, kHeight, 1.0f / 60.0f);
    RenderTarget::ReadPixels(kWidth, kHeight, rgba);
    RenderTarget::BindWindow();
}

void ClientGlFixture::DrawAt(Engine& engine, std::vector<std::uint8_t>& rgba, int width, int height) {
    RenderTarget target(width, height);
    ClientView::PrepareEngine(engine, width, height);
    // Unlike Draw, this moves the game on by one frame.
    engine.Step(1.0f / 60.0f);  // the interface laid out for this screen
    ClientView::PrepareEngine(engine, width, height);
    target.Bind();
    view_->Render(engine, width, height, 1.0f / 60.0f);
    RenderTarget::ReadPixels(width, height, rgba);
    RenderTarget::BindWindow();
}

void ClientGlFixture::Run(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) {
        ClientView::PrepareEngine(engine, kWidth, kHeight);
        engine.Step(1.0f / 60.0f);
    }
}

Color ClientGlFixture::PixelAt(const std::vector<std::uint8_t>& rgba, int x, int yFromBottom) {
    // Row 0 is the top of the picture, so yFromBottom 0 reads row 719. The arithmetic uses kWidth
    // and kHeight, so it does not suit a DrawAt picture of another size.
    const int row = kHeight - 1 - yFromBottom;
    const std::size_t at = (static_cast<std::size_t>(row) * kWidth + static_cast<std::size_t>(x)) * 4;
    return Color(rgba[at] / 255.0f, rgba[at + 1] / 255.0f, rgba[at + 2] / 255.0f, rgba[at + 3] / 255.0f);
}

std::size_t ClientGlFixture::DistinctColors(const std::vector<std::uint8_t>& rgba) {
    std::unordered_set<std::uint32_t> colors;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Packs red, green and blue into one integer; alpha is left out, so pixels differing only
        // in alpha count once.
        colors.insert(static_cast<std::uint32_t>(rgba[i]) << 16 | static_cast<std::uint32_t>(rgba[i + 1]) << 8 |
                      rgba[i + 2]);
    }
    return colors.size();
}

}  // namespace varn
