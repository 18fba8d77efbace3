/*
 * Turns each graphic handed over by the interface service into Dear ImGui draw-list calls. Draw
 * sets the state for one pass and visits the graphics; DrawItem clips each one, lets the control
 * presentation claim it, and otherwise draws it as an image or a text. Layout rectangles have y
 * going up from the bottom of the screen while ImGui has y going down, so positions pass through
 * ToScreen, which needs the height stored by Draw. Later graphics cover earlier ones, so the
 * visiting order is also the stacking order.
 */
#include "client/UiRenderer.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "client/ControlPresentation.h"
#include "client/GpuTextureCache.h"
#include "client/ImGuiLayer.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/TouchButton.h"

namespace varn {

namespace {
constexpr float kTwoPi = 2.0f * MathUtil::kPi;
// The usual control colour states: pressed darkens, disabled also fades.
constexpr float kPressedShade = 0.78f;
// Multiplies the alpha the control already has, so a control at alpha 0.8 fades to 0.4 when it is
// disabled.
constexpr float kDisabledAlpha = 0.5f;
// Colours of the slider parts drawn by DrawSlider. The track colour also serves as the fill colour
// of a slider that is not usable.
constexpr Color kSliderTrack{0.15f, 0.15f, 0.18f, 0.85f};
constexpr Color kSliderFill{0.26f, 0.62f, 1.0f, 1.0f};
constexpr Color kSliderKnob{0.96f, 0.96f, 0.96f, 1.0f};

// Channels are held to 0 to 1 and then packed into one byte each, so a red of 1.5 comes out the
// same as 1.0.
ImU32 ToImColor(Color c) {
    return ImGui::ColorConvertFloat4ToU32(
        ImVec4(MathUtil::Clamp01(c.r), MathUtil::Clamp01(c.g), MathUtil::Clamp01(c.b), MathUtil::Clamp01(c.a)));
}

// The texture number is widened to pointer size first, so the second cast changes only the type
// and not the width. DrawImage and DrawRadialFill call this only for non-zero numbers.
ImTextureID ToImTexture(unsigned id) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(id));
}

// The sweep of a radial fill: its centre, the direction it starts from (radians, y up)
// and how far it can turn.
struct RadialSweep {
    Vec2 center;
    // The angle at which a clockwise fill begins. A counter-clockwise fill begins at start minus
    // range and turns back towards this angle.
    float start = 0.0f;
    float range = kTwoPi;
};

// Works out the sweep for a clockwise fill; DrawRadialFill derives the counter-clockwise one from
// it. Angles are in radians with 0 pointing right and a positive turn going up.
RadialSweep SweepOf(const Image& image, const Rect& r) {
    // The remainder of a negative number is negative in C++, so 4 is added before the second
    // remainder: -1 becomes 3 and 5 becomes 1. The result is always a valid index into the arrays
    // of four below.
    const int origin = ((image.fillOrigin % 4) + 4) % 4;
    const float half = MathUtil::kPi * 0.5f;
    RadialSweep sweep;
    switch (image.fillMethod) {
        case FillMethod::Radial90: {
            // Origins are the corners: bottom-left, top-left, top-right, bottom-right.
            const std::array<Vec2, 4> corners = {r.Min(), Vec2(r.x, r.y + r.height), r.Max(), Vec2(r.x + r.width, r.y)};
            sweep.center = corners[static_cast<std::size_t>(origin)];
            // Each start angle runs along one side of the rectangle, and a clockwise quarter turn
            // ends along the other side that meets at the corner. Origin 0, bottom-left, starts at
            // up and ends at right; origin 2, top-right, starts at down and ends at left.
            sweep.start = half - static_cast<float>(origin) * half;  // up, right, down, left
            sweep.range = half;
            break;
        }
        case FillMethod::Radial180: {
            // Origins are the edges' midpoints: bottom, left, top, right.
            const std::array<Vec2, 4> edges = {Vec2(r.x + r.width * 0.5f, r.y), Vec2(r.x, r.y + r.height * 0.5f),
                                               Vec2(r.x + r.width * 0.5f, r.y + r.height),
                                               Vec2(r.x + r.width, r.y + r.height * 0.5f)};
            sweep.center = edges[static_cast<std::size_t>(origin)];
            // The start runs along the edge that holds the midpoint, and a half turn clockwise
            // crosses the inside to the other end of that edge. Origin 0, at the bottom, goes from
            // left through up to right.
            sweep.start = MathUtil::kPi - static_cast<float>(origin) * half;  // left, up, right, down
            sweep.range = MathUtil::kPi;
            break;
        }
        // DrawImage sends horizontal and vertical fills elsewhere, so what arrives here turns all
        // the way round the centre. Origin 0 starts at -90 degrees, pointing down, and each
        // further origin adds a quarter turn.
        default: {
            // Origins: bottom, right, top, left.
            sweep.center = r.Center();
            sweep.start = -half + static_cast<float>(origin) * half;
            sweep.range = kTwoPi;
            break;
        }
    }
    return sweep;
}

