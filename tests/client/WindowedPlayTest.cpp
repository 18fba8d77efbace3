// The windowed game loop as a player drives it: events in SDL's queue, one frame at a time.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>

#include "ClickProbe.h"
#include "ClientTestScene.h"
#include "TempStore.h"
#include "client/WindowedPlay.h"
#include "platform/app/Application.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"

namespace varn {
namespace {

// Drives the windowed loop from outside: tests push synthetic SDL events, run a frame, then read
// what reached the scene through the click probe, the engine or the client's view. Setup opens a
// hidden window, builds the test scene between BeginBuild and EndBuild, and only then hands window
// and engine to the play. SDL's queue is shared by the process, so events pushed before a frame
// wait there until the loop takes them.
class WindowedPlayTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override {
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        std::string error;
        auto window = ClientWindow::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        engine_.BeginBuild();
        ClientTestScene::Build(engine_);
        engine_.EndBuild();
        play_ = std::make_unique<WindowedPlay>(std::move(window), engine_);
        probe_ = engine_.Find(ClientTestScene::kManager)->GetComponent<ClickProbe>();
        // One frame runs before a test pushes its input, so each test starts from a scene that has
        // already been stepped.
        Frame();
    }
    void TearDown() override { play_.reset(); }

    // A failed ASSERT here leaves only this helper, not the calling test. Tests that expect the
    // loop to end call play_->Frame themselves.
    void Frame() { ASSERT_TRUE(play_->Frame(1.0f / 60.0f)); }
    static void Push(SDL_Event event) {
        event.common.timestamp = SDL_GetTicks();
        SDL_PushEvent(&event);
    }
    // Press and release are queued together, so the next frame receives a whole click.
    static void PushClick(Vec2 screen) {
        for (bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
            event.button.clicks = 1;
            event.button.x = static_cast<Sint32>(screen.x);
            // Scene coordinates count y up from the bottom, SDL's count down from the top: with a
            // height of 720, a scene y of 100 becomes 620.
            event.button.y = static_cast<Sint32>(kHeight - screen.y);
            Push(event);
        }
    }
    static void PushKey(SDL_Scancode scancode) {
        for (bool down : {true, false}) {
            SDL_Event event{};
            event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            event.key.keysym.scancode = scancode;
            event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            Push(event);
        }
    }

    // Declared first, so it is destroyed last and the temporary store outlasts the engine.
    test::TempStore store_{"windowed"};
    Engine engine_;
    std::unique_ptr<WindowedPlay> play_;
    ClickProbe* probe_ = nullptr;
};

TEST_F(WindowedPlayTest, AClickInTheWindowPressesTheButtonUnderIt) {
    PushClick(ClientTestScene::kPhoneButtonRect.Center());
    Frame();
    EXPECT_EQ(probe_->taps, 1);
    EXPECT_TRUE(engine_.Find("Phone") != nullptr) << "the phone panel opened";
}

TEST_F(WindowedPlayTest, EscapePausesThroughTheScenesPauseControl) {
    PushKey(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_EQ(probe_->pauses, 1);
}

TEST_F(WindowedPlayTest, WithoutAPauseControlEscapeShowsTheClientsPauseAndTheGameHearsNothing) {
    engine_.Find("PauseBtn")->SetActive(false);
    PushKey(SDL_SCANCODE_ESCAPE);
    Frame();
    ASSERT_TRUE(play_->View().Pause().Active());
    EXPECT_EQ(engine_.Clock().timeScale, 0.0f);
    EXPECT_EQ(probe_->pauses, 0);
    // Only the press is pushed: PushKey would also release W within the frame, and GetKey would
    // then be false even if the game had heard the key.
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_W;
    Push(key);
    PushClick(ClientTestScene::kPhoneButtonRect.Center());
    Frame();
    EXPECT_FALSE(Input::GetKey("W"));
    EXPECT_EQ(probe_->taps, 0);
    PushKey(SDL_SCANCODE_ESCAPE);
    Frame();
    EXPECT_FALSE(play_->View().Pause().Active());
    EXPECT_EQ(engine_.Clock().timeScale, 1.0f);
}

TEST_F(WindowedPlayTest, TheClientsKeysShowItsOverlaysAndSaveAScreenshot) {
    // The screenshots land in the working folder, which belongs to the whole process, so it is
    // switched for the test and put back before the checks.
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varn-client-test-f12";
    // Pictures left by an earlier run would satisfy the existence checks below.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    PushKey(SDL_SCANCODE_F1);
    PushKey(SDL_SCANCODE_F3);
    PushKey(SDL_SCANCODE_F12);
    Frame();
    PushKey(SDL_SCANCODE_F12);
    Frame();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(play_->View().Overlays().HelpShown());
    EXPECT_TRUE(play_->View().Overlays().StatsShown());
    EXPECT_TRUE(std::filesystem::exists(folder / "varn-screenshot-1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "varn-screenshot-2.png"))
        << "a second picture does not overwrite the first";
    EXPECT_GT(std::filesystem::file_size(folder / "varn-screenshot-1.png"), 10000u);
    std::filesystem::remove_all(folder);
}

TEST_F(WindowedPlayTest, ClosingTheWindowEndsThePlay) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_FALSE(play_->Frame(1.0f / 60.0f));
}

TEST_F(WindowedPlayTest, TheGamesOwnQuitEndsThePlay) {
    // The menu's exit asks the application to quit; the window must close as for its own button.
    Application::Quit();
    const bool running = play_->Frame(1.0f / 60.0f);
    // The quit request is static state, not the fixture's, so it is reset before another test runs
    // a frame.
    Application::Reset();
    EXPECT_FALSE(running);
}

}  // namespace
}  // namespace varn
