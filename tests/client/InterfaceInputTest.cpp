// Input from SDL through the client's mapping into the engine: clicks on the interface are
// touches, other clicks and keys reach the game by name, the pause key presses the scene's
// pause control.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "ClickProbe.h"
#include "ClientTestScene.h"
#include "client/AdCloseButton.h"
#include "client/ClientPause.h"
#include "client/ClientView.h"
#include "client/ControlPresentation.h"
#include "client/InputMapper.h"
#include "client/PauseControl.h"
#include "client/UiPointerRouter.h"
#include "packages/ads/AdMediationService.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchButtons.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace varn {
namespace {

// The screen size that every Step hands to ClientView::PrepareEngine. MouseButton also flips y
// with kHeight, so window events and engine rectangles agree only while both use this one size.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Each test gets its own engine, router and mapper with the test scene built in. A test sends SDL
// events through mapper_.HandleEvent, runs Step to make them one frame's input, and then reads
// Input, TouchButtons or the probe's counters.
class InterfaceInputTest : public ::testing::Test {
protected:
    // The scene is built between BeginBuild and EndBuild, and one frame runs before any test sends
    // an event, so the interface has been given its screen size by the time a click is aimed at a
    // button's rectangle.
    void SetUp() override {
        engine_.BeginBuild();
        ClientTestScene::Build(engine_);
        engine_.EndBuild();
        Step();
        probe_ = engine_.Find(ClientTestScene::kManager)->GetComponent<ClickProbe>();
    }

    // One frame of a sixtieth of a second. EndEvents comes first, to close the batch of events
    // handled since the last Step before the engine's frame reads them. Down and up edges hold for
    // that one frame, so a test must read them before it calls Step again.
    void Step() {
        mapper_.EndEvents(1.0f / 60.0f);
        ClientView::PrepareEngine(engine_, kWidth, kHeight);
        engine_.Step(1.0f / 60.0f);
    }

    // SDL's window coordinates run from the top-left; the engine's from the bottom-left.
    static SDL_Event MouseButton(bool down, Vec2 screen, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        event.button.button = button;
        event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Sint32>(screen.x);
        // A point 700 above the bottom becomes 720 - 700 = 20 below the top. The mapper has to
        // turn it back before it compares it with interface rectangles.
        event.button.y = static_cast<Sint32>(kHeight - screen.y);
        return event;
    }
    // Only the scancode names the key, not the key symbol, so these tests pin the mapping to the
    // key's position on the keyboard and not to the layout.
    static SDL_Event Key(SDL_Scancode scancode, bool down) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = scancode;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        return event;
    }
    // Press and release both arrive before the next Step, with no frame between them. Tests that
    // need the button held send the two halves themselves.
    void Click(Vec2 screen) {
        mapper_.HandleEvent(MouseButton(true, screen));
        mapper_.HandleEvent(MouseButton(false, screen));
    }

    // The order of these members matters: the router takes a service of the engine, and the mapper
    // takes another service and the router's address. Members are built from top to bottom and
    // destroyed in reverse, so the engine outlives both of its users.
    Engine engine_;
    UiPointerRouter router_{engine_.Service<UiService>()};
    InputMapper mapper_{engine_.Service<InputState>(), &router_};
    // Borrowed from the scene's manager object, which the engine holds. Its taps and pauses count
    // what the interface bindings have called.
    ClickProbe* probe_ = nullptr;
};

