// The client's input path without a window, as player scripts and replays use it: the same
// presses reach the same controls, and the screen it reads is the one the window draws.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "ClickProbe.h"
#include "ClientTestScene.h"
#include "TempStore.h"
#include "app/ScreenCaptions.h"
#include "client/ClientPlayerDevice.h"
#include "client/WindowedPlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "scenes/GameScenes.h"

namespace varn {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class PlayerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.BeginBuild();
        ClientTestScene::Build(engine_);
        engine_.EndBuild();
        device_ = std::make_unique<ClientPlayerDevice>(engine_);
        probe_ = engine_.Find(ClientTestScene::kManager)->GetComponent<ClickProbe>();
        Frame();
    }
    void TearDown() override { device_.reset(); }

    void Frame() {
        device_->BeforeFrame(kFrame);
        engine_.Step(kFrame);
    }
    PlayerScreen Screen() {
        PlayerScreen screen;
        device_->ReadScreen(screen);
        return screen;
    }
    // The window point (top-left origin) of a screen point (bottom-left origin).
    static Vec2 Window(Vec2 screen) { return {screen.x, PlayerDevice::kDefaultHeight - screen.y}; }

    test::TempStore store_{"player-device"};
    Engine engine_;
    std::unique_ptr<ClientPlayerDevice> device_;
    ClickProbe* probe_ = nullptr;
};

TEST_F(PlayerDeviceTest, APressOnAControlIsTheInterfacesAndNotTheGames) {
    device_->MouseMove(Window(ClientTestScene::kPhoneButtonRect.Center()));
    device_->Key("Mouse0", true);
    Frame();
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the press went to the interface";
    device_->Key("Mouse0", false);
    Frame();
    EXPECT_EQ(probe_->taps, 1);

    device_->MouseMove({640, 300});
    device_->Key("Mouse0", true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButton(0)) << "off the interface the press is the game's";
    device_->Key("Mouse0", false);
    Frame();
    EXPECT_EQ(probe_->taps, 1);
}

TEST_F(PlayerDeviceTest, EscapeIsTheClientsPauseKey) {
    device_->Key("Escape", true);
    device_->Key("Escape", false);
    Frame();
    EXPECT_EQ(probe_->pauses, 1);

    engine_.Find("PauseBtn")->SetActive(false);
    device_->Key("Escape", true);
    Frame();
    const PlayerScreen paused = Screen();
    ASSERT_EQ(paused.controls.size(), 2u) << "only the client's own panel takes presses";
    EXPECT_EQ(paused.controls[0].caption, "Resume (Escape)");
    EXPECT_EQ(engine_.Clock().timeScale, 0.0f);
    device_->PressClientPanel("Resume (Escape)");
    Frame();
    EXPECT_EQ(engine_.Clock().timeScale, 1.0f);
}

TEST_F(PlayerDeviceTest, KeyboardPlayersSeeChipsAndATouchShowsTheTouchLayout) {
    const PlayerScreen keyboard = Screen();
    const ScreenCaptions::Match jump = ScreenCaptions::FindTouch(keyboard, "Jump");
    ASSERT_NE(jump.control, nullptr) << jump.error;
    // The test scene binds no key to it: a keyless chip, smaller than the button.
    EXPECT_LT(jump.control->drawn.height, ClientTestScene::kJumpButtonRect.height) << "a chip, not the button";

    const Vec2 centre = jump.control->drawn.Center();
    device_->Finger(Window(centre), true);
    Frame();
    EXPECT_TRUE(TouchButtons::Get("Jump")) << "the touch button is held";
    device_->Finger(Window(centre), false);
    Frame();
    const ScreenCaptions::Match touched = ScreenCaptions::FindTouch(Screen(), "Jump");
    ASSERT_NE(touched.control, nullptr);
    EXPECT_EQ(touched.control->drawn.height, ClientTestScene::kJumpButtonRect.height)
        << "a touch player sees the scene's own buttons";
}

TEST_F(PlayerDeviceTest, TheScreenIsLaidOutForTheWindow) {
    device_->SetWindow(1920, 1080);
    Frame();
    const PlayerScreen large = Screen();
    EXPECT_EQ(large.width, 1920);
    const ScreenCaptions::Match pause = ScreenCaptions::Find(large, "Esc");
    ASSERT_NE(pause.control, nullptr) << pause.error;
    EXPECT_GT(pause.control->drawn.x, ClientTestScene::kPauseButtonRect.x) << "the canvas scaled to the window";
}

// The list a player script reads is the one the window presents, control for control.
TEST(PlayerDeviceScreen, MatchesWhatTheWindowDrawsInTheCity) {
    const BuildList scenes = BuildGameScenes();
    const int city = scenes.IndexOf("Varn_GamePlay");
    if (city < 0) GTEST_SKIP() << "no open world in this build";
    using Shown = std::map<std::string, std::string>;
    auto describe = [](const ControlPresentation& controls) {
        Shown shown;
        for (const ControlPresentation::Control& control : controls.Controls()) {
            if (control.style == ControlPresentation::Style::Hidden) continue;
            const Rect& r = control.drawn;
            shown[control.object->Name() + " " + std::string(control.caption)] =
                std::string(control.label) + " " + std::to_string(static_cast<int>(r.x)) + "," +
                std::to_string(static_cast<int>(r.y)) + " " + std::to_string(static_cast<int>(r.width)) + "x" +
                std::to_string(static_cast<int>(r.height));
        }
        return shown;
    };
    constexpr int kFrames = 90;
    Shown windowed, headless;
    {
        test::TempStore store{"player-device-window"};
        Random::InitState(1);
        WindowOptions options;
        options.hidden = true;
        options.vsync = false;
        options.resizable = false;
        std::string error;
        auto window = ClientWindow::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        Engine engine;
        engine.SetBuildList(scenes);
        WindowedPlay play(std::move(window), engine);
        ClientView::PrepareEngine(engine, 1280, 720);
        engine.LoadSceneNow(city);
        for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(play.Frame(kFrame));
        windowed = describe(play.View().Controls());
    }
    {
        test::TempStore store{"player-device-headless"};
        Random::InitState(1);
        Engine engine;
        engine.SetBuildList(scenes);
        ClientPlayerDevice device(engine);
        device.Prepare();
        engine.LoadSceneNow(city);
        for (int i = 0; i < kFrames; ++i) {
            device.BeforeFrame(kFrame);
            engine.Step(kFrame);
        }
        headless = describe(device.Presentation());
    }
    EXPECT_GT(windowed.size(), 10u);
    EXPECT_EQ(windowed, headless);
}

}  // namespace
}  // namespace varn
