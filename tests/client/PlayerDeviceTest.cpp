// The client's input path without a window, as player scripts and replays use it: the same
// presses reach the same controls, and the screen it reads is the one the window draws.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "ClickProbe.h"
#include "ClientTestScene.h"
#include "TempStore.h"
#include "app/ReplayCommand.h"
#include "app/ScreenCaptions.h"
#include "client/ClientPlayerDevice.h"
#include "client/ClientRegistration.h"
#include "client/GameRecorder.h"
#include "client/WindowedPlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/input/TouchButtons.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace varn {
namespace {

// Feeds presses, touches, window events and recordings to the client and checks what the game and
// the screen reader make of them. The fixture holds a small test scene and a device over it: a
// test queues input, calls Frame to let it act, then looks at the game's input, the click probe or
// a fresh Screen(). The remaining tests work without the fixture: one turns events into recorded
// input and back, one replays a recording from a temporary file, and one plays the city with a
// hidden window and with the device alone and expects the same controls.
constexpr float kFrame = 1.0f / 60.0f;

class PlayerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine_.BeginBuild();
        ClientTestScene::Build(engine_);
        engine_.EndBuild();
        device_ = std::make_unique<ClientPlayerDevice>(engine_);
        probe_ = engine_.Find(ClientTestScene::kManager)->GetComponent<ClickProbe>();
        // One frame before the test body, so a test can read the screen at once, as the keyboard
        // test does.
        Frame();
    }
    // The device was built over engine_ and must not outlive it.
    void TearDown() override { device_.reset(); }

    void Frame() {
        // Input goes in before the step, so the step sees this frame's presses; the other way
        // round they would reach the game a frame late.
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

    // Declared ahead of the engine, so it is made first and destroyed last, and the engine lives
    // wholly within the temporary store.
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
    // Still the one tap from before: the press off the interface clicked nothing.
    EXPECT_EQ(probe_->taps, 1);
}

