/*
 * Checks which on-screen controls count as a way on for the player, where simulated input lands,
 * and what the soak command reports. The fixture gives its tests a bare engine and canvas, on
 * which they lay out boxes and buttons and then query ScreenControls or let an InputDriver act
 * before engine steps. Clicks come back through a shared list that the button listeners fill. The
 * last tests go through the command line instead and judge a run by its exit code and printed
 * text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "app/InputDriver.h"
#include "app/ScreenControls.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/input/InputState.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiService.h"

namespace varn::test {
namespace {

// Game time passed per step, so a loop of 60 * 20 frames covers 1200 steps, or 20 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// An engine with a 1280 x 720 canvas on a screen of the same size.
class ScreenFixture : public ::testing::Test {
protected:
    // The canvas must exist before a test adds boxes, since Box makes them its children. The log
    // is cleared last, so a test starts without messages from earlier tests or from this setup.
    ScreenFixture() : canvasObject(engine.CreateObject("Canvas")) {
        canvasObject.AddComponent<Canvas>();
        canvasObject.AddComponent<RectTransform>();
        Log::Clear();
    }

    // Boxes are centred on a point measured from the middle of the canvas, and a box made later is
    // drawn over an earlier one. The order of calls in a test therefore decides what covers what.
    SceneObject& Box(const char* name, Vec2 center, Vec2 size) {
        SceneObject& o = engine.CreateObject(name, &canvasObject);
        o.AddComponent<RectTransform>().SetCentered(center, size);
        o.AddComponent<Image>();
        return o;
    }
    Button& ButtonBox(const char* name, Vec2 center, Vec2 size = {100, 40}) {
        Button& button = Box(name, center, size).AddComponent<Button>();
        // The listener keeps the name pointer, not a copy of the text, so callers must pass a
        // string that outlives the clicks, such as a literal.
        button.AddClickListener([this, name] { clicked.push_back(name); });
        return button;
    }

    // Must stay declared before canvasObject: members are initialised in declaration order, and
    // the constructor creates the canvas through this engine.
    Engine engine;
    SceneObject& canvasObject;
    std::vector<std::string> clicked;
};

// Six buttons and pictures compete with one cover, and two buttons survive. Play spans x from -450
// to -350, clear of Cover's -150 to 150, while Covered lies wholly inside it.
TEST_F(ScreenFixture, OnlyControlsAPointerReachesAreWaysOn) {
    ButtonBox("Play", {-400, 0});
    ButtonBox("PauseButton", {500, 300});
    ButtonBox("Covered", {0, 0});
    Box("Cover", {0, 0}, {300, 300});  // drawn after the button, over it
    ButtonBox("Locked", {-400, -200}).interactable = false;
    ButtonBox("Hidden", {-400, 200}).Object().SetActive(false);
    Box("Picture", {400, -200}, {100, 100});  // catches the pointer, does nothing

    std::vector<ScreenControls::Control> controls;
    ScreenControls::Collect(engine.Service<UiService>(), controls);
    // Asserted, not expected, because the next lines index the list. The two come in the order
    // they were created.
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_FALSE(controls[0].pause);  // Play
    EXPECT_TRUE(controls[1].pause);   // PauseButton
    ScreenControls::Summary summary = ScreenControls::Summarise(engine, controls);
    EXPECT_TRUE(summary.pause);
    EXPECT_FALSE(summary.movement);
    EXPECT_TRUE(summary.AnyWayOn());

    Button* pause = ScreenControls::FindPause(engine.Service<UiService>());
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->Object().Name(), "PauseButton");
}

TEST_F(ScreenFixture, AScreenWithoutControlsHasAWayOnOnlyWhileSomethingReadsTheMovementKeys) {
    ButtonBox("UnderTheOverlay", {0, 0});
    Box("LoadingOverlay", {0, 0}, {1280, 720});  // drawn last: on top of everything
    std::vector<ScreenControls::Control> controls;
    ScreenControls::Collect(engine.Service<UiService>(), controls);
    EXPECT_TRUE(controls.empty());
    EXPECT_FALSE(ScreenControls::Summarise(engine, controls).AnyWayOn());

    // Looked up by its registered name, so the test needs no header for the type, and a missing
    // registration stops here instead of at the dereference.
    const TypeInfo* reader = TypeRegistry::Find("ThirdPersonInput");
    ASSERT_NE(reader, nullptr);
    SceneObject& hero = engine.CreateObject("Hero");
    Component* input = hero.AddComponent(*reader);
    ASSERT_NE(input, nullptr);
    engine.Step(kFrame);
    // Read after the step, so that only walks made by the HasMovement calls below could raise the
    // count.
    const std::uint64_t walks = engine.WholeTreeWalks();
    EXPECT_TRUE(ScreenControls::HasMovement(engine));
    input->SetEnabled(false);
    EXPECT_FALSE(ScreenControls::HasMovement(engine));
    input->SetEnabled(true);
    hero.SetActive(false);
    EXPECT_FALSE(ScreenControls::HasMovement(engine)) << "an inactive hero reads no keys";
    EXPECT_EQ(engine.WholeTreeWalks(), walks) << "asked on every soak frame: no walk of the scene";
}

// The driver's presses go where the client's would: onto the interface when they land on it
// (a click of the button, never "Mouse0" for the game), to the game otherwise.
TEST_F(ScreenFixture, PressesOnTheInterfaceClickItAndNeverReachTheGame) {
    // The button fills the whole 1280 x 720 canvas, so a press anywhere on the screen lands on the
    // interface.
    ButtonBox("Everything", {0, 0}, {1280, 720});
    InputDriver driver(InputDriver::Style::Random, 7);
    bool gameSawMouse0 = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        // The driver sets the input first and the step then consumes it; the key is read after
        // both, once in each frame.
        driver.BeforeFrame(engine, kFrame);
        engine.Step(kFrame);
        const ButtonState* mouse0 = engine.Service<InputState>().Key("Mouse0", "test");
        // The flag latches: one frame with the button held is enough to fail the test, even if it
        // is released later. A null state counts as not held.
        gameSawMouse0 = gameSawMouse0 || (mouse0 != nullptr && mouse0->Held());
    }
    EXPECT_GT(driver.Tally().clicks, 10);
    EXPECT_GE(clicked.size(), 5u);
    EXPECT_FALSE(gameSawMouse0);
}

// Same style, seed and length as the test before, but with no box on the canvas, so the missing
// interface is what makes the presses reach the game.
TEST_F(ScreenFixture, PressesOffTheInterfaceAreTheGamesMouseButton) {
    InputDriver driver(InputDriver::Style::Random, 7);
    int framesHeld = 0;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        driver.BeforeFrame(engine, kFrame);
        engine.Step(kFrame);
        const ButtonState* mouse0 = engine.Service<InputState>().Key("Mouse0", "test");
        framesHeld += mouse0 != nullptr && mouse0->Held() ? 1 : 0;
    }
    EXPECT_GT(framesHeld, 0);
}

// A seed names one sequence of input: a finding can be repeated.
TEST(InputDriverTest, TheSameSeedGivesTheSameInputAndAnotherSeedOther) {
    // Each call builds its own engine and driver, so nothing but the style and seed can shape the
    // result.
    auto actions = [](InputDriver::Style style, std::uint64_t seed) {
        Engine engine;
        InputDriver driver(style, seed);
        std::vector<std::string> seen;
        for (int frame = 0; frame < 600; ++frame) {
            driver.BeforeFrame(engine, kFrame);
            engine.Step(kFrame);
            // Records changes only: actions A, A, B, A over four frames give A, B, A. How long an
            // action lasted is therefore not compared.
            if (seen.empty() || seen.back() != driver.LastAction()) seen.emplace_back(driver.LastAction());
        }
        return seen;
    };
    for (InputDriver::Style style : {InputDriver::Style::Random, InputDriver::Style::Scripted}) {
        const auto first = actions(style, 1);
        // Keeps the equality below from passing on two empty or nearly empty lists.
        EXPECT_GT(first.size(), 5u);
        EXPECT_EQ(first, actions(style, 1));
        EXPECT_NE(first, actions(style, 2));
    }
}

TEST(SoakCommandTest, AScreenWithNoWayOnIsAFindingAndAPlayableSceneIsNot) {
    TempDir dir;
    // The services test scene has neither an interface nor a hero.
    CommandResult stuck = RunVarnArgs({"--store", dir.File("a.db"), "soak", "ServicesTest", "--seconds", "3",
                                       "--stuck-seconds", "1", "--no-switch", "--frame-budget-ms", "0"});
    EXPECT_EQ(stuck.code, 1) << stuck.out << stuck.err;
    EXPECT_NE(stuck.err.find("varn soak: FINDING: the screen offered no way to move or pause"), std::string::npos)
        << stuck.err;
    EXPECT_NE(stuck.out.find("1 finding(s)"), std::string::npos) << stuck.out;

    CommandResult menu = RunVarnArgs({"--store", dir.File("b.db"), "soak", "Dorn_MainMenu", "--seconds", "5",
                                      "--frame-budget-ms", "0", "--warm-up", "1"});
    EXPECT_EQ(menu.code, 0) << menu.out << menu.err;
    // Five seconds at 60 frames each give the 300 frames. No seed was passed, so this also pins
    // the default of 1.
    EXPECT_NE(menu.out.find("soaked 'Dorn_MainMenu' for 5.0 s of game time (300 frames), seed 1"), std::string::npos)
        << menu.out;
    EXPECT_NE(menu.out.find("no finding"), std::string::npos) << menu.out;
}

// Exit code 2 keeps a mistyped scene apart from code 1, which means the soak ran and found
// something. A name made of digits is refused like other unknown names.
TEST(SoakCommandTest, AnUnknownSceneIsAUsageError) {
    for (const char* scene : {"Atlantis", "", "12345"}) {
        CommandResult result = RunVarnArgs({"soak", scene, "--seconds", "1"});
        EXPECT_EQ(result.code, 2) << scene;
        EXPECT_NE(result.err.find("no scene"), std::string::npos) << scene << ": " << result.err;
    }
}

}  // namespace
}  // namespace varn::test
