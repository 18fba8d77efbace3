#pragma once

#include <string>

#include "client/FrameTimes.h"
#include "client/RenderStats.h"

namespace varn {

// The client's own windows over the game: the controls help (F1), frame time and draw
// counts (F3), and a short notice line (a screenshot saved, no camera in the scene).
class ClientOverlays {
public:
    // Seconds of real time a notice stays up.
    static constexpr float kNoticeSeconds = 3.0f;

    void ToggleHelp() { showHelp_ = !showHelp_; }
    void ToggleStats() { showStats_ = !showStats_; }
    bool HelpShown() const { return showHelp_; }
    bool StatsShown() const { return showStats_; }
    void Notice(std::string text);

    // Inside an ImGui frame.
    // uiDrawCalls is the previous frame's: this frame's are only known once it is drawn.
    void Draw(const FrameTimes& times, const RenderStats& stats, std::size_t uiDrawCalls, std::size_t culled,
              std::size_t lowDetail, float realDeltaTime, float width, float height);

    // Over a full-screen ad: the seconds the ad still runs, then that it may be closed. The
    // ad's own panel (its canvas and close button) is drawn and clicked like any interface.
    void DrawAdCountdown(double secondsLeft, float width, float height);

    struct HelpRow {
        const char* action;
        const char* keys;
    };
    // The bindings F1 shows (docs/controls.md has the same, with more words).
    static const HelpRow* HelpRows(std::size_t& count);

private:
    void DrawHelp(float width, float height);
    void DrawStats(const FrameTimes& times, const RenderStats& stats, std::size_t uiDrawCalls, std::size_t culled,
                   std::size_t lowDetail);
    void DrawNotice(float width, float height, float realDeltaTime);

    bool showHelp_ = false;
    bool showStats_ = false;
    std::string notice_;
    float noticeLeft_ = 0.0f;
};

}  // namespace varn
