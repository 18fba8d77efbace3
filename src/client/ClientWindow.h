#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace varn {

struct WindowOptions {
    std::string title = "Varn";
    int width = 1280;
    int height = 720;
    bool hidden = false;  // for off-screen rendering (screenshots, tests, benchmarks)
    bool vsync = true;
    bool resizable = true;
};

// An SDL2 window with an OpenGL 3.3 core context, current on the calling thread while the
// window lives. Opening fails with a message (no display, no GL 3.3) instead of crashing.
class ClientWindow {
public:
    static std::unique_ptr<ClientWindow> Open(const WindowOptions& options, std::string& error);
    // Whether SDL can reach a display (X11 or Wayland) at all.
    static bool DisplayAvailable();

    ClientWindow(const ClientWindow&) = delete;
    ClientWindow& operator=(const ClientWindow&) = delete;
    ~ClientWindow();

    SDL_Window* Handle() const { return window_; }
    void* GlContext() const { return context_; }
    // The drawable size in pixels (differs from the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    void Swap();
    // Makes this window's GL context the current one (another window may have taken it).
    void MakeCurrent() const;
    std::string GlDescription() const;

private:
    ClientWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

}  // namespace varn