// The tap is counted before any Step, so the binding fires while the release event is handled. The
// frame after it shows that the same click left nothing behind for the game.
TEST_F(InterfaceInputTest, AClickOnAButtonFiresItsBindingAndNotTheGamesMouseButton) {
    Click(ClientTestScene::kPhoneButtonRect.Center());
    EXPECT_EQ(probe_->taps, 1);
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(InterfaceInputTest, AClickBesideTheInterfaceIsTheGamesPrimaryButton) {
    const Rect phone = ClientTestScene::kPhoneButtonRect;
    // 20 pixels left of the button's left edge, at the height of its middle: just outside the
    // rectangle, so the router has nothing to press. The game then reads the one press both as
    // mouse button 0 and as the key \"Mouse0\".
    mapper_.HandleEvent(MouseButton(true, {phone.x - 20, phone.Center().y}));
    Step();
    EXPECT_EQ(probe_->taps, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKey("Mouse0"));
    mapper_.HandleEvent(MouseButton(false, {phone.x - 20, phone.Center().y}));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// A click needs both its press and its release on the button. Here the pointer is moved off in
// between, and the release arrives at the place it moved to.
TEST_F(InterfaceInputTest, APressThatLeavesTheButtonBeforeReleaseIsNoClick) {
    const Rect phone = ClientTestScene::kPhoneButtonRect;
    mapper_.HandleEvent(MouseButton(true, phone.Center()));
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 600;
    // A motion event is filled with SDL's coordinates directly, while MouseButton flips its y. 360
    // is half of 720, so the move and the release below name the same point either way.
    move.motion.y = 360;
    mapper_.HandleEvent(move);
    mapper_.HandleEvent(MouseButton(false, {600, 360}));
    EXPECT_EQ(probe_->taps, 0);
}

// A disabled button still covers what lies under it. Both halves are checked: no binding fires,
// and the click is not passed on as the game's mouse button.
TEST_F(InterfaceInputTest, AButtonThatIsNotInteractableTakesTheClickButDoesNothing) {
    engine_.Find("MobileBtn")->GetComponent<Button>()->interactable = false;
    Click(ClientTestScene::kPhoneButtonRect.Center());
    Step();
    EXPECT_EQ(probe_->taps, 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "the click must not fall through to the game";
}

TEST_F(InterfaceInputTest, ATouchButtonIsHeldWhileTheMouseHoldsIt) {
    const Vec2 center = ClientTestScene::kJumpButtonRect.Center();
    mapper_.HandleEvent(MouseButton(true, center));
    Step();
    EXPECT_TRUE(TouchButtons::GetDown("Jump"));
    // No event arrives before this frame. The button stays held, but the down edge belonged to the
    // frame before and must be gone.
    Step();
    EXPECT_TRUE(TouchButtons::Get("Jump"));
    EXPECT_FALSE(TouchButtons::GetDown("Jump"));
    mapper_.HandleEvent(MouseButton(false, center));
    Step();
    EXPECT_TRUE(TouchButtons::GetUp("Jump"));
    EXPECT_FALSE(TouchButtons::Get("Jump"));
}

// Holds one thing on each route, a touch button through the router and a key through the mapper,
// then loses the window's focus without sending either release. Another window may receive the
// real releases, so without this rule the hero could keep on walking.
TEST_F(InterfaceInputTest, LosingFocusReleasesWhatWasHeld) {
    mapper_.HandleEvent(MouseButton(true, ClientTestScene::kJumpButtonRect.Center()));
    mapper_.HandleEvent(Key(SDL_SCANCODE_W, true));
    Step();
    // Both must be held at this point, or the checks for false at the end would pass without
    // proving anything.
    ASSERT_TRUE(TouchButtons::Get("Jump"));
    ASSERT_TRUE(Input::GetKey("W"));
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    mapper_.HandleEvent(focus);
    Step();
    EXPECT_FALSE(TouchButtons::Get("Jump"));
    EXPECT_FALSE(Input::GetKey("W"));
}

TEST_F(InterfaceInputTest, KeysReachTheGameByTheirNamesAndDriveTheMovementAxes) {
    struct Case {
        SDL_Scancode scancode;
        const char* name;
        // Null for a key that drives no axis; the axis check is then skipped.
        const char* axis;
        float value;
    };
    const Case cases[] = {
        {SDL_SCANCODE_W, "W", "Vertical", 1.0f},        {SDL_SCANCODE_S, "S", "Vertical", -1.0f},
        {SDL_SCANCODE_A, "A", "Horizontal", -1.0f},     {SDL_SCANCODE_D, "D", "Horizontal", 1.0f},
        {SDL_SCANCODE_UP, "UpArrow", "Vertical", 1.0f}, {SDL_SCANCODE_LEFT, "LeftArrow", "Horizontal", -1.0f},
        {SDL_SCANCODE_T, "T", nullptr, 0.0f},           {SDL_SCANCODE_Y, "Y", nullptr, 0.0f},
        {SDL_SCANCODE_SPACE, "Space", nullptr, 0.0f},   {SDL_SCANCODE_LSHIFT, "LeftShift", nullptr, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mapper_.HandleEvent(Key(c.scancode, true));
        Step();
        EXPECT_TRUE(Input::GetKeyDown(c.name));
        if (c.axis != nullptr) {
            // The axis is expected at its full value in the very first frame after the press, with
            // no ramp up to it.
            EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.value);
        }
        // Released before the next case, since the cases share one mapper. With W still down, its
        // 1 on the vertical axis would meet the -1 of S.
        mapper_.HandleEvent(Key(c.scancode, false));
        Step();
        EXPECT_TRUE(Input::GetKeyUp(c.name));
    }
}

// The position stays in the middle of the screen, and only the relative movement varies, which is
// what looking around is measured from. SDL counts yrel downwards, so a negative dy moves up.
SDL_Event MouseMotion(int dx, int dy) {
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 640;
    move.motion.y = 360;
    move.motion.xrel = dx;
    move.motion.yrel = dy;
    return move;
}

// The cases are one running story and not separate set-ups: each starts from the buttons and the
// capture that the one before left behind. Their order can't be changed freely, and a new case
// must first undo what it doesn't want to inherit.
TEST_F(InterfaceInputTest, TheMouseLooksOnlyWhileTheRightButtonIsHeldOrTheMouseIsCaptured) {
    const Vec2 middle{640, 360};
    struct Case {
        const char* what;
        std::vector<SDL_Event> before;
        bool looks;
    };
    const Case cases[] = {
        {"a bare move on the way to a button", {}, false},
        {"right button held", {MouseButton(true, middle, SDL_BUTTON_RIGHT)}, true},
        {"right button let go", {MouseButton(false, middle, SDL_BUTTON_RIGHT)}, false},
        {"left button held", {MouseButton(true, middle)}, false},
        {"captured with the capture key", {MouseButton(false, middle), Key(InputMapper::kCaptureKey, true)}, true},
        {"the capture key again", {Key(InputMapper::kCaptureKey, false), Key(InputMapper::kCaptureKey, true)}, false},
        {"captured, then Escape", {Key(InputMapper::kCaptureKey, true), Key(SDL_SCANCODE_ESCAPE, true)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const SDL_Event& event : c.before) mapper_.HandleEvent(event);
        mapper_.HandleEvent(MouseMotion(30, -10));  // right and up the screen
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), c.looks ? 30 * InputMapper::kMouseAxisPerPixel : 0.0f);
        // The vertical sign turns over on the way: yrel is -10 for a move up the screen, and the
        // axis reads plus 10 times the factor.
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), c.looks ? 10 * InputMapper::kMouseAxisPerPixel : 0.0f);
        // The look lasts the frame of the movement only.
        Step();
        EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    }
}

