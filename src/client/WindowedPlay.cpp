/*
 * Runs the game in a window, from choosing the scene to the exit code. Run opens the window, the
 * saved preferences, the engine and optionally a recorder, then calls Frame until it returns
 * false. Frame drains the SDL events and applies the pause menu's choice, and Step settles the
 * input, advances the engine and swaps the window. Drawing happens inside the engine's step,
 * through a callback the constructor installs and the destructor removes. Quit and screenshot
 * requests are flags, raised during event handling and acted on later in the frame. While a
 * recorder is present, it is handed the events, window sizes and frame times that drive the game.
 */
#include "client/WindowedPlay.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <vector>

#include "app/PlayCommand.h"
#include "client/ClientDrawHook.h"
#include "client/PngWriter.h"
#include "client/RenderTarget.h"
#include "client/SceneChoice.h"
#include "packages/ads/AdMediationService.h"
#include "platform/app/Application.h"
#include "platform/audio/AudioService.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/input/InputState.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsStore.h"
#include "platform/ui/UiService.h"
#include "scenes/GameScenes.h"

namespace varn {

namespace {
bool IsMouseEvent(const SDL_Event& event) {
    return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
           event.type == SDL_MOUSEWHEEL;
}

// The caller's options are const, so a copy carries the headless flag; scene, seed and the rest
// pass through unchanged, and RunPlay's result becomes the exit code.
int RunHeadlessInstead(const PlayOptions& options, const std::string& why) {
    std::ostream& err = options.err != nullptr ? *options.err : std::cerr;
    err << "varn play: " << why << "; running headless\n";
    PlayOptions headless = options;
    headless.headless = true;
    return RunPlay(headless);
}
}  // namespace

// Member order matters here: view_ is built from *window_ and mapper_ receives the address of
// router_, so each must be declared after what it uses. The engine is held by reference and must
// outlive this object.
WindowedPlay::WindowedPlay(std::unique_ptr<ClientWindow> window, Engine& engine)
    : window_(std::move(window)),
      engine_(engine),
      view_(*window_),
      router_(engine.Service<UiService>()),
      mapper_(engine.Service<InputState>(), &router_) {
    router_.SetPresentation(&view_.Controls());
    // The callback captures this and runs during engine_.Step, taking the unscaled frame time so
    // that the view's timing does not follow the game's time scale.
    engine_.Service<ClientDrawHook>().SetCallback(
        [this] { Draw(static_cast<float>(engine_.Clock().unscaledDeltaTime)); });
}

WindowedPlay::~WindowedPlay() {
    // The engine may outlive the play; its later frames must not call back into it.
    engine_.Service<ClientDrawHook>().SetCallback(nullptr);
}

void WindowedPlay::HandleEvents() {
    // The size is read again each frame, so a resize reaches the mapper, the recorder, the
    // engine's preparation and the drawing together.
    window_->DrawableSize(width_, height_);
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_->Handle(), &windowWidth, &windowHeight);
    // Ratio of drawable pixels to window units: a 2560 pixel drawable in a 1280 unit window gives
    // 2. A window of width zero gives 1 rather than a division by zero.
    const float scale = windowWidth > 0 ? static_cast<float>(width_) / static_cast<float>(windowWidth) : 1.0f;
    mapper_.SetViewport(height_, scale);
    if (recorder_) recorder_->Window(width_, height_, scale);
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // The client's gui sees each event first, so the WantsMouse test below already accounts
        // for it. Blocking is set again per event because an earlier one in the same batch may
        // have toggled the pause.
        view_.Gui().ProcessEvent(event);
        // Paused by the client, the game hears nothing: only the client's own keys count.
        mapper_.SetBlocked(view_.Pause().Active());
        // The client's own windows (help, ad panel) keep their clicks from the game.
        if (IsMouseEvent(event) && view_.Gui().WantsMouse() && event.type != SDL_MOUSEBUTTONUP) continue;
        // Events withheld by the test above are not recorded, so the recording holds what the
        // mapper received. Button releases always get this far; otherwise a button pressed in the
        // game and released over a panel would stay held.
        if (recorder_) recorder_->Event(event);
        Act(mapper_.HandleEvent(event));
    }
}

void WindowedPlay::Act(ClientAction action) {
    switch (action) {
        case ClientAction::Quit:
            // The frame still runs to its end; Step reads this flag for its return value.
            quit_ = true;
            break;
        case ClientAction::ToggleHelp:
            view_.Overlays().ToggleHelp();
            break;
        case ClientAction::ToggleStats:
            view_.Overlays().ToggleStats();
            break;
        case ClientAction::Screenshot:
            // Deferred to Draw, since no picture of this frame exists while events are handled.
            screenshotAsked_ = true;
            break;
        case ClientAction::Pause:
            view_.Pause().OnPauseKey(engine_);
            break;
        case ClientAction::ToggleTouchControls:
            view_.Overlays().Notice(ControlPresentation::ModeName(view_.Controls().CycleMode()));
            break;
        case ClientAction::None:
            break;
    }
}