// Where a ray from inside the rectangle leaves it.
Vec2 RayToEdge(Vec2 from, float angle, const Rect& r) {
    const Vec2 d{std::cos(angle), std::sin(angle)};
    // Each side the ray heads towards gives a distance along it, and the smallest is where it
    // leaves. Components within 1e-6 of zero are skipped: cos(pi/2) in floats is not quite zero,
    // and from a corner that trace of a sideways direction would give distance 0 and collapse the
    // point onto the corner.
    float t = FLT_MAX;
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - from.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - from.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - from.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - from.y) / d.y);
    if (t == FLT_MAX) t = 0.0f;
    // A start point that rounding has put just past a side would give a negative distance, so it
    // is held at zero rather than stepping backwards.
    return from + d * std::max(t, 0.0f);
}
}  // namespace

// Mirrors y only, so a rectangle's top-left corner on screen is its (x, y + height). At a height
// of 720, a rectangle with y 100 and height 50 has its top at 570 and its bottom at 620.
ImVec2 UiRenderer::ToScreen(float x, float y) const {
    return ImVec2(x, screenHeight_ - y);
}

int UiRenderer::Draw(UiService& ui, ImDrawList& list, float screenHeight, const ControlPresentation* controls) {
    screenHeight_ = screenHeight;
    controls_ = controls;
    // Cleared for every pass. Otherwise a chip or badge drawn last in one pass would count as
    // already drawn when the next pass begins.
    lastDecorated_ = nullptr;
    drawn_ = 0;
    ui.VisitGraphics([&](const UiService::DrawItem& item) { DrawItem(item, list); });
    return drawn_;
}

// Looks for the control on the graphic's own object only, so a picture on a child object keeps its
// colour.
Color UiRenderer::StateTint(const UiService::DrawItem& item, Color color) {
    const Selectable* control = item.graphic.Object().GetComponent<Selectable>();
    if (control == nullptr) return color;
    // Tested before the pressed state, so a control that is both unusable and pressed gets the
    // disabled look: white turns to 0.78 grey at half alpha.
    if (!control->IsUsable())
        return Color(color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade,
                     color.a * kDisabledAlpha);
    if (control->IsPressed())
        return Color(color.r * kPressedShade, color.g * kPressedShade, color.b * kPressedShade, color.a);
    return color;
}