TEST_F(InterfaceInputTest, WithTheMouseCapturedAPrimaryClickIsTheGamesEvenOverAButton) {
    mapper_.HandleEvent(Key(InputMapper::kCaptureKey, true));
    ASSERT_TRUE(mapper_.LookCaptured());
    Click(ClientTestScene::kPhoneButtonRect.Center());
    EXPECT_EQ(probe_->taps, 0) << "the hidden pointer presses nothing on the interface";
    // A press without its release, so the button is still down when the frame is read.
    mapper_.HandleEvent(MouseButton(true, ClientTestScene::kPhoneButtonRect.Center()));
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
}

// Blocking cuts off the game and the interface, but not the value HandleEvent returns. That is how
// Escape can still ask for the pause while Space and the click on the button go nowhere.
TEST_F(InterfaceInputTest, WhileBlockedNothingReachesTheGameButTheClientsKeysStillAct) {
    mapper_.HandleEvent(Key(SDL_SCANCODE_W, true));
    Step();
    ASSERT_TRUE(Input::GetKey("W"));
    mapper_.SetBlocked(true);
    Step();
    EXPECT_FALSE(Input::GetKey("W")) << "what was held is let go";
    mapper_.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    Click(ClientTestScene::kPhoneButtonRect.Center());
    EXPECT_EQ(mapper_.HandleEvent(Key(SDL_SCANCODE_ESCAPE, true)), ClientAction::Pause);
    Step();
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_EQ(probe_->taps, 0);
    mapper_.SetBlocked(false);
    // Space went down while input was blocked, so it is let go first. The next press is then a new
    // one and gives the down edge checked below.
    mapper_.HandleEvent(Key(SDL_SCANCODE_SPACE, false));
    mapper_.HandleEvent(Key(SDL_SCANCODE_SPACE, true));
    Step();
    EXPECT_TRUE(Input::GetKeyDown("Space"));
}