void WindowedPlay::SyncMouseCapture() {
    // A pause frees the pointer but leaves the mapper's own flag alone, so the capture comes back
    // after resuming.
    const bool wanted = mapper_.LookCaptured() && !view_.Pause().Active();
    // Comparing with SDL's actual state limits the mode call and the notice to frames where
    // something has to change.
    if (wanted == (SDL_GetRelativeMouseMode() == SDL_TRUE)) return;
    if (SDL_SetRelativeMouseMode(wanted ? SDL_TRUE : SDL_FALSE) != 0 && wanted) {
        // Without relative mode (some virtual displays) the held secondary button still looks.
        mapper_.SetLookCaptured(false);
        // This change comes from SDL's refusal and not from an input event, so the recording needs
        // an entry of its own for it.
        if (recorder_) recorder_->Client(RecordedInput::Kind::LookReleased);
        view_.Overlays().Notice("The mouse cannot be captured here: hold the right button to look");
        return;
    }
    view_.Overlays().Notice(wanted ? "Mouse look on: L or Escape gives the pointer back" : "Mouse look off");
}

void WindowedPlay::Draw(float realDeltaTime) {
    RenderTarget::BindWindow();
    view_.Render(engine_, width_, height_, realDeltaTime);
    // Pixels are read after the view has rendered and before Step swaps the window.
    if (screenshotAsked_) SaveScreenshot();
}

void WindowedPlay::SaveScreenshot() {
    // Cleared before the attempt, so a failed write is reported once and not tried again every
    // frame.
    screenshotAsked_ = false;
    std::string path;
    // Takes the lowest free number in the working directory: with 1 and 3 present, the new file is
    // number 2.
    for (int n = 1;; ++n) {
        path = "varn-screenshot-" + std::to_string(n) + ".png";
        if (!std::filesystem::exists(path)) break;
    }
    std::vector<std::uint8_t> rgba;
    RenderTarget::ReadPixels(width_, height_, rgba);
    std::string error;
    if (PngWriter::Write(path, width_, height_, rgba.data(), error)) {
        Log::Info("client: screenshot saved to " + path);
        view_.Overlays().Notice("Screenshot saved to " + path);
    } else {
        Log::Error("client: " + error);
        view_.Overlays().Notice(error);
    }
}

bool WindowedPlay::Frame(float realDeltaTime) {
    const auto start = std::chrono::steady_clock::now();
    HandleEvents();
    switch (view_.TakePauseChoice()) {
        case ClientPause::Choice::Resume:
            view_.Pause().Resume(engine_);
            if (recorder_) recorder_->Client(RecordedInput::Kind::ClientResume);
            break;
        case ClientPause::Choice::Quit:
            quit_ = true;
            if (recorder_) recorder_->Client(RecordedInput::Kind::ClientQuit);
            break;
        case ClientPause::Choice::None:
            break;
    }
    return Step(realDeltaTime, start);
}

bool WindowedPlay::LaunchFrame() {
    return Step(1.0f / 60.0f, std::chrono::steady_clock::now());
}

// The order is fixed: input is settled first, the engine then steps and draws with it, sound
// follows the new state, and the swap shows the result.
bool WindowedPlay::Step(float realDeltaTime, std::chrono::steady_clock::time_point start) {
    // Set again because the last event or the pause menu's choice may have changed the pause since
    // HandleEvents set it.
    mapper_.SetBlocked(view_.Pause().Active());
    view_.Controls().SetTouchInUse(mapper_.LastDevice() == InputMapper::Device::Touch);
    view_.Controls().SetControllerInUse(mapper_.LastDevice() == InputMapper::Device::Controller);
    // Must precede EndEvents, so that a refused capture is already corrected in the mapper when
    // the frame's input is completed.
    SyncMouseCapture();
    mapper_.EndEvents(realDeltaTime);
    ClientView::PrepareEngine(engine_, width_, height_);
    // A player closes ads; only runs without one let them close by themselves.
    if (AdMediationService* ads = engine_.FindService<AdMediationService>()) ads->SetInteractive(true);
    // Receives the same frame time as the engine's step, once the input is complete; AfterFrame
    // then sees the state that step produced.
    if (recorder_) recorder_->BeforeFrame(realDeltaTime);
    engine_.Step(realDeltaTime);
    audio_.Update(engine_.Service<AudioService>(), engine_.Clock().timeScale);
    Prefs::RetryPending();
    if (recorder_) {
        recorder_->AfterFrame(engine_);
        if (recorder_->Full()) {
            recorder_->End(engine_);
            // Dropping the recorder makes Recorder() return null, so Run does not end the same
            // recording a second time.
            recorder_.reset();
            Log::Info("client: the recording is full; the game goes on unrecorded");
            view_.Overlays().Notice("The recording is full: the game goes on unrecorded");
        }
    }
    window_->Swap();
    // The measured time includes event handling and the swap, but not the delay Run adds between
    // frames.
    view_.Times().Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    // The game's own way out (the menu's exit) closes the window as the window's own does.
    return !quit_ && !Application::IsQuitRequested();
}