void UiRenderer::DrawItem(const UiService::DrawItem& item, ImDrawList& list) {
    const Rect& clip = item.clip;
    // Both early returns come before the clip rectangle is pushed. Past the push, each way out has
    // to pop it, or the clip would stay in force for the graphics that follow.
    if (clip.width <= 0.0f || clip.height <= 0.0f) return;
    if (controls_ != nullptr && controls_->Suppressed(item.graphic.Object())) return;
    list.PushClipRect(ToScreen(clip.x, clip.y + clip.height), ToScreen(clip.x + clip.width, clip.y), true);
    // True means the item is finished with, whether it was drawn in another form or left out, so
    // the ordinary drawing below must not run.
    if (controls_ != nullptr && DrawnByPresentation(item, list)) {
        list.PopClipRect();
        return;
    }
    // Graphics that are neither images nor texts draw nothing here and are not counted.
    if (const auto* image = dynamic_cast<const Image*>(&item.graphic)) {
        Color color = StateTint(item, image->color);
        // A modal panel is a panel: nothing of the game shows through it.
        if (controls_ != nullptr && &image->Object() == controls_->Activity().ModalPanel()) color.a = 1.0f;
        DrawImage(*image, item.screenRect, color, list);
        // The track, fill and knob are drawn only for a slider whose object has no children. They
        // go over the slider's own image, so that image has to be drawn first.
        if (const Slider* slider = image->Object().GetComponent<Slider>();
            slider != nullptr && image->Object().ChildCount() == 0) {
            DrawSlider(*slider, item.screenRect, list);
        }
        ++drawn_;
    } else if (const auto* text = dynamic_cast<const Text*>(&item.graphic)) {
        DrawText(*text, item.screenRect, item.canvas.ScaleFactor(), list);
        ++drawn_;
    }
    list.PopClipRect();
}

// Asks in turn whether the object is a marker, has an icon label or belongs to a control, and the
// first match decides. It uses controls_ without a check, so the caller must have made sure that
// it is set.
bool UiRenderer::DrawnByPresentation(const UiService::DrawItem& item, ImDrawList& list) {
    const SceneObject& object = item.graphic.Object();
    if (const ControlPresentation::Marker* marker = controls_->MarkerOf(object)) {
        if (marker->shown) {
            DrawMarker(item.screenRect, marker->angleDegrees, list);
            if (marker->labelled) DrawMarkerLabel(marker->labelRect, marker->label, list);
            ++drawn_;
        }
        // A marker that is not shown is claimed as well, which keeps its ordinary graphic from
        // appearing in its place.
        return true;
    }
    if (const ControlPresentation::IconLabel* label = controls_->IconLabelOf(object)) {
        // The icon as it is, with what it stands for just beside it.
        if (const auto* image = dynamic_cast<const Image*>(&item.graphic))
            DrawImage(*image, item.screenRect, image->color, list);
        ImFont* font = gui_.OverlayFont();
        const float size = font->FontSize * 0.8f;
        // AddText takes the top-left corner of the text, so half the text size is added to the
        // icon's middle while y still points up. With the middle at 110 and a size of 16, the
        // text's top is at 118.
        const ImVec2 at = ToScreen(item.screenRect.x + item.screenRect.width + 6.0f,
                                   item.screenRect.y + item.screenRect.height * 0.5f + size * 0.5f);
        list.AddText(font, size, at, IM_COL32(200, 210, 225, 255), label->caption.data(),
                     label->caption.data() + label->caption.size());
        ++drawn_;
        return true;
    }
    const ControlPresentation::Control* control = controls_->ControlOf(object);
    if (control == nullptr) return false;
    using Style = ControlPresentation::Style;
    switch (control->style) {
        case Style::Hidden:
            return true;
        case Style::Chip: {
            // One chip per control, drawn at its first graphic; the rest of it is not drawn.
            if (lastDecorated_ == control->object) return true;
            lastDecorated_ = control->object;
            const Selectable* selectable = control->object->GetComponent<Selectable>();
            const TouchButton* touch = control->object->GetComponent<TouchButton>();
            // A control may carry either component or both; being held through one of them is
            // enough to light the chip.
            const bool pressed =
                (selectable != nullptr && selectable->IsPressed()) || (touch != nullptr && touch->IsHeld());
            // The chip goes to its own rectangle, not to the item's. UiPointerRouter makes up for
            // the distance by shifting a press on the chip to the middle of the control.
            DrawChip(control->drawn, control->label, control->caption, pressed, list);
            ++drawn_;
            return true;
        }
        case Style::Badge:
            // Only the graphic on the control's own object gets the badge. The control's other
            // graphics return false and are drawn in the ordinary way.
            if (&object != control->object || lastDecorated_ == control->object) return false;
            // The control itself first, then its key on top of its corner.
            lastDecorated_ = control->object;
            if (const auto* image = dynamic_cast<const Image*>(&item.graphic)) {
                DrawImage(*image, item.screenRect, StateTint(item, image->color), list);
                ++drawn_;
            }
            DrawBadge(control->rect, control->label, list);
            return true;
        case Style::Normal:
            return false;
    }
    return false;
}

