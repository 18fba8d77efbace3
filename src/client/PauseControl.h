#pragma once

namespace varn {

class Button;
class UiService;

// The scene's pause control, for the Escape key and a controller's Start button: the
// topmost clickable button (in draw order) that pauses or resumes — its object's name or
// one of its click operations mentions "pause", "resume" or "continue". While the pause
// panel is open its resume button is on top, so the same key pauses and resumes.
class PauseControl {
public:
    static Button* Find(UiService& ui);
    // Whether this button pauses or resumes (by its name or its click operations).
    static bool IsPauseButton(const Button& button);
    // Clicks it as a player would; false when the scene has none.
    static bool Press(UiService& ui);
};

}  // namespace varn
