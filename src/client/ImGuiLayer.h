#pragma once

#include <SDL.h>

struct ImFont;
struct ImGuiContext;

namespace varn {

// Dear ImGui on the client's window: the SDL2 platform backend and the OpenGL 3 renderer
// backend, with one large font that interface texts scale down from.
class ImGuiLayer {
public:
    // The sizes the interface font is rasterised at; a text is scaled down from the
    // nearest larger one, so large titles stay sharp and small labels do not shimmer.
    static constexpr float kFontPixels[] = {18.0f, 36.0f, 72.0f};
    static constexpr int kFontSizes = 3;

    ImGuiLayer(SDL_Window* window, void* glContext);
    // The font file the client draws with; null when none is installed (ImGui's own font).
    static const char* FontFile();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;
    ~ImGuiLayer();

    // True when ImGui's own windows (overlays) want this event.
    bool ProcessEvent(const SDL_Event& event);
    // Starts a frame for a target of this many pixels (the window, or an off-screen image).
    void BeginFrame(int width, int height);
    void Render();

    // The interface font to draw text of this many pixels with.
    ImFont* InterfaceFont(float pixels) const;
    ImFont* OverlayFont() const { return overlayFont_; }
    bool WantsMouse() const;

private:
    void LoadFonts();

    // Its own ImGui context, made current around each use: two windows (a test's and a
    // screenshot's) may each have one.
    ImGuiContext* context_ = nullptr;
    ImFont* interfaceFonts_[kFontSizes] = {};
    ImFont* overlayFont_ = nullptr;
};

}  // namespace varn