// Stacks the boxed key at the top and the smaller caption at the bottom, each centred across the
// chip. Texts are passed with explicit end pointers because a string_view need not end in a zero.
void UiRenderer::DrawChip(const Rect& rect, std::string_view key, std::string_view caption, bool pressed,
                          ImDrawList& list) {
    ImFont* font = gui_.OverlayFont();
    const float size = font->FontSize;
    const ImVec2 topLeft = ToScreen(rect.x, rect.y + rect.height);
    const ImVec2 bottomRight = ToScreen(rect.x + rect.width, rect.y);
    list.AddRectFilled(topLeft, bottomRight, pressed ? IM_COL32(40, 70, 110, 220) : IM_COL32(10, 14, 20, 170), 6.0f);
    const float midX = (topLeft.x + bottomRight.x) * 0.5f;
    if (key.empty()) {
        // Clicked only: the caption alone, as large as the key would be.
        const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, caption.data(), caption.data() + caption.size());
        list.AddText(font, size, ImVec2(midX - extent.x * 0.5f, (topLeft.y + bottomRight.y - extent.y) * 0.5f),
                     IM_COL32(235, 240, 250, 255), caption.data(), caption.data() + caption.size());
        return;
    }
    const ImVec2 keySize = font->CalcTextSizeA(size, FLT_MAX, 0.0f, key.data(), key.data() + key.size());
    const ImVec2 captionSize =
        font->CalcTextSizeA(size * 0.8f, FLT_MAX, 0.0f, caption.data(), caption.data() + caption.size());
    const ImVec2 keyAt(midX - keySize.x * 0.5f, topLeft.y + 3.0f);
    list.AddRect(ImVec2(keyAt.x - 4.0f, keyAt.y - 1.0f), ImVec2(keyAt.x + keySize.x + 4.0f, keyAt.y + keySize.y + 1.0f),
                 IM_COL32(255, 255, 255, 200), 3.0f);
    list.AddText(font, size, keyAt, IM_COL32(255, 255, 255, 255), key.data(), key.data() + key.size());
    list.AddText(font, size * 0.8f, ImVec2(midX - captionSize.x * 0.5f, bottomRight.y - captionSize.y - 3.0f),
                 IM_COL32(220, 225, 235, 255), caption.data(), caption.data() + caption.size());
}

void UiRenderer::DrawBadge(const Rect& rect, std::string_view key, ImDrawList& list) {
    ImFont* font = gui_.OverlayFont();
    const float size = font->FontSize * 0.8f;
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, key.data(), key.data() + key.size());
    // Just outside the control's side, level with its middle: on the control it would sit
    // over the caption of a small button.
    const ImVec2 edge = ToScreen(rect.x + rect.width, rect.y + rect.height * 0.5f);
    ImVec2 min(edge.x + 3.0f, edge.y - extent.y * 0.5f - 2.0f);
    // At the screen's right edge it goes just outside the left one instead.
    if (min.x + extent.x + 8.0f > ImGui::GetIO().DisplaySize.x) min.x = ToScreen(rect.x, 0.0f).x - extent.x - 11.0f;
    const ImVec2 corner(min.x + extent.x + 8.0f, min.y + extent.y + 4.0f);
    list.AddRectFilled(min, corner, IM_COL32(250, 250, 250, 230), 3.0f);
    list.AddText(font, size, ImVec2(min.x + 4.0f, min.y + 2.0f), IM_COL32(20, 20, 20, 255), key.data(),
                 key.data() + key.size());
}

