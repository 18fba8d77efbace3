#pragma once

#include <SDL.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "app/Recording.h"
#include "app/RecordingWriter.h"

namespace varn {

class Engine;

// `varn play --record FILE`: writes what the window hands the game, as it happens. The
// windowed loop tells it the start, every event it passes to its input mapping, its own
// decisions (its pause panel, a mouse it could not capture), the drawable's size, every frame's
// time before the step and the state after it, and the end. SDL events and recorded inputs
// convert both ways here, so a replay feeds exactly what the window fed.
class GameRecorder {
public:
    // Opens the file; null with `error` when it cannot be written.
    static std::unique_ptr<GameRecorder> Open(const std::string& path, std::string& error);

    // The start: seed, scene, window, network and the store's contents, as they are now.
    void Start(std::uint32_t seed, int sceneIndex, const std::string& sceneName, int width, int height, float scale,
               int hashEvery);
    void Event(const SDL_Event& event);
    void Window(int width, int height, float scale);
    void Client(RecordedInput::Kind kind);
    void BeforeFrame(float seconds);
    void AfterFrame(const Engine& engine);
    void End(const Engine& engine);
    bool Good() const { return file_.good(); }
    // A replay reads at most Recording::kMaxFrames: the recording ends there.
    bool Full() const { return frames_ >= Recording::kMaxFrames; }

    // The input an event is, false for events the recording leaves out (nothing the game hears).
    static bool ToInput(const SDL_Event& event, RecordedInput& input);
    // The event an input was; false for the client's own decisions, which are no event.
    static bool ToEvent(const RecordedInput& input, SDL_Event& event);

private:
    explicit GameRecorder(const std::string& path) : file_(path), writer_(file_) {}

    std::ofstream file_;
    RecordingWriter writer_;
    int hashEvery_ = 0;
    long long frames_ = 0;
    int width_ = 0, height_ = 0;
    float scale_ = 1.0f;
};

}  // namespace varn