// An action is returned for the press alone and the release gives None, so one stroke of a toggle
// key acts once. W stands for the keys that belong to the game and ask the client for nothing.
TEST_F(InterfaceInputTest, TheClientsOwnKeysAskForTheirActions) {
    struct Case {
        SDL_Scancode scancode;
        ClientAction action;
    };
    for (const Case& c :
         {Case{SDL_SCANCODE_F1, ClientAction::ToggleHelp}, Case{SDL_SCANCODE_F3, ClientAction::ToggleStats},
          Case{SDL_SCANCODE_F12, ClientAction::Screenshot}, Case{SDL_SCANCODE_ESCAPE, ClientAction::Pause},
          Case{SDL_SCANCODE_F2, ClientAction::ToggleTouchControls}, Case{SDL_SCANCODE_W, ClientAction::None}}) {
        EXPECT_EQ(mapper_.HandleEvent(Key(c.scancode, true)), c.action);
        EXPECT_EQ(mapper_.HandleEvent(Key(c.scancode, false)), ClientAction::None);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(mapper_.HandleEvent(quit), ClientAction::Quit);
}

// No key event is sent here: the lookup and the press are called directly. Press reports whether
// it found a control, so a caller can fall back on something else.
TEST_F(InterfaceInputTest, ThePauseKeyPressesTheTopmostPauseControl) {
    UiService& ui = engine_.Service<UiService>();
    EXPECT_EQ(PauseControl::Find(ui), engine_.Find("PauseBtn")->GetComponent<Button>());
    EXPECT_TRUE(PauseControl::Press(ui));
    EXPECT_EQ(probe_->pauses, 1);
    // Hidden, it cannot be pressed: the key then does nothing.
    engine_.Find("PauseBtn")->SetActive(false);
    EXPECT_EQ(PauseControl::Find(ui), nullptr);
    EXPECT_FALSE(PauseControl::Press(ui));
    EXPECT_EQ(probe_->pauses, 1);
}

TEST_F(InterfaceInputTest, AShownAdCoversTheGameUntilItsCloseButtonIsClicked) {
    AdMediationService& ads = engine_.Service<AdMediationService>();
    AdNetworkSettings settings;
    // With both delays at zero, starting the service and loading an ad each need just the one Step
    // that follows the call.
    settings.initSeconds = 0.0;
    settings.loadLatencySeconds = 0.0;
    ads.Configure(settings);
    ads.SetInteractive(true);
    ads.SetSdkKey(std::string(86, 'k'));
    ads.InitializeSdk();
    Step();
    ads.Load(AdFormat::Interstitial, "unit");
    Step();
    ASSERT_TRUE(ads.IsReady(AdFormat::Interstitial, "unit"));
    ads.Show(AdFormat::Interstitial, "unit");
    Step();
    ASSERT_NE(ads.Shown(), nullptr);

    // This is the same click that counts a tap in the first test. It is repeated after the ad has
    // closed, which shows that the ad was what stopped it.
    Click(ClientTestScene::kPhoneButtonRect.Center());
    EXPECT_EQ(probe_->taps, 0) << "the game's button is under the ad";
    Step();
    EXPECT_FALSE(Input::GetMouseButtonDown(0)) << "nor does the click reach the game";

    SceneObject* close = engine_.Find("AdPanel/Close");
    ASSERT_NE(close, nullptr);
    Click(close->GetComponent<RectTransform>()->ScreenRect().Center());
    // Checked before the next Step: the ad is gone as soon as the release has been handled.
    EXPECT_EQ(ads.Shown(), nullptr);
    Step();
    Click(ClientTestScene::kPhoneButtonRect.Center());
    EXPECT_EQ(probe_->taps, 1);
}

TEST_F(InterfaceInputTest, TheAdsCloseButtonKeepsItsCornerAndATapClosesOnlyTheAd) {
    AdMediationService& ads = engine_.Service<AdMediationService>();
    AdNetworkSettings settings;
    settings.initSeconds = 0.0;
    // Zero here because the loop below shows a second ad only a few frames after the first.
    settings.fullScreenCapSeconds = 0.0;
    settings.loadLatencySeconds = 0.0;
    ads.Configure(settings);
    ads.SetInteractive(true);
    ads.SetSdkKey(std::string(86, 'k'));
    ads.InitializeSdk();
    Step();
    ControlPresentation controls;
    // Text is measured at a flat 8 units a character, so a five-letter label is 40 wide and the
    // layout needs no font.
    controls.Update(engine_, [](std::string_view text) { return 8.0f * static_cast<float>(text.size()); });
    // Kept outside the loop, so the same placer serves both ads and anything it remembers from the
    // first is put to the test by the second.
    AdCloseButton placer;
    const Vec2 screen = engine_.Service<UiService>().ScreenSize();
    for (int ad = 0; ad < 2; ++ad) {
        SCOPED_TRACE(ad);
        ads.Load(AdFormat::Interstitial, "unit");
        Step();
        ads.Show(AdFormat::Interstitial, "unit");
        Step();
        ASSERT_NE(ads.Shown(), nullptr);
        // Placed only once the ad is up. The rectangle is in engine coordinates, so its top edge
        // is y + height, and its centre can be clicked without conversion.
        const Rect placed = placer.Place(engine_, controls);
        // The top right corner, the same for every ad.
        EXPECT_NEAR(placed.x + placed.width, screen.x - AdCloseButton::kMargin, 1.0f);
        EXPECT_NEAR(placed.y + placed.height, screen.y - AdCloseButton::kMargin, 1.0f);
        Click(placed.Center());
        EXPECT_EQ(ads.Shown(), nullptr);
        EXPECT_EQ(probe_->taps, 0);
        EXPECT_EQ(probe_->pauses, 0) << "the tap that closes the ad is the ad's";
        Step();
    }
}

TEST_F(InterfaceInputTest, EscapeAlwaysPausesTheSceneOrTheClientPausesItItself) {
    ClientPause pause;
    // A scale other than 1, so that a resume which simply set the clock back to 1 would fail the
    // check below.
    engine_.SetTimeScale(0.5f);
    pause.OnPauseKey(engine_);
    EXPECT_EQ(probe_->pauses, 1) << "the scene's own pause control comes first";
    EXPECT_FALSE(pause.Active());

    // A screen without a pause control (the hero gliding down after jumping out of a vehicle).
    engine_.Find("PauseBtn")->SetActive(false);
    pause.OnPauseKey(engine_);
    ASSERT_TRUE(pause.Active());
    EXPECT_EQ(engine_.Clock().timeScale, 0.0f);
    const double frozen = engine_.Clock().gameTime;
    // Five frames of a sixtieth of a second are run, yet at a scale of 0 they add nothing to the
    // game time, so it can be compared exactly.
    for (int i = 0; i < 5; ++i) Step();
    EXPECT_EQ(engine_.Clock().gameTime, frozen);

    // The scene's control is still hidden, so this second key ends the client's own pause and the
    // probe's count stays at 1.
    pause.OnPauseKey(engine_);
    EXPECT_FALSE(pause.Active());
    EXPECT_EQ(engine_.Clock().timeScale, 0.5f) << "the scale the game had comes back";
    EXPECT_EQ(probe_->pauses, 1);
    Step();
    EXPECT_GT(engine_.Clock().gameTime, frozen);
}

SDL_Event ControllerButton(Uint8 button, bool down) {
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.button = button;
    event.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// Sticks run from -32768 to 32767 with 0 at rest, and up is negative on a vertical axis. Triggers
// run from 0 to 32767.
SDL_Event ControllerAxis(Uint8 axis, Sint16 value) {
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

// A controller button goes through the same named keys as the keyboard, so the game needs no code
// of its own for it. X even arrives as \"Mouse0\", read here by its key name.
TEST_F(InterfaceInputTest, ControllerButtonsReachTheGameAsTheKeysTheyStandFor) {
    const std::pair<Uint8, const char*> cases[] = {
        {SDL_CONTROLLER_BUTTON_A, "Space"},         {SDL_CONTROLLER_BUTTON_B, "Y"},
        {SDL_CONTROLLER_BUTTON_X, "Mouse0"},        {SDL_CONTROLLER_BUTTON_Y, "T"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, "UpArrow"}, {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "LeftShift"},
    };
    for (const auto& [button, key] : cases) {
        SCOPED_TRACE(key);
        EXPECT_EQ(mapper_.HandleEvent(ControllerButton(button, true)), ClientAction::None);
        Step();
        EXPECT_TRUE(Input::GetKeyDown(key));
        mapper_.HandleEvent(ControllerButton(button, false));
        Step();
        EXPECT_TRUE(Input::GetKeyUp(key));
    }
    // The last device follows the newest input event at once, without a Step: controller, then
    // keyboard, then touch.
    EXPECT_EQ(mapper_.LastDevice(), InputMapper::Device::Controller);
    mapper_.HandleEvent(Key(SDL_SCANCODE_W, true));
    EXPECT_EQ(mapper_.LastDevice(), InputMapper::Device::Keyboard);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    mapper_.HandleEvent(finger);
    EXPECT_EQ(mapper_.LastDevice(), InputMapper::Device::Touch);
    EXPECT_EQ(mapper_.HandleEvent(ControllerButton(SDL_CONTROLLER_BUTTON_START, true)), ClientAction::Pause);
    EXPECT_EQ(mapper_.HandleEvent(ControllerButton(SDL_CONTROLLER_BUTTON_BACK, true)), ClientAction::ToggleHelp);
}

// A stick at its full 32767 reads as exactly 1. The vertical sign is turned over, so pushing up
// drives the same way as W.
TEST_F(InterfaceInputTest, SticksMoveAndLookWithADeadZoneAndTriggersPressOnce) {
    mapper_.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    mapper_.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed up
    mapper_.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_RIGHTX, 32767));
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_GT(Input::GetAxis("Mouse X"), 0.0f);
    // 5000 of 32767 is about 0.15 of the way, and it must read as exactly 0, so a stick that
    // doesn't rest quite in the middle can't make the hero creep.
    mapper_.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_LEFTX, 5000));  // inside the dead zone
    Step();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // A trigger is an axis used as a button, mouse button 0. Going past the threshold presses it,
    // further movement while it is held changes nothing, and falling back to 0 releases it.
    mapper_.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000));
    mapper_.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32000));  // still held: no new press
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));
    mapper_.HandleEvent(ControllerAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0));
    Step();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

}  // namespace
}  // namespace varn
