/*
 * Draws the client's overlays anew each frame from a little kept state: two toggles, and a notice
 * text with the seconds it has left. Draw puts up the stats and help windows if they are switched
 * on, then the notice, whose countdown it also runs. The ad countdown is a separate call that
 * keeps no state. It and the notice go straight to ImGui's foreground list, so they lie over the
 * windows.
 */
#include "client/ClientOverlays.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace varn {

namespace {
// The overlays fit their content and stay out of keyboard navigation. Their positions are set by
// code every frame, so they can't be dragged and nothing about them goes into ImGui's settings
// file.
constexpr ImGuiWindowFlags kOverlayFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                           ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                           ImGuiWindowFlags_NoNav | ImGuiWindowFlags_NoMove;
}  // namespace

// The table is static, so the returned pointer stays good after the call. The count is taken from
// the array itself: a row added here shows up in the help without any other change.
const ClientOverlays::HelpRow* ClientOverlays::HelpRows(std::size_t& count) {
    static constexpr HelpRow kRows[] = {
        {"Move", "W A S D or the arrow keys; left stick"},
        {"Look (camera)", "move the mouse with the right button held; right stick"},
        {"Mouse look on / off", "L (the pointer hides; L or Escape gives it back)"},
        {"Jump", "Space; controller A"},
        {"Sprint, crouch, roll, strafe", "Left Shift, C, Q, Tab"},
        {"Aim the rope", "T; controller Y"},
        {"Throw the rope, attack", "left mouse button off the interface; controller X or right trigger"},
        {"Cancel the rope", "Y; controller B"},
        {"Drive", "W / S gas and brake, A / D steer, Space handbrake"},
        {"Fly", "W A S D pitch and roll, R / F up and down, Q / E turn"},
        {"On-screen controls", "click, or hold, with the left mouse button; each shows its key"},
        {"Touch controls: small / hidden / full", "F2"},
        {"Pause, resume", "Escape; controller Start"},
        {"This help", "F1; controller Back"},
        {"Frame time, draw counts", "F3"},
        {"Screenshot", "F12 (varn-screenshot-N.png in the working folder)"},
        {"Quit", "close the window (or Quit on the client's pause panel)"},
    };
    count = std::size(kRows);
    return kRows;
}

// A new notice replaces the one on screen and starts the full time again. A caller that repeats it
// every frame therefore keeps it up until kNoticeSeconds after its last call.
void ClientOverlays::Notice(std::string text) {
    notice_ = std::move(text);
    noticeLeft_ = kNoticeSeconds;
}

void ClientOverlays::Draw(const FrameTimes& times, const RenderStats& stats, std::size_t uiDrawCalls,
                          std::size_t culled, std::size_t lowDetail, float realDeltaTime, float width, float height) {
    if (showStats_) DrawStats(times, stats, uiDrawCalls, culled, lowDetail);
    if (showHelp_) DrawHelp(width, height);
    DrawNotice(width, height, realDeltaTime);
}

void ClientOverlays::DrawHelp(float width, float height) {
    // The pivot of 0.5, 0.5 puts the window's middle, not its corner, at the centre of the screen.
    // Setting it every frame keeps it there when the screen size changes.
    ImGui::SetNextWindowPos(ImVec2(width * 0.5f, height * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowBgAlpha(0.85f);
    ImGui::Begin("Controls", nullptr, kOverlayFlags);
    ImGui::TextUnformatted("Controls (F1 closes)");
    ImGui::Separator();
    std::size_t count = 0;
    const HelpRow* rows = HelpRows(count);
    // EndTable may only be called when BeginTable returned true, while End below must follow Begin
    // whatever that returned.
    if (ImGui::BeginTable("bindings", 2, ImGuiTableFlags_SizingFixedFit)) {
        for (std::size_t i = 0; i < count; ++i) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(rows[i].action);
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(rows[i].keys);
        }
        ImGui::EndTable();
    }
    ImGui::End();
}

void ClientOverlays::DrawStats(const FrameTimes& times, const RenderStats& stats, std::size_t uiDrawCalls,
                               std::size_t culled, std::size_t lowDetail) {
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.6f);
    ImGui::Begin("Frame", nullptr, kOverlayFlags);
    // The median is in milliseconds, so 1000 / median gives frames per second: 20 ms reads as 50
    // fps. A median of zero shows 0 fps instead of dividing by it.
    const double median = times.Median();
    ImGui::Text("frame %.2f ms  median %.2f ms (%.0f fps)  p99 %.2f ms", times.Last(), median,
                median > 0.0 ? 1000.0 / median : 0.0, times.Percentile99());
    ImGui::Text("draw calls %zu (scene) + %zu (interface)", stats.drawCalls, uiDrawCalls);
    ImGui::Text("instances %zu  triangles %zu  culled %zu  low detail %zu", stats.instances, stats.triangles, culled,
                lowDetail);
    ImGui::Text("line triangles %zu  particles %zu", stats.lineTriangles, stats.particles);
    ImGui::End();
}

void ClientOverlays::DrawAdCountdown(double secondsLeft, float width, float /*height*/) {
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    char text[64];
    if (secondsLeft > 0.0) {
        // Rounded up, so 4.2 seconds left shows 5 and 0.3 still shows 1. The count never reads 0:
        // at zero or below the other text takes over.
        std::snprintf(text, sizeof text, "Ad  %d", static_cast<int>(std::ceil(secondsLeft)));
    } else {
        std::snprintf(text, sizeof text, "Ad  - close it with its X");
    }
    const float scale = 1.6f;
    ImFont* font = ImGui::GetFont();
    const float size = ImGui::GetFontSize() * scale;
    // Measured at the enlarged size the text is drawn in. ImGui::CalcTextSize would measure at the
    // normal font size and leave the line off centre and its box too small.
    const ImVec2 extent = font->CalcTextSizeA(size, 1e6f, 0.0f, text);
    // Top centre: the ad's close button goes to whichever corner is free of the game's controls.
    const ImVec2 at(width * 0.5f - extent.x * 0.5f, 40.0f);
    list.AddRectFilled(ImVec2(at.x - 14, at.y - 10), ImVec2(at.x + extent.x + 14, at.y + extent.y + 10),
                       IM_COL32(255, 255, 255, 40), 10.0f);
    list.AddText(font, size, at, IM_COL32(255, 255, 255, 255), text);
}

void ClientOverlays::DrawNotice(float width, float height, float realDeltaTime) {
    if (noticeLeft_ <= 0.0f) return;
    // Taken off after the check, so a fresh notice is drawn at least once even when a single frame
    // lasts longer than its whole time.
    noticeLeft_ -= realDeltaTime;
    // Straight onto the foreground rather than in a window: windows size themselves a frame
    // late, and a screenshot has only one frame.
    ImDrawList& list = *ImGui::GetForegroundDrawList();
    const ImVec2 size = ImGui::CalcTextSize(notice_.c_str());
    // Placed by its measured size, with the text's lower edge 24 pixels above the bottom: on a
    // screen 720 high, text 13 high starts at y = 683.
    const ImVec2 at(width * 0.5f - size.x * 0.5f, height - 24.0f - size.y);
    list.AddRectFilled(ImVec2(at.x - 10, at.y - 6), ImVec2(at.x + size.x + 10, at.y + size.y + 6),
                       IM_COL32(0, 0, 0, 160), 4.0f);
    list.AddText(at, IM_COL32(255, 255, 255, 255), notice_.c_str());
}

}  // namespace varn
