#pragma once

namespace varn {

class Engine;

// Escape always pauses a scene that is being played. The scene's own pause control is
// pressed when it shows one (and its resume control while its pause panel is up); when it
// shows none (a screen left without it, a scene without one) the client pauses the game
// itself: time stands still and its own panel offers to resume or to quit.
class ClientPause {
public:
    enum class Choice { None, Resume, Quit };

    // The pause key: resumes the client's pause, else presses the scene's pause control,
    // else pauses the game itself.
    void OnPauseKey(Engine& engine);
    void Pause(Engine& engine);
    void Resume(Engine& engine);
    bool Active() const { return active_; }

    // Inside an ImGui frame, while active: the panel; what the player chose on it.
    Choice Draw(float width, float height);

private:
    bool active_ = false;
    float savedTimeScale_ = 1.0f;
};

}  // namespace varn
