#include "client/OverlayTextWidth.h"

#include <imgui.h>

#include <cfloat>

#include "client/ImGuiLayer.h"

namespace varn {

namespace {
// The same font and size as ImGuiLayer's overlay font, which is ImGui's default there.
ImFont* OverlayFont() {
    static ImFontAtlas atlas;
    static ImFont* font = [] {
        ImFont* loaded = nullptr;
        if (const char* path = ImGuiLayer::FontFile()) loaded = atlas.AddFontFromFileTTF(path, 16.0f);
        if (loaded == nullptr) {
            ImFontConfig config;
            config.SizePixels = 15.0f;
            loaded = atlas.AddFontDefault(&config);
        }
        atlas.Build();
        return loaded;
    }();
    return font;
}
}  // namespace

float OverlayTextWidth::Measure(std::string_view text) {
    ImFont* font = OverlayFont();
    const ImVec2 size = font->CalcTextSizeA(font->FontSize, FLT_MAX, 0.0f, text.data(), text.data() + text.size());
    // ImGui::CalcTextSize rounds up to whole pixels; so does this.
    return static_cast<float>(static_cast<int>(size.x + 0.99999f));
}

}  // namespace varn
