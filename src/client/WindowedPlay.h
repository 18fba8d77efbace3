#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "client/AudioOutput.h"
#include "client/ClientAction.h"
#include "client/ClientView.h"
#include "client/ClientWindow.h"
#include "client/GameRecorder.h"
#include "client/InputMapper.h"
#include "client/UiPointerRouter.h"

namespace varn {

class Engine;
struct PlayOptions;

// `varn play` in a window: the build list's starting scene (SceneChoice), stepped with
// the measured frame time (capped), drawn every frame, with keyboard, mouse, controller
// and sound. Falls back to the headless runner when no window can be opened.
class WindowedPlay {
public:
    // Frames longer than this (a breakpoint, a dragged window) count as this long.
    static constexpr float kMaxFrameSeconds = 0.1f;
    // Without vertical sync (a virtual display) frames are spaced at least this far apart,
    // rather than spinning a processor core for frames nobody sees.
    static constexpr float kMinFrameSeconds = 1.0f / 240.0f;

    static int Run(const PlayOptions& options);

    WindowedPlay(std::unique_ptr<ClientWindow> window, Engine& engine);
    WindowedPlay(const WindowedPlay&) = delete;
    WindowedPlay& operator=(const WindowedPlay&) = delete;
    ~WindowedPlay();

    // One frame: events, input, the engine's step (drawn at its drawing point), sound,
    // the swap. Returns false once the player closed the window or the game asked to quit.
    bool Frame(float realDeltaTime);
    // The first frame of a recorded game: 1/60 s and no events (those wait for the next
    // frame), as a replay and a player script's launch step it.
    bool LaunchFrame();
    // Records the game from here on (the recorder has been started).
    void Record(std::unique_ptr<GameRecorder> recorder) { recorder_ = std::move(recorder); }
    GameRecorder* Recorder() { return recorder_.get(); }
    ClientView& View() { return view_; }
    InputMapper& Mapper() { return mapper_; }
    ClientWindow& Window() { return *window_; }

private:
    void HandleEvents();
    bool Step(float realDeltaTime, std::chrono::steady_clock::time_point start);
    void Act(ClientAction action);
    void Draw(float realDeltaTime);
    void SaveScreenshot();
    void SyncMouseCapture();

    std::unique_ptr<ClientWindow> window_;
    Engine& engine_;
    ClientView view_;
    UiPointerRouter router_;
    InputMapper mapper_;
    AudioOutput audio_;
    int width_ = 1280, height_ = 720;
    bool quit_ = false;
    bool screenshotAsked_ = false;
    std::unique_ptr<GameRecorder> recorder_;
};

}  // namespace varn
