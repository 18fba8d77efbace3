/*
 * Checks how keys, mouse buttons, touch buttons and axes fed to an engine's InputState come out of
 * the static Input and TouchButtons calls. Feeding does not change what is read straight away: the
 * next engine step takes it over, and the readings then hold until the step after. Most tests
 * therefore feed, run a frame and read, in that order. The button tests run one table of scripts
 * over several kinds of button, and the rest cover names, role buttons, axes, the mouse position
 * and two engines alive at once.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/Probe.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "platform/input/TouchButtons.h"

namespace varn::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class InputTest : public ::testing::Test {
protected:
    // The log is cleared after the service is fetched, so a test that expects an empty log sees
    // just the lines its own calls add.
    InputTest() : input(engine.Service<InputState>()) { Log::Clear(); }

    void Frame() { engine.Step(kFrame); }

    // Must stay declared before input: members are initialised in declaration order, and the
    // reference is taken from this engine.
    Engine engine;
    InputState& input;
};

// ---------------------------------------------------------------- pressed, held, released

// One way of feeding and reading a button: a key, a mouse button, a touch button.
struct Channel {
    const char* name;
    // The state to feed is passed in, while the readers below take nothing because the static
    // calls find the engine's input themselves.
    std::function<void(InputState&, bool)> feed;
    std::function<bool()> held, down, up;
};

// Built once on the first call and shared by later ones. The lambdas capture nothing, so the table
// does not hold on to the InputState of a finished test. The mouse readers join two calls with &&,
// so a reading is true when the button number and the key name "Mouse0" both say so.
const std::vector<Channel>& Channels() {
    static const std::vector<Channel> channels = {
        {"key Space", [](InputState& s, bool d) { s.SetKey("Space", d); }, [] { return Input::GetKey("Space"); },
         [] { return Input::GetKeyDown("Space"); }, [] { return Input::GetKeyUp("Space"); }},
        {"mouse button 0", [](InputState& s, bool d) { s.SetMouseButton(0, d); },
         [] { return Input::GetMouseButton(0) && Input::GetKey("Mouse0"); },
         [] { return Input::GetMouseButtonDown(0) && Input::GetKeyDown("Mouse0"); },
         [] { return Input::GetMouseButtonUp(0) && Input::GetKeyUp("Mouse0"); }},
        {"touch button X", [](InputState& s, bool d) { s.SetTouchButton("X", d); },
         [] { return TouchButtons::Get("X"); }, [] { return TouchButtons::GetDown("X"); },
         [] { return TouchButtons::GetUp("X"); }},
    };
    return channels;
}

// Each step: what is fed before the frame ('D' down, 'U' up, in order) and what the frame
// reads: "HDU" with '-' for false.
struct Step {
    const char* feed;
    const char* reads;
};

// The steps run one after another on the same button, so each reading depends on the steps before
// it.
struct Script {
    const char* name;
    std::vector<Step> steps;
};

// A frame shows at most one change of a button, so a quick tap is not lost. "DU" reads "HD-" and
// the release waits for the next frame, "--U". With longer runs the first change shows, then the
// final state: "DUDU" gives "HD-" and "--U", while "DUD" gives "HD-" and "H--", because the button
// ends down and the release in between is not seen.
const std::vector<Script> kScripts = {
    {"press, hold, release", {{"D", "HD-"}, {"", "H--"}, {"", "H--"}, {"U", "--U"}, {"", "---"}}},
    {"tap between two frames", {{"DU", "HD-"}, {"", "--U"}, {"", "---"}}},
    {"release and press again between two frames", {{"D", "HD-"}, {"UD", "--U"}, {"", "HD-"}, {"", "H--"}}},
    {"feeding the same state again changes nothing", {{"D", "HD-"}, {"D", "H--"}, {"U", "--U"}, {"U", "---"}}},
    {"three changes keep the last state", {{"DUD", "HD-"}, {"", "H--"}}},
    {"four changes between frames end released", {{"DUDU", "HD-"}, {"", "--U"}, {"", "---"}}},
};

std::string Reads(const Channel& channel) {
    return std::string(channel.held() ? "H" : "-") + (channel.down() ? "D" : "-") + (channel.up() ? "U" : "-");
}

TEST_F(InputTest, EveryButtonKindShowsPressesAndReleasesOnceEachFrame) {
    for (const Channel& channel : Channels()) {
        for (const Script& script : kScripts) {
            // Some scripts end with the button held. The first frame after the release still
            // reports it as going up, and the second clears that, so the next script starts from
            // "---".
            input.ReleaseAll();
            Frame();
            Frame();
            for (std::size_t i = 0; i < script.steps.size(); ++i) {
                // Feeds every letter before the single frame below; an empty string feeds nothing.
                for (const char* c = script.steps[i].feed; *c != '\0'; ++c) channel.feed(input, *c == 'D');
                Frame();
                EXPECT_EQ(Reads(channel), script.steps[i].reads)
                    << channel.name << ", " << script.name << ", frame " << i;
            }
        }
    }
}

TEST_F(InputTest, WhatIsFedDuringAFrameShowsFromTheNextFrame) {
    std::vector<std::string> seen;
    Probe& probe = engine.CreateObject("reader").AddComponent<Probe>();
    probe.quietFrames = true;
    // Reads first and feeds afterwards, in the first update alone. That update sees "-", the
    // second "down+held" and the third "-+held", so objects updated in the same frame agree on the
    // input whatever their order.
    probe.onUpdate = [&](Probe&) {
        seen.push_back(std::string(Input::GetKeyDown("T") ? "down" : "-") + (Input::GetKey("T") ? "+held" : ""));
        if (seen.size() == 1) input.SetKey("T", true);
    };
    Frame();
    Frame();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"-", "down+held", "-+held"}));
}

TEST_F(InputTest, NothingReadsPressedBeforeTheFirstFrame) {
    // Fed before any step, so there is no earlier frame to read from. The feeds are kept, not
    // dropped, and show as fresh presses once the first frame runs.
    input.SetKey("Space", true);
    input.SetTouchButton("Jump", true);
    EXPECT_FALSE(Input::GetKey("Space"));
    EXPECT_FALSE(TouchButtons::Get("Jump"));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(TouchButtons::GetDown("Jump"));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingAtTheNextFrame) {
    input.SetKey("W", true);
    input.SetMouseButton(1, true);
    input.SetTouchButton("Fire", true);
    input.SetAxis("Mouse X", 3.0f);
    Frame();
    // Goes through the same path as an ordinary release, so code waiting for a key, mouse or touch
    // button to go up still gets its signal. The axis falls back to 0 in the same frame.
    input.ReleaseAll();
    EXPECT_TRUE(Input::GetKey("W")) << "the release waits for the next frame";
    Frame();
    EXPECT_TRUE(Input::GetKeyUp("W"));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_TRUE(TouchButtons::GetUp("Fire"));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_FALSE(Input::AnyKey());
}

// ---------------------------------------------------------------- names

TEST_F(InputTest, UnknownNamesAreReportedOnceAndReadAsReleased) {
    // Three reads through two functions leave one log line, so the report is made once per name
    // and not per call or per function. It carries the name of the function that met the unknown
    // key first.
    EXPECT_FALSE(Input::GetKey("Spce"));
    EXPECT_FALSE(Input::GetKeyDown("Spce"));
    EXPECT_FALSE(Input::GetKey("Spce"));
    EXPECT_EQ(Log::Count("'Spce' is not a known key name"), 1u);
    EXPECT_TRUE(Log::Contains("Input.GetKey: 'Spce'"));

    EXPECT_FALSE(Input::GetButton("Jmp"));
    EXPECT_FALSE(Input::GetButton("Jmp"));
    EXPECT_EQ(Log::Count("Input.GetButton: 'Jmp' is not a known button"), 1u);

    // Feeding an unknown name returns false as well as logging, so the feeder can tell that
    // nothing was taken.
    EXPECT_FALSE(input.SetKey("space", true)) << "names are case-sensitive";
    EXPECT_TRUE(Log::Contains("InputState.SetKey: 'space' is not a key name"));
    // 7 is the first number past the valid range.
    EXPECT_FALSE(input.SetMouseButton(7, true));
    EXPECT_TRUE(Log::Contains("mouse button 7 is outside 0..6"));
}

// An empty name means that no key is bound, which is not a spelling mistake, so it must add
// nothing to the log.
TEST_F(InputTest, EmptyNamesOfUnusedBindingsReadAsReleasedWithoutComplaint) {
    EXPECT_FALSE(Input::GetKey(""));
    EXPECT_FALSE(Input::GetButtonDown(""));
    EXPECT_EQ(Input::GetAxis(""), 0.0f);
    EXPECT_FALSE(TouchButtons::Get(""));
    EXPECT_TRUE(Log::Lines().empty());
}

TEST_F(InputTest, RoleButtonsReadAnyOfTheirKeys) {
    struct Case {
        const char* key;
        const char* role;
    };
    const Case cases[] = {{"Space", "Jump"},         {"Mouse0", "Fire1"},    {"LeftControl", "Fire1"},
                          {"Mouse1", "Fire2"},       {"LeftShift", "Fire3"}, {"Return", "Submit"},
                          {"KeypadEnter", "Submit"}, {"Escape", "Cancel"}};
    for (const Case& c : cases) {
        input.SetKey(c.key, true);
        Frame();
        EXPECT_TRUE(Input::GetButtonDown(c.role)) << c.key;
        EXPECT_TRUE(Input::GetButton(c.role)) << c.key;
        // The release matters for roles with two keys: were Mouse0 still down, Fire1 would stay
        // held after LeftControl is let go, and the last check of that case would fail.
        input.SetKey(c.key, false);
        Frame();
        EXPECT_TRUE(Input::GetButtonUp(c.role)) << c.key;
        EXPECT_FALSE(Input::GetButton(c.role)) << c.key;
    }
    // A key must not leak into a role it does not belong to.
    input.SetKey("Space", true);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

// ---------------------------------------------------------------- axes and mouse

TEST_F(InputTest, AxesCombineFedValuesAndMovementKeys) {
    struct Case {
        const char* axis;
        float fed;
        std::vector<const char*> keys;
        float expected;
    };
    // For Horizontal and Vertical the result is the fed value plus 1 or minus 1 for the keys of
    // each direction, clamped to -1..1 after adding: 0.5 + 1 = 1.5 reads as 1, and 0.25 - 1 reads
    // as -0.75. Opposite keys cancel. The mouse axes ignore the movement keys, so W leaves Mouse Y
    // at -12.
    const std::vector<Case> cases = {
        {"Horizontal", 0.5f, {}, 0.5f},
        {"Horizontal", 0.0f, {"D"}, 1.0f},
        {"Horizontal", 0.0f, {"LeftArrow"}, -1.0f},
        {"Horizontal", 0.5f, {"RightArrow"}, 1.0f},  // clamped
        {"Horizontal", 0.0f, {"A", "D"}, 0.0f},
        {"Horizontal", -3.0f, {}, -1.0f},
        {"Vertical", 0.0f, {"W"}, 1.0f},
        {"Vertical", 0.25f, {"DownArrow"}, -0.75f},
        {"Mouse X", 7.5f, {}, 7.5f},  // movement is not clamped
        {"Mouse Y", -12.0f, {"W"}, -12.0f},
        {"Mouse ScrollWheel", 0.1f, {}, 0.1f},
    };
    for (const Case& c : cases) {
        // Clears the case before without a frame in between. Neighbouring cases share no key; a
        // shared one would be released and pressed in the same gap and, as in the scripts above,
        // read as released for this frame.
        input.ReleaseAll();
        input.SetAxis(c.axis, c.fed);
        for (const char* key : c.keys) input.SetKey(key, true);
        Frame();
        EXPECT_FLOAT_EQ(Input::GetAxis(c.axis), c.expected) << c.axis << " fed " << c.fed;
        // Both calls must agree, so GetAxis adds no smoothing over time.
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.expected) << c.axis << " fed " << c.fed;
    }
}

// The on-screen stick feeds its own source, so a game pad fed every frame (0 when it rests)
// leaves what a finger holds alone; the sum is clamped like the keys' and let go on focus loss.
TEST_F(InputTest, TouchAxesAddToFedValuesAndKeysAndOutliveAFeedOfZero) {
    // The touch value is held apart from the fed one, so the feed of 0 on the next line does not
    // wipe it out.
    input.SetTouchAxis("Vertical", 0.6f);
    input.SetAxis("Vertical", 0.0f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.6f);
    input.SetAxis("Vertical", 0.3f);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.9f);
    // 0.6 + 0.3 + 1 = 1.9, which is clamped to 1.
    input.SetKey("W", true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f) << "clamped";
    // With W up, the feed at 0 and S down, 0.6 + 0 - 1 = -0.4: the touch value is still there
    // although it was fed just once, several frames ago.
    input.SetKey("W", false);
    input.SetAxis("Vertical", 0.0f);
    input.SetKey("S", true);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.4f);
    input.ReleaseAll();
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(input.SetTouchAxis("Throttle", 1.0f));
    EXPECT_TRUE(Log::Contains("InputState.SetTouchAxis: no axis is named 'Throttle'"));
}

// Running a frame does not reset an axis, not even one for mouse movement, so whoever feeds it has
// to feed 0 when the movement stops.
TEST_F(InputTest, AFedAxisKeepsItsValueUntilFedAgain) {
    input.SetAxis("Mouse X", 2.0f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f) << "seen from the next frame";
    Frame();
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    input.SetAxis("Mouse X", 0.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, UnknownAxesAreReportedAndDefinedOnesWork) {
    EXPECT_FALSE(input.SetAxis("Throttle", 0.5f));
    EXPECT_TRUE(Log::Contains("InputState.SetAxis: no axis is named 'Throttle'"));
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Throttle"), 0.0f);
    EXPECT_EQ(Log::Count("Input.GetAxis: 'Throttle' is not a known axis"), 1u);

    // A name that was refused above can be fed once it is defined; defining it a second time
    // returns false. The fed 4 then reads as 1.
    EXPECT_TRUE(input.DefineAxis("Throttle", true));
    EXPECT_FALSE(input.DefineAxis("Throttle", false));
    input.SetAxis("Throttle", 4.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Throttle"), 1.0f);

    // A NaN would spread through any sum it enters, so the axis has to read 0 and the log has to
    // name it.
    input.SetAxis("Horizontal", std::nanf(""));
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(Log::Contains("value of 'Horizontal' is not a finite number"));
}

// The position follows the same rule as the buttons and is zero until a frame has run.
TEST_F(InputTest, MousePositionIsSeenFromTheNextFrame) {
    input.SetMousePosition({100, 50});
    EXPECT_EQ(Input::MousePosition(), Vec2::Zero());
    Frame();
    EXPECT_EQ(Input::MousePosition(), Vec2(100, 50));
}

TEST_F(InputTest, EachEngineHasItsOwnInput) {
    input.SetKey("Space", true);
    Frame();
    {
        // While this second engine lives, the static calls read its input, where Space was not
        // pressed. The inner block destroys it before the last check, which needs the calls to go
        // back to the first engine and find its key still held.
        Engine other;
        other.Step(kFrame);
        EXPECT_FALSE(Input::GetKey("Space"));
    }
    EXPECT_TRUE(Input::GetKey("Space"));
}

}  // namespace
}  // namespace varn::test