// Draws an arrow around the rectangle's centre, its tip 16 pixels ahead and its base 8 behind. At
// 90 degrees the direction on screen is (0, -1), so a centre at (100, 100) puts the tip at (100,
// 84) and the base corners at x 90 and 110, y 108.
void UiRenderer::DrawMarker(const Rect& rect, float angleDegrees, ImDrawList& list) {
    const float angle = angleDegrees * MathUtil::kPi / 180.0f;
    // Screen y grows downwards, so the arrow's turn is mirrored.
    const ImVec2 dir(std::cos(angle), -std::sin(angle));
    const ImVec2 side(-dir.y, dir.x);
    const Vec2 c = rect.Center();
    const ImVec2 centre = ToScreen(c.x, c.y);
    const float length = 16.0f, half = 10.0f;
    const ImVec2 tip(centre.x + dir.x * length, centre.y + dir.y * length);
    const ImVec2 left(centre.x - dir.x * length * 0.5f + side.x * half,
                      centre.y - dir.y * length * 0.5f + side.y * half);
    const ImVec2 right(centre.x - dir.x * length * 0.5f - side.x * half,
                       centre.y - dir.y * length * 0.5f - side.y * half);
    list.AddTriangleFilled(tip, left, right, IM_COL32(255, 215, 30, 240));
    list.AddTriangle(tip, left, right, IM_COL32(40, 30, 0, 255), 1.5f);
}

// The text is measured and drawn without an end pointer, so it must end in a zero. It is centred
// both ways: in a box from x 100 to 200, a text 40 pixels wide starts at 130.
void UiRenderer::DrawMarkerLabel(const Rect& rect, const char* text, ImDrawList& list) {
    ImFont* font = gui_.OverlayFont();
    const float size = font->FontSize * 0.8f;
    const ImVec2 min = ToScreen(rect.x, rect.y + rect.height);
    const ImVec2 max = ToScreen(rect.x + rect.width, rect.y);
    list.AddRectFilled(min, max, IM_COL32(0, 0, 0, 150), 3.0f);
    const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, text);
    list.AddText(font, size, ImVec2((min.x + max.x - extent.x) * 0.5f, (min.y + max.y - extent.y) * 0.5f),
                 IM_COL32(255, 230, 120, 255), text);
}

void UiRenderer::DrawImage(const Image& image, const Rect& fullRect, Color color, ImDrawList& list) {
    if (color.a <= 0.0f) return;
    Rect rect = fullRect;
    Rect uv{0, 0, 1, 1};
    // Stays 0 without a sprite, which further down selects plain colour instead of a picture.
    unsigned texture = 0;
    if (image.sprite != nullptr) {
        texture = textures_.Get(image.sprite->GetTexture());
        uv = image.sprite->UvRect();
        const Rect region = image.sprite->Region();
        // Shrinks the rectangle to the sprite's proportions and centres it. A 100 by 50 region has
        // aspect 2: in a 300 by 100 rectangle it takes 200 by 100, moved 50 to the right, and in a
        // 100 by 100 one it takes 100 by 50, moved up 25. The size checks keep zero out of the
        // divisions.
        if (image.preserveAspect && region.width > 0.0f && region.height > 0.0f && rect.height > 0.0f) {
            const float aspect = region.width / region.height;
            if (rect.width / rect.height > aspect) {
                const float width = rect.height * aspect;
                rect = {rect.x + (rect.width - width) * 0.5f, rect.y, width, rect.height};
            } else {
                const float height = rect.width / aspect;
                rect = {rect.x, rect.y + (rect.height - height) * 0.5f, rect.width, height};
            }
        }
    }
    // Decided after the aspect fit, so a radial fill turns within the fitted rectangle and not the
    // full one.
    const bool radial = image.type == ImageType::Filled && image.fillMethod != FillMethod::Horizontal &&
                        image.fillMethod != FillMethod::Vertical;
    if (radial) {
        DrawRadialFill(image, rect, uv, texture, color, list);
        return;
    }
    const Rect shown = image.FilledRect(rect);
    if (shown.width <= 0.0f || shown.height <= 0.0f) return;
    // The texture coordinates follow the part of the rectangle that is shown.
    const float u0 = uv.x + (shown.x - rect.x) / rect.width * uv.width;
    const float u1 = uv.x + (shown.x + shown.width - rect.x) / rect.width * uv.width;
    const float v0 = uv.y + (shown.y - rect.y) / rect.height * uv.height;
    const float v1 = uv.y + (shown.y + shown.height - rect.y) / rect.height * uv.height;
    const ImVec2 topLeft = ToScreen(shown.x, shown.y + shown.height);
    const ImVec2 bottomRight = ToScreen(shown.x + shown.width, shown.y);
    if (texture != 0) {
        // Texture rows run bottom up, so the top of the picture is v1.
        list.AddImage(ToImTexture(texture), topLeft, bottomRight, ImVec2(u0, v1), ImVec2(u1, v0), ToImColor(color));
    } else {
        list.AddRectFilled(topLeft, bottomRight, ToImColor(color));
    }
}

