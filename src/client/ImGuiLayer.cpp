/*
 * Runs one ImGui context over SDL2 input and OpenGL 3 drawing. The constructor creates the
 * context, loads the fonts and then starts both backends; after that, events go in first,
 * BeginFrame opens a frame and Render closes and draws it. ImGui works on a global current
 * context, so the methods that touch it select this object's own first.
 */
#include "client/ImGuiLayer.h"

#include <imgui.h>
#include <imgui_impl_opengl3.h>

#include <cstdio>

#include VARN_IMGUI_SDL_HEADER

namespace varn {

namespace {
// Tried in order; ImGui's built-in bitmap font stands in when none is installed.
constexpr const char* kFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
};

bool Readable(const char* path) {
    std::FILE* file = std::fopen(path, "rb");
    if (file == nullptr) return false;
    std::fclose(file);
    return true;
}
}  // namespace

ImGuiLayer::ImGuiLayer(SDL_Window* window, void* glContext) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // No settings file: the client's overlays have fixed places and nothing to remember.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    ImGui::StyleColorsDark();
    LoadFonts();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
}

// The backends keep their state in the current context, so both shut down before it is destroyed.
ImGuiLayer::~ImGuiLayer() {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

const char* ImGuiLayer::FontFile() {
    for (const char* path : kFontFiles) {
        if (Readable(path)) return path;
    }
    return nullptr;
}

void ImGuiLayer::LoadFonts() {
    ImGuiIO& io = ImGui::GetIO();
    ImFontConfig overlay;
    overlay.SizePixels = 15.0f;
    overlayFont_ = nullptr;
    // Only the first readable file is used. OverlayTextWidth loads the same file at 16 pixels, or
    // the built-in font at 15, so these sizes must change together.
    for (const char* path : kFontFiles) {
        if (!Readable(path)) continue;
        overlayFont_ = io.Fonts->AddFontFromFileTTF(path, 16.0f);
        for (int i = 0; i < kFontSizes; ++i) interfaceFonts_[i] = io.Fonts->AddFontFromFileTTF(path, kFontPixels[i]);
        break;
    }
    // Also reached when a readable file fails to load as a font; the interface fonts are then
    // replaced too.
    if (overlayFont_ == nullptr) {
        overlayFont_ = io.Fonts->AddFontDefault(&overlay);
        for (int i = 0; i < kFontSizes; ++i) {
            ImFontConfig config;
            config.SizePixels = kFontPixels[i];
            interfaceFonts_[i] = io.Fonts->AddFontDefault(&config);
        }
    }
    io.FontDefault = overlayFont_;
}

ImFont* ImGuiLayer::InterfaceFont(float pixels) const {
    for (int i = 0; i < kFontSizes; ++i) {
        // Allows up to 10% enlargement before taking the next size: 19 pixels uses the 18 font
        // (limit 19.8), 20 uses the 36. Beyond 79.2 the 72 font is stretched.
        if (pixels <= kFontPixels[i] * 1.1f) return interfaceFonts_[i];
    }
    return interfaceFonts_[kFontSizes - 1];
}

bool ImGuiLayer::ProcessEvent(const SDL_Event& event) {
    ImGui::SetCurrentContext(context_);
    return ImGui_ImplSDL2_ProcessEvent(&event);
}

void ImGuiLayer::BeginFrame(int width, int height) {
    ImGui::SetCurrentContext(context_);
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // Off-screen images need not match the window: the target's size wins.
    ImGuiIO& io = ImGui::GetIO();
    // Must follow the SDL2 backend's NewFrame, which writes the window's size here, and precede
    // ImGui::NewFrame, which reads it.
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    ImGui::NewFrame();
}

void ImGuiLayer::Render() {
    ImGui::SetCurrentContext(context_);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

bool ImGuiLayer::WantsMouse() const {
    ImGui::SetCurrentContext(context_);
    // ImGui updates this flag in NewFrame, so the answer dates from the latest BeginFrame.
    return ImGui::GetIO().WantCaptureMouse;
}

}  // namespace varn
