#pragma once

#include <string_view>

#include "client/RichText.h"
#include "client/TextLayout.h"
#include "platform/engine/Color.h"
#include "platform/render/Rect.h"
#include "platform/ui/UiService.h"

struct ImDrawList;
struct ImFont;
struct ImVec2;

namespace varn {

class ControlPresentation;
class GpuTextureCache;
class ImGuiLayer;
class Image;
class Slider;
class SceneObject;
class Text;

// Draws the scene's interface with Dear ImGui at the rectangles the interface service
// lays out: images as coloured or textured quads (filled images show their fill amount,
// horizontally, vertically or radially), texts with their rich-text sizes and colours,
// sliders' fill and knob, and the pressed and disabled looks of buttons. Drawing reads
// the interface only; clicks reach it through UiPointerRouter.
class UiRenderer {
public:
    // Pieces of a radial fill: enough that the arc of a round gauge looks round.
    static constexpr int kMaxRadialSteps = 64;

    UiRenderer(GpuTextureCache& textures, const ImGuiLayer& gui) : textures_(textures), gui_(gui) {}

    // Draws into the list for a target of the given height in pixels; returns the number of
    // graphics drawn. With a presentation, controls are drawn as it says (chips, badges,
    // hidden) and off-screen markers as arrows with their distance.
    int Draw(UiService& ui, ImDrawList& list, float screenHeight, const ControlPresentation* controls = nullptr);

private:
    void DrawItem(const UiService::DrawItem& item, ImDrawList& list);
    // False when the presentation drew the item its own way, or hides it.
    bool DrawnByPresentation(const UiService::DrawItem& item, ImDrawList& list);
    void DrawChip(const Rect& rect, std::string_view key, std::string_view caption, bool pressed, ImDrawList& list);
    void DrawBadge(const Rect& rect, std::string_view key, ImDrawList& list);
    void DrawMarker(const Rect& rect, float angleDegrees, ImDrawList& list);
    void DrawMarkerLabel(const Rect& rect, const char* text, ImDrawList& list);
    void DrawImage(const Image& image, const Rect& rect, Color color, ImDrawList& list);
    void DrawText(const Text& text, const Rect& rect, float scale, ImDrawList& list);
    void DrawSlider(const Slider& slider, const Rect& rect, ImDrawList& list);
    void DrawRadialFill(const Image& image, const Rect& rect, const Rect& uv, unsigned textureId, Color color,
                        ImDrawList& list);
    ImVec2 ToScreen(float x, float y) const;
    static Color StateTint(const UiService::DrawItem& item, Color color);

    GpuTextureCache& textures_;
    const ImGuiLayer& gui_;
    float screenHeight_ = 720.0f;
    const ControlPresentation* controls_ = nullptr;
    const SceneObject* lastDecorated_ = nullptr;
    RichText rich_;
    TextLayout layout_;
    int drawn_ = 0;
};

}  // namespace varn