void UiRenderer::DrawRadialFill(const Image& image, const Rect& rect, const Rect& uv, unsigned textureId, Color color,
                                ImDrawList& list) {
    // An empty fill or a flat rectangle stops here, before the divisions by width and height
    // below.
    const float amount = image.FillAmount();
    if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
    const RadialSweep sweep = SweepOf(image, rect);
    const float span = sweep.range * amount;
    // Clockwise turns go the negative way with y up; counter-clockwise fills start from the
    // other end of the range.
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    // Both directions cover the same range from opposite ends. For a quarter fill from the
    // bottom-left at amount 0.5, clockwise goes from 90 degrees to 45 and counter-clockwise from 0
    // to 45.
    const float start = image.fillClockwise ? sweep.start : sweep.start - sweep.range;
    // The count follows the angle covered: a tenth of a full turn gives 6.4, rounded up to 7 and
    // doubled to 14 pieces. From half a turn upwards it stays at the limit of 64.
    const int steps = std::clamp(static_cast<int>(std::ceil(span / kTwoPi * kMaxRadialSteps)) * 2, 2, kMaxRadialSteps);

    // Without a texture, every vertex points at the white pixel of ImGui's font texture, so the
    // vertex colour shows unchanged.
    const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    const auto uvAt = [&](Vec2 p) {
        if (textureId == 0) return white;
        const float u = uv.x + (p.x - rect.x) / rect.width * uv.width;
        const float v = uv.y + (p.y - rect.y) / rect.height * uv.height;
        return ImVec2(u, v);
    };
    // The texture has to be set before the reservation, because the reserved triangles are counted
    // into the draw command that is current at that moment.
    if (textureId != 0) list.PushTextureID(ToImTexture(textureId));
    const ImU32 col = ToImColor(color);
    // Room for one triangle per piece, and for the centre plus steps + 1 points on the edge. The
    // loops below must write exactly these amounts.
    list.PrimReserve(steps * 3, steps + 2);
    // Read after the reservation, which can restart the numbering when indices are 16 bits wide,
    // and before the first vertex is written, which moves the counter on.
    const auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(ToScreen(sweep.center.x, sweep.center.y), uvAt(sweep.center), col);
    for (int i = 0; i <= steps; ++i) {
        // Points on the rectangle's edge; consecutive ones close enough that the chord
        // between them stays on the edge except where a corner is cut by a hair.
        const float angle = start + direction * span * static_cast<float>(i) / static_cast<float>(steps);
        const Vec2 p = RayToEdge(sweep.center, angle, rect);
        list.PrimWriteVtx(ToScreen(p.x, p.y), uvAt(p), col);
    }
    // A fan: each triangle joins the centre at base to two neighbouring edge points. Piece 0 uses
    // base + 1 and base + 2, and the last piece ends at base + 1 + steps, the last vertex written.
    for (int i = 0; i < steps; ++i) {
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    if (textureId != 0) list.PopTextureID();
}

void UiRenderer::DrawText(const Text& text, const Rect& rect, float scale, ImDrawList& list) {
    if (text.text.empty() || text.color.a <= 0.0f) return;
    // The font size is in canvas units: 20 at a scale of 1.5 is laid out and drawn at 30 pixels.
    const float size = static_cast<float>(text.fontSize) * scale;
    rich_.Parse(text.text, text.richText, size, text.color);
    const ImGuiLayer& gui = gui_;
    // Measures with the same font and size that the loop below draws with, so the places where
    // lines wrap match the widths on screen.
    layout_.Layout(rich_, rect.width, rect.height, text.alignment, [&gui](std::string_view piece, float pixels) {
        return gui.InterfaceFont(pixels)
            ->CalcTextSizeA(pixels, FLT_MAX, 0.0f, piece.data(), piece.data() + piece.size())
            .x;
    });
    const ImVec2 origin = ToScreen(rect.x, rect.y + rect.height);
    const std::string& plain = rich_.Plain();
    // The pieces hold offsets into the plain text, so rich_ must not be parsed again until they
    // are drawn. Their places already count downwards from the box's top-left corner and are added
    // to the origin without a flip.
    for (const TextPiece& piece : layout_.Pieces()) {
        list.AddText(gui_.InterfaceFont(piece.size), piece.size, ImVec2(origin.x + piece.x, origin.y + piece.y),
                     ToImColor(piece.color), plain.data() + piece.begin, plain.data() + piece.end);
    }
}

// Places everything from the slider's direction and value. For a track from x 100 to 300 and a
// value of 0.25, left to right fills 100 to 150 with the knob at 150, while right to left fills
// 250 to 300 with the knob at 250.
void UiRenderer::DrawSlider(const Slider& slider, const Rect& rect, ImDrawList& list) {
    const float t = slider.NormalizedValue();
    const bool vertical =
        slider.direction == SliderDirection::BottomToTop || slider.direction == SliderDirection::TopToBottom;
    const bool reversed =
        slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::TopToBottom;
    // The bar takes 35 percent of the side across it and is centred there. A slider 20 pixels high
    // gets a bar of 7 and a knob with a radius of 6.3.
    const float thickness = (vertical ? rect.width : rect.height) * 0.35f;
    Rect track = vertical ? Rect(rect.x + (rect.width - thickness) * 0.5f, rect.y, thickness, rect.height)
                          : Rect(rect.x, rect.y + (rect.height - thickness) * 0.5f, rect.width, thickness);
    const float rounding = thickness * 0.5f;
    list.AddRectFilled(ToScreen(track.x, track.y + track.height), ToScreen(track.x + track.width, track.y),
                       ToImColor(kSliderTrack), rounding);
    Rect fill = track;
    if (vertical) {
        fill.height = track.height * t;
        // With y up, the fill grows from the bottom by itself; a reversed one is moved so that it
        // hangs from the top.
        if (reversed) fill.y = track.y + track.height - fill.height;
    } else {
        fill.width = track.width * t;
        if (reversed) fill.x = track.x + track.width - fill.width;
    }
    // At value zero there is no fill to draw, but the knob still appears, at the end where the
    // fill would begin.
    if (fill.width > 0.0f && fill.height > 0.0f) {
        list.AddRectFilled(ToScreen(fill.x, fill.y + fill.height), ToScreen(fill.x + fill.width, fill.y),
                           ToImColor(slider.IsUsable() ? kSliderFill : kSliderTrack), rounding);
    }
    // The knob sits at the moving end of the fill, which is its near side when the direction is
    // reversed. It is drawn last so that it covers that end.
    const Vec2 knob = vertical ? Vec2(track.Center().x, reversed ? fill.y : fill.y + fill.height)
                               : Vec2(reversed ? fill.x : fill.x + fill.width, track.Center().y);
    list.AddCircleFilled(ToScreen(knob.x, knob.y), thickness * 0.9f, ToImColor(kSliderKnob));
}

}  // namespace varn