TEST_F(PlayerDeviceTest, EscapeIsTheClientsPauseKey) {
    // Down and up are queued before the same frame, so a press that begins and ends between two
    // frames must still count, and count once.
    device_->Key("Escape", true);
    device_->Key("Escape", false);
    Frame();
    EXPECT_EQ(probe_->pauses, 1);

    // With the scene's pause button gone there is nothing of the game's to press, so Escape makes
    // the client pause by itself and put up its own panel.
    engine_.Find("PauseBtn")->SetActive(false);
    device_->Key("Escape", true);
    Frame();
    const PlayerScreen paused = Screen();
    // Stops here on a wrong count, because the first control is read next.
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

    // The finger goes to the middle of the chip as drawn, not of the scene's larger button, so
    // this also checks that the chip takes the touch where the player sees it.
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

TEST_F(PlayerDeviceTest, AControlUnderAnotherIsNeitherPressableNorRead) {
    // A second button over the phone button, drawn above it: the client hides the phone
    // button, caption and all.
    SceneObject* phone = engine_.Find("MobileBtn");
    // Anchors from (0, 0) to (1, 1) stretch the label over its parent, so the caption lies on the
    // control it names.
    auto caption = [this](SceneObject& parent, const char* name, const char* words) {
        SceneObject& label = engine_.CreateObject(name, &parent);
        auto& layout = label.AddComponent<RectTransform>();
        layout.SetAnchors({0, 0}, {1, 1});
        label.AddComponent<Text>().text = words;
    };
    // The phone button gets a caption too; without one, not finding "Phone" later would prove
    // nothing.
    caption(*phone, "PhoneCaption", "Phone");
    SceneObject& cover = engine_.CreateObject("Cover", phone->Parent());
    auto& layout = cover.AddComponent<RectTransform>();
    // With anchors and pivot in the lower left corner, the size and position below are the phone
    // button's own numbers, and the cover lies exactly over it.
    layout.SetAnchors({0, 0}, {0, 0});
    layout.SetPivot({0, 0});
    layout.SetSizeDelta({ClientTestScene::kPhoneButtonRect.width, ClientTestScene::kPhoneButtonRect.height});
    layout.SetAnchoredPosition({ClientTestScene::kPhoneButtonRect.x, ClientTestScene::kPhoneButtonRect.y});
    cover.AddComponent<Image>();
    cover.AddComponent<Button>();
    caption(cover, "CoverCaption", "Map");
    // The presentation is made anew in a frame, so the cover has no effect on the screen before
    // this.
    Frame();
    const PlayerScreen screen = Screen();
    // Finding the cover first shows that the screen was read at all, so the two checks after it
    // cannot pass on an empty list.
    EXPECT_NE(ScreenCaptions::Find(screen, "Map").control, nullptr);
    EXPECT_EQ(ScreenCaptions::Find(screen, "Phone").control, nullptr);
    EXPECT_FALSE(ScreenCaptions::Shows(screen, "Phone")) << "its caption is not drawn either";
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

// What the window delivers comes back as the same event from the recording.
TEST(GameRecorderEvents, EveryEventTheGameHearsRoundTrips) {
    std::vector<SDL_Event> events;
    // SDL_Event is a union. Clearing it first makes the fields that `fill` leaves alone a known 0,
    // such as `which` of the right button press, which is compared below.
    auto add = [&events](Uint32 type, auto fill) {
        SDL_Event event{};
        event.type = type;
        fill(event);
        events.push_back(event);
    };
    add(SDL_KEYDOWN, [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_W; });
    add(SDL_KEYUP, [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_ESCAPE; });
    // The scancode itself must survive the round trip, even for a key the engine cannot name.
    add(SDL_KEYDOWN, [](SDL_Event& e) { e.key.keysym.scancode = SDL_SCANCODE_APPLICATION; });  // no engine name
    add(SDL_MOUSEMOTION, [](SDL_Event& e) {
        e.motion.x = 100;
        e.motion.y = 200;
        // Negative values here, on the wheel and on the stick check that the sign is kept.
        e.motion.xrel = -3;
        e.motion.yrel = 7;
    });
    add(SDL_MOUSEBUTTONDOWN, [](SDL_Event& e) {
        e.button.button = SDL_BUTTON_RIGHT;
        e.button.x = 5;
        e.button.y = 6;
    });
    add(SDL_MOUSEBUTTONUP, [](SDL_Event& e) {
        e.button.button = SDL_BUTTON_LEFT;
        // SDL gives this id to mouse events it makes from touches. If it were lost, a replay could
        // not tell a touch from a real mouse press.
        e.button.which = SDL_TOUCH_MOUSEID;
        e.button.x = 7;
        e.button.y = 8;
    });
    add(SDL_MOUSEWHEEL, [](SDL_Event& e) { e.wheel.y = -2; });
    add(SDL_CONTROLLERAXISMOTION, [](SDL_Event& e) {
        e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
        e.caxis.value = -20000;
    });
    add(SDL_CONTROLLERBUTTONDOWN, [](SDL_Event& e) { e.cbutton.button = SDL_CONTROLLER_BUTTON_A; });
    add(SDL_WINDOWEVENT, [](SDL_Event& e) { e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; });
    for (const SDL_Event& event : events) {
        SCOPED_TRACE(event.type);
        RecordedInput input;
        ASSERT_TRUE(GameRecorder::ToInput(event, input));
        SDL_Event back;
        ASSERT_TRUE(GameRecorder::ToEvent(input, back));
        EXPECT_EQ(back.type, event.type);
        // Compares just the members that belong to the event's type, since the others share the
        // same memory in the union.
        switch (event.type) {
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                EXPECT_EQ(back.key.keysym.scancode, event.key.keysym.scancode);
                break;
            case SDL_MOUSEMOTION:
                EXPECT_EQ(back.motion.x, event.motion.x);
                EXPECT_EQ(back.motion.y, event.motion.y);
                EXPECT_EQ(back.motion.xrel, event.motion.xrel);
                EXPECT_EQ(back.motion.yrel, event.motion.yrel);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                EXPECT_EQ(back.button.button, event.button.button);
                EXPECT_EQ(back.button.which, event.button.which);
                EXPECT_EQ(back.button.x, event.button.x);
                EXPECT_EQ(back.button.y, event.button.y);
                break;
            case SDL_MOUSEWHEEL:
                EXPECT_EQ(back.wheel.y, event.wheel.y);
                break;
            case SDL_CONTROLLERAXISMOTION:
                EXPECT_EQ(back.caxis.axis, event.caxis.axis);
                EXPECT_EQ(back.caxis.value, event.caxis.value);
                break;
            case SDL_CONTROLLERBUTTONDOWN:
                EXPECT_EQ(back.cbutton.button, event.cbutton.button);
                break;
            case SDL_WINDOWEVENT:
                EXPECT_EQ(back.window.event, event.window.event);
                break;
            default:
                break;
        }
    }
    // A held key's repeats are no new press, and nothing is recorded of them.
    SDL_Event repeat{};
    repeat.type = SDL_KEYDOWN;
    repeat.key.repeat = 1;
    RecordedInput ignored;
    EXPECT_FALSE(GameRecorder::ToInput(repeat, ignored));
}

// A replay names the first frame where the game went otherwise than recorded.
TEST(ReplayWithTheClient, NamesTheFirstFrameWhoseHashDiffers) {
    RegisterDesktopClient();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "varn-client-test-replay";
    std::filesystem::create_directories(folder);
    const std::string file = (folder / "game.rec").string();
    // Each call replaces the file, and the stream closes at the end of the statement, so a replay
    // reads it complete. Two single frames and a run of 4 make 6 frames, which is why the end
    // lines below say 6.
    auto write = [&file](const std::string& hashes) {
        std::ofstream(file) << "varn-recording 1\nscene 0 \"ConsentSplash\"\nhashes 2\nframe 0.0166666675\n"
                               "mouse move 640 360 0 0\nmouse down 0 640 360\nframe 0.02\nmouse up 0 640 360\n"
                               "frames 4 0.02\n"
                            << hashes;
    };
    // Hands back both texts and the exit code: 0 when the replay agrees with the recording, 1 when
    // it diverges.
    auto replay = [&file](std::string& out, std::string& err) {
        std::ostringstream o, e;
        ReplayCommand::Options options;
        options.file = file;
        const int code = ReplayCommand::Replay(options, o, e);
        out = o.str();
        err = e.str();
        return code;
    };
    // A first replay learns the hashes; a recording that holds them replays to the same.
    write("");
    std::string out, err;
    ASSERT_EQ(replay(out, err), 0) << err;
    const std::string hashAt = "; state hash ";
    // Takes the 16 characters after the marker, the same width as the hashes written by hand
    // below.
    const std::string finalHash = out.substr(out.find(hashAt) + hashAt.size(), 16);
    // The end line carries the only hash in this recording, hence "1 hashes compared" in the
    // output.
    write("end 6 " + finalHash + "\n");
    ASSERT_EQ(replay(out, err), 0) << err;
    EXPECT_NE(out.find("1 hashes compared; state hash " + finalHash), std::string::npos) << out;

    // The hashes at frames 2 and 4 are both wrong while the last one is right, so the replay must
    // name the earlier frame and not be satisfied by a matching end. Frame 2 ends at 0.0166666675
    // + 0.02 = 0.0366667 s, the time in the message.
    write("hash 2 0000000000000001\nhash 4 0000000000000002\nend 6 " + finalHash + "\n");
    EXPECT_EQ(replay(out, err), 1);
    EXPECT_NE(err.find("the game diverged from the recording at frame 2 (0.0366667 s)"), std::string::npos) << err;
    EXPECT_NE(err.find("recorded 0000000000000001"), std::string::npos) << err;
    std::filesystem::remove_all(folder);
}

// The list a player script reads is the one the window presents, control for control.
TEST(PlayerDeviceScreen, MatchesWhatTheWindowDrawsInTheCity) {
    const BuildList scenes = BuildGameScenes();
    const int city = scenes.IndexOf("Varn_GamePlay");
    if (city < 0) GTEST_SKIP() << "no open world in this build";
    using Shown = std::map<std::string, std::string>;
    // Turns the visible controls into text that can be compared after both engines are gone.
    // Positions and sizes are cut to whole pixels, so x = 10.2 in one run and 10.7 in the other
    // both read 10. The map sorts by name and caption, so the order of the controls plays no part,
    // and two controls sharing both would leave one entry.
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
    // Both runs take the same number of frames of the same length; the game moves on each frame,
    // so unequal runs could show different controls.
    constexpr int kFrames = 90;
    Shown windowed, headless;
    {
        // Each run has its own store and the same random seed, so nothing saved by the first can
        // change the second.
        test::TempStore store{"player-device-window"};
        Random::InitState(1);
        WindowOptions options;
        options.hidden = true;
        // Without vsync the frames are not held to the display's pace; game time comes from kFrame
        // either way.
        options.vsync = false;
        options.resizable = false;
        std::string error;
        auto window = ClientWindow::Open(options, error);
        ASSERT_NE(window, nullptr) << error;
        Engine engine;
        engine.SetBuildList(scenes);
        // Takes over the window, so `window` is empty from here on.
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
        // Stands where PrepareEngine stands in the windowed run: before the scene is loaded, so
        // both load it under the same settings.
        device.Prepare();
        engine.LoadSceneNow(city);
        // Does by hand what play.Frame does for the window: input first, then the step.
        for (int i = 0; i < kFrames; ++i) {
            device.BeforeFrame(kFrame);
            engine.Step(kFrame);
        }
        headless = describe(device.Presentation());
    }
    // Two empty maps would be equal, so the comparison needs a fair number of controls to mean
    // something.
    EXPECT_GT(windowed.size(), 10u);
    EXPECT_EQ(windowed, headless);
}

}  // namespace
}  // namespace varn