// Returns 0 after a normal game, 2 when the scene or the recording cannot be opened, and 1 when
// the renderer does not work or the recording is incomplete.
int WindowedPlay::Run(const PlayOptions& options) {
    std::ostream& err = options.err != nullptr ? *options.err : std::cerr;
    const BuildList scenes = BuildGameScenes();
    std::string error;
    const int index = SceneChoice::Resolve(scenes, options.scene, error);
    if (index < 0) {
        err << "varn play: " << error << "\n";
        return 2;
    }
    WindowOptions windowOptions;
    windowOptions.title = "Varn";
    std::unique_ptr<ClientWindow> window = ClientWindow::Open(windowOptions, error);
    if (window == nullptr) return RunHeadlessInstead(options, error);

    Prefs::Open(options.storePath.empty() ? PrefsStore::DefaultPath() : options.storePath);
    Log::SetEcho(true);
    int code = 0;
    {
        // The inner block destroys play before the engine, whose draw hook play's destructor still
        // needs, and both before the preferences close.
        Engine engine;
        engine.SetBuildList(scenes);
        WindowedPlay play(std::move(window), engine);
        if (!play.View().Valid()) {
            err << "varn play: the renderer does not work on " << play.Window().GlDescription() << "\n";
            code = 1;
        } else {
            int width = 0, height = 0;
            play.Window().DrawableSize(width, height);
            // The scene is built for the window it will be seen in.
            if (!options.recordPath.empty() || options.seed) Random::InitState(options.seed.value_or(1));
            ClientView::PrepareEngine(engine, width, height);
            engine.LoadSceneNow(index);
            Log::Info("client: playing '" + engine.ActiveSceneName() + "' on " + play.Window().GlDescription());
            bool running = true;
            if (!options.recordPath.empty()) {
                std::unique_ptr<GameRecorder> recorder = GameRecorder::Open(options.recordPath, error);
                if (recorder == nullptr) {
                    err << "varn play: " << error << "\n";
                    running = false;
                    code = 2;
                } else {
                    int windowWidth = 0, windowHeight = 0;
                    SDL_GetWindowSize(play.Window().Handle(), &windowWidth, &windowHeight);
                    const float scale =
                        windowWidth > 0 ? static_cast<float>(width) / static_cast<float>(windowWidth) : 1.0f;
                    // The seed falls back to 1 exactly as in the InitState call above, so the
                    // recording names the seed the scene was really loaded with.
                    recorder->Start(options.seed.value_or(1), index, scenes.NameOf(index), width, height, scale,
                                    options.hashEvery);
                    // Handed over after Start and before LaunchFrame, so the recording includes
                    // the very first frame.
                    play.Record(std::move(recorder));
                    Log::Info("client: recording into " + options.recordPath);
                    running = play.LaunchFrame();
                }
            }
            // Taken after loading and the launch frame, so their duration does not count towards
            // the first measured frame.
            auto last = std::chrono::steady_clock::now();
            while (running) {
                const auto now = std::chrono::steady_clock::now();
                // Frames are spaced at least kMinFrameSeconds apart; the first, measured from just
                // before it, counts as that long too rather than as no time at all.
                const float dt =
                    std::clamp(std::chrono::duration<float>(now - last).count(), kMinFrameSeconds, kMaxFrameSeconds);
                last = now;
                running = play.Frame(dt);
                // The limit is in game time and is tested after the frame, so even a limit of 0
                // plays one frame.
                if (options.seconds && engine.Clock().gameTime >= *options.seconds) running = false;
                const float spent = std::chrono::duration<float>(std::chrono::steady_clock::now() - now).count();
                // The cast drops the fraction: a frame that took 1 ms of the 4.17 ms minimum waits
                // 3 ms, and the clamp above makes up the small shortfall.
                if (spent < kMinFrameSeconds) SDL_Delay(static_cast<Uint32>((kMinFrameSeconds - spent) * 1000.0f));
            }
            // Null when nothing was recorded or the recording filled up earlier. Good is asked
            // after End, so a failure while ending counts too.
            if (GameRecorder* recorder = play.Recorder()) {
                recorder->End(engine);
                if (!recorder->Good()) {
                    err << "varn play: the recording " << options.recordPath << " could not be written whole\n";
                    code = 1;
                }
            }
        }
    }
    Log::SetEcho(false);
    Prefs::Close();
    return code;
}

}  // namespace varn
