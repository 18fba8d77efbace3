/*
 * Stops game time by setting the engine's time scale to 0 and puts back the earlier value on
 * resuming. OnPauseKey decides who handles the key, and Draw shows the panel while active_ is set.
 * Draw changes nothing itself: it returns the button pressed, and the caller has to act on it.
 */
#include "client/ClientPause.h"

#include <imgui.h>

#include "client/PauseControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/UiService.h"

namespace varn {

void ClientPause::OnPauseKey(Engine& engine) {
    if (active_) {
        Resume(engine);
        return;
    }
    // Press reports whether the scene's own control took the key. Only when it did not does the
    // client stop time itself.
    if (!PauseControl::Press(engine.Service<UiService>())) Pause(engine);
}

void ClientPause::Pause(Engine& engine) {
    // A second call must not get through: it would save the 0 set below as the scale to return to,
    // and Resume would leave the game standing still.
    if (active_) return;
    active_ = true;
    savedTimeScale_ = engine.Clock().timeScale;
    engine.SetTimeScale(0.0f);
    Log::Info("client: paused (the scene shows no pause control)");
}

void ClientPause::Resume(Engine& engine) {
    if (!active_) return;
    active_ = false;
    // The game may have stopped time itself before (its own pause): that is left as it was.
    engine.SetTimeScale(savedTimeScale_);
    Log::Info("client: resumed");
}

ClientPause::Choice ClientPause::Draw(float width, float height) {
    if (!active_) return Choice::None;
    // A dim cover keeps the game's controls from looking pressable behind the panel.
    ImGui::GetBackgroundDrawList()->AddRectFilled(ImVec2(0, 0), ImVec2(width, height), IM_COL32(0, 0, 0, 140));
    ImGui::SetNextWindowPos(ImVec2(width * 0.5f, height * 0.5f), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(300.0f, 0.0f), ImGuiCond_Always);
    ImGui::SetNextWindowBgAlpha(0.92f);
    constexpr ImGuiWindowFlags kFlags = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings |
                                        ImGuiWindowFlags_NoMove | ImGuiWindowFlags_AlwaysAutoResize;
    // Stays None in frames without a click, so the caller can ask every frame.
    Choice choice = Choice::None;
    ImGui::Begin("Paused", nullptr, kFlags);
    ImGui::TextUnformatted("Paused");
    ImGui::Separator();
    const ImVec2 button(ImGui::GetContentRegionAvail().x, 40.0f);
    if (ImGui::Button("Resume (Escape)", button)) choice = Choice::Resume;
    if (ImGui::Button("Quit the game", button)) choice = Choice::Quit;
    ImGui::End();
    return choice;
}

}  // namespace varn
