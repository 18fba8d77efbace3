/*
 * Parses the scenario commands that act as a player at the window, and the expectation on what the
 * screen shows. Each parser checks its arguments when the script is read and returns a lambda
 * holding the parsed values; the lambda runs later, gets the PlayerDevice from the context and
 * feeds it input. Whatever depends on the running game, such as the window size or where a control
 * is drawn, is therefore checked only inside the lambda. Clicks and presses leave their release
 * queued for after the next frame, while drags and looks advance frames themselves.
 */
#include <cmath>

#include "app/PlayerDevice.h"
#include "app/ScenarioCommands.h"
#include "app/ScenarioContext.h"
#include "app/ScreenCaptions.h"
#include "platform/engine/Log.h"
#include "platform/input/KeyNames.h"

namespace varn {
namespace {

// Limits for `window`, both ends included. The upper ones also cap the coordinates of mouse
// points, because the real window size is unknown while parsing.
constexpr int kLeastWidth = 320, kMostWidth = 7680;
constexpr int kLeastHeight = 240, kMostHeight = 4320;
// The longest a drag or a look may take, in seconds.
constexpr double kLongestGesture = 600.0;
// The furthest a look may move along one axis, in either direction.
constexpr int kMostPixels = 100000;
constexpr int kMostWheelSteps = 100;
// The client follows SDL's five mouse buttons.
constexpr int kMouseButtons = 5;

// The device to feed, or null with the step's error in `outcome`.
PlayerDevice* DeviceOf(ScenarioContext& context, StepOutcome& outcome) {
    // `outcome` is written only on failure, so callers return it at once when the result is null.
    std::string error;
    PlayerDevice* device = context.Device(error);
    if (device == nullptr) outcome = StepOutcome::Error(error);
    return device;
}

PlayerScreen ReadScreen(PlayerDevice& device) {
    PlayerScreen screen;
    device.ReadScreen(screen);
    return screen;
}

// The window point a player aims at for a control: its middle.
Vec2 WindowPointOf(const PlayerScreen& screen, const Rect& drawn) {
    const Vec2 centre = drawn.Center();
    // Controls are drawn with y growing upwards from the bottom, while window points grow
    // downwards from the top, hence the subtraction. In a window 600 high, a centre at (100.5,
    // 150.5) becomes (100, 449); floor gives whole pixels.
    return {std::floor(centre.x), std::floor(static_cast<float>(screen.height) - centre.y)};
}

bool InsideWindow(const PlayerScreen& screen, Vec2 point) {
    // The right and bottom edges are excluded: in a window 800 wide, x = 799 is inside and x = 800
    // is not.
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(screen.width) &&
           point.y < static_cast<float>(screen.height);
}

StepOutcome OutsideWindow(const PlayerScreen& screen, Vec2 point) {
    return StepOutcome::Error("(" + Resolved::FormatFloat(point.x) + ", " + Resolved::FormatFloat(point.y) +
                              ") is outside the " + std::to_string(screen.width) + "x" + std::to_string(screen.height) +
                              " window");
}

// Reads arguments i and i + 1 as x and y. `out` is set only when both are valid; on failure the
// line holds the message.
bool ReadPoint(ScenarioLine& line, int i, Vec2& out) {
    int x = 0, y = 0;
    if (!line.Int(i, x, 0, kMostWidth, "x") || !line.Int(i + 1, y, 0, kMostHeight, "y")) return false;
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

bool ReadGestureSeconds(ScenarioLine& line, int i, double& out) {
    if (!line.Number(i, out, "seconds")) return false;
    // Both limits are allowed. Zero seconds is a valid gesture, which the callers stretch to one
    // frame.
    if (out < 0.0 || out > kLongestGesture) {
        return line.Fail("seconds " + line.Arg(i).text + " is outside 0.." + Resolved::FormatFloat(kLongestGesture));
    }
    return true;
}

// A button pressed now and let go once the next frame has seen it.
void PressThenRelease(ScenarioContext& context, PlayerDevice& device, const std::string& key) {
    device.Key(key, true);
    // Releasing at once would let the button go before any frame ran with it down. The key is
    // captured by value because the caller's string may be gone by then; the device is captured by
    // reference and must still exist when the next frame ends.
    context.AfterNextFrame([&device, key] { device.Key(key, false); });
}

StepAction MouseMove(ScenarioLine& line, bool click) {
    Vec2 point;
    // Three arguments, since the gesture word is still argument 0 and the point starts at 1.
    if (!line.Arity(3) || !ReadPoint(line, 1, point)) return nullptr;
    return [point, click](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        const PlayerScreen screen = ReadScreen(*device);
        if (!InsideWindow(screen, point)) return OutsideWindow(screen, point);
        // The pointer moves first so that the press of a click happens at the new point.
        device->MouseMove(point);
        if (click) PressThenRelease(context, *device, "Mouse0");
        return StepOutcome::Ok();
    };
}

// The primary button pressed at `from`, the pointer moved evenly to `to` over the frames
// the seconds take (at least one), let go there.
StepAction MouseDrag(ScenarioLine& line) {
    Vec2 from, to;
    double seconds = 0.0;
    if (!line.Arity(6) || !ReadPoint(line, 1, from) || !ReadPoint(line, 3, to) || !ReadGestureSeconds(line, 5, seconds))
        return nullptr;
    return [from, to, seconds](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        const PlayerScreen screen = ReadScreen(*device);
        // Both ends are checked before any input is sent, so an error leaves neither a moved
        // pointer nor a held button.
        if (!InsideWindow(screen, from)) return OutsideWindow(screen, from);
        if (!InsideWindow(screen, to)) return OutsideWindow(screen, to);
        device->MouseMove(from);
        device->Key("Mouse0", true);
        // At least one frame, so that even a drag of 0 seconds is seen with the button down and
        // the division below is never by zero.
        const long long frames = std::max(1LL, context.FramesFor(seconds));
        for (long long i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            // Each position is worked out from the start point, so rounding does not add up. From
            // x = 100 to 201 over 4 frames the pointer visits 125, 151, 176 and 201; at the last
            // frame t is exactly 1, which lands on `to`.
            device->MouseMove({std::round(from.x + (to.x - from.x) * t), std::round(from.y + (to.y - from.y) * t)});
            context.AdvanceFrames(1);
        }
        // Let go only after the frame at the end point has run; no further frame is advanced here,
        // so the game meets the release in a later step.
        device->Key("Mouse0", false);
        return StepOutcome::Ok();
    };
}

// The secondary button held while the pointer moves by (dx, dy) pixels over the frames the
// seconds take: the client's look.
StepAction MouseLook(ScenarioLine& line) {
    // A look is relative to wherever the pointer is when the step runs. Unlike a drag, its path is
    // not checked against the window, so a long turn may carry the pointer past the edge.
    int dx = 0, dy = 0;
    double seconds = 0.0;
    if (!line.Arity(4) || !line.Int(1, dx, -kMostPixels, kMostPixels, "dx") ||
        !line.Int(2, dy, -kMostPixels, kMostPixels, "dy") || !ReadGestureSeconds(line, 3, seconds))
        return nullptr;
    return [dx, dy, seconds](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        // Read once before moving, because all the offsets below count from it.
        const Vec2 start = device->Pointer();
        device->Key("Mouse1", true);
        const long long frames = std::max(1LL, context.FramesFor(seconds));
        for (long long i = 1; i <= frames; ++i) {
            const double t = static_cast<double>(i) / static_cast<double>(frames);
            // The offset is rounded, not the sum: dx = 10 over 4 frames gives 3, 5, 8 and 10
            // pixels from the start.
            device->MouseMove(
                {start.x + static_cast<float>(std::round(dx * t)), start.y + static_cast<float>(std::round(dy * t))});
            context.AdvanceFrames(1);
        }
        device->Key("Mouse1", false);
        return StepOutcome::Ok();
    };
}

StepAction MouseWheel(ScenarioLine& line) {
    int steps = 0;
    // Steps may be negative for the other direction, and 0 is accepted.
    if (!line.Arity(2) || !line.Int(1, steps, -kMostWheelSteps, kMostWheelSteps, "wheel steps")) return nullptr;
    return [steps](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        device->Wheel(steps);
        return StepOutcome::Ok();
    };
}

// Runs while the script is parsed, so a misspelt key is reported before anything is played.
bool CheckPlayerKey(ScenarioLine& line, const std::string& name) {
    if (KeyNames::IndexOf(name) < 0) {
        return line.Fail("unknown key '" + name +
                         "' (keys are named like \"T\", \"Space\", \"LeftShift\", \"Mouse0\")");
    }
    // Narrows the mouse names KeyNames knows to the buttons the client has: Mouse4 passes, while
    // Mouse5 gives 5 >= 5 and is refused. The length test makes sure that name[5] is the last
    // character.
    if (name.size() == 6 && name.rfind("Mouse", 0) == 0 && name[5] - '0' >= kMouseButtons) {
        return line.Fail("a mouse has the buttons Mouse0 to Mouse" + std::to_string(kMouseButtons - 1) + ", not " +
                         name);
    }
    return true;
}

}  // namespace

StepAction ScenarioCommands::Window(ScenarioLine& line) {
    int width = 0, height = 0;
    if (!line.Arity(2) || !line.Int(0, width, kLeastWidth, kMostWidth, "width") ||
        !line.Int(1, height, kLeastHeight, kMostHeight, "height"))
        return nullptr;
    // Later steps read the screen anew, so they check points against the size in force when they
    // run.
    return [width, height](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        device->SetWindow(width, height);
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::Mouse(ScenarioLine& line) {
    int gesture = 0;
    // Choice yields the position of the word in this list, so the cases below must keep its order;
    // `look`, the fifth, falls to default. The word is not consumed, which is why the helpers
    // count it in their arity.
    if (!line.Choice(0, {"move", "click", "drag", "wheel", "look"}, gesture)) return nullptr;
    switch (gesture) {
        case 0:
            return MouseMove(line, false);
        case 1:
            return MouseMove(line, true);
        case 2:
            return MouseDrag(line);
        case 3:
            return MouseWheel(line);
        default:
            return MouseLook(line);
    }
}

StepAction ScenarioCommands::TapCaption(ScenarioLine& line) {
    std::string caption;
    if (!line.Arity(1) || !line.Text(0, caption)) return nullptr;
    // Tests the caption as ScreenCaptions reduces it, so one that has characters but nothing left
    // after that is refused too.
    if (ScreenCaptions::Plain(caption).empty()) {
        line.Fail("a caption to tap cannot be empty");
        return nullptr;
    }
    return [caption](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        const PlayerScreen screen = ReadScreen(*device);
        // Looked up when the step runs, because the control may only appear after earlier steps. A
        // failed lookup passes on the matcher's own message.
        const ScreenCaptions::Match match = ScreenCaptions::Find(screen, caption);
        if (match.control == nullptr) return StepOutcome::Error(match.error);
        // A greyed-out control ends the step with an error instead of sending a press that would
        // have no effect.
        if (!match.control->usable) {
            return StepOutcome::Error(ScenarioLexer::Quote(caption) + " is greyed out: a press does nothing");
        }
        // The client's own panels are pressed by caption, not through the pointer, so no window
        // point is worked out for them. The caption passed is the control's, not the script's
        // text.
        if (match.control->clientPanel) {
            device->PressClientPanel(match.control->caption);
            return StepOutcome::Ok();
        }
        const Vec2 at = WindowPointOf(screen, match.control->drawn);
        // Where it landed, for a script's author reading the log (`varn scenario --log`).
        Log::Info("player: tap " + ScenarioLexer::Quote(caption) + " at (" + Resolved::FormatFloat(at.x) + ", " +
                  Resolved::FormatFloat(at.y) + ")");
        device->MouseMove(at);
        PressThenRelease(context, *device, "Mouse0");
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::PlayerKey(ScenarioLine& line) {
    int mode = 0;
    std::string name;
    if (!line.Arity(2) || !line.Choice(0, {"press", "down", "up"}, mode) || !line.Key(1, name) ||
        !CheckPlayerKey(line, name))
        return nullptr;
    return [mode, name](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        // Mode 0 is press, 1 is down and 2 is up. A key put down stays down until some later step
        // releases it.
        if (mode == 0) {
            PressThenRelease(context, *device, name);
        } else {
            device->Key(name, mode == 1);
        }
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::PlayerTouch(ScenarioLine& line) {
    int mode = 0;
    std::string name;
    if (!line.Arity(2) || !line.Choice(0, {"press", "down", "up"}, mode) || !line.Key(1, name)) return nullptr;
    return [mode, name](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        // Handled before the screen is searched, so lifting the finger works even when the named
        // control is no longer shown. The name must still be present on the line.
        if (mode == 2) {
            // The finger leaves the screen where it is.
            device->Finger(device->Pointer(), false);
            return StepOutcome::Ok();
        }
        const PlayerScreen screen = ReadScreen(*device);
        const ScreenCaptions::Match match = ScreenCaptions::FindTouch(screen, name);
        if (match.control == nullptr) return StepOutcome::Error(match.error);
        if (!match.control->usable) return StepOutcome::Error("touch control '" + name + "' is greyed out");
        const Vec2 at = WindowPointOf(screen, match.control->drawn);
        device->Finger(at, true);
        // Only press queues a release, at the same point where the finger went down; down leaves
        // the finger on the screen for a later up.
        if (mode == 0) context.AfterNextFrame([device, at] { device->Finger(at, false); });
        return StepOutcome::Ok();
    };
}

StepAction ScenarioCommands::ExpectScreen(ScenarioLine& line) {
    int mode = 0;
    std::string text;
    if (!line.Arity(2) || !line.Choice(0, {"contains", "lacks"}, mode) || !line.Text(1, text)) return nullptr;
    // Both forms share one comparison: the step passes when what the screen shows agrees with
    // `wanted`.
    const bool wanted = mode == 0;
    return [wanted, text](ScenarioContext& context) {
        StepOutcome outcome;
        PlayerDevice* device = DeviceOf(context, outcome);
        if (device == nullptr) return outcome;
        const PlayerScreen screen = ReadScreen(*device);
        const bool shown = ScreenCaptions::Shows(screen, text);
        if (shown == wanted) return StepOutcome::Ok();
        // Reached only when `lacks` was asked for and the text is there. Failed marks an
        // expectation that did not hold, while Error above marks a step that could not run.
        if (shown) return StepOutcome::Failed("found it on the screen");
        // From here on `contains` has missed, so the message lists the controls and texts that
        // were on the screen to show what could have matched.
        std::string texts;
        for (const std::string& each : screen.texts) texts += (texts.empty() ? "" : ", ") + ScenarioLexer::Quote(each);
        return StepOutcome::Failed("found controls " + ScreenCaptions::Listing(screen) +
                                   "; texts: " + (texts.empty() ? std::string("none") : texts));
    };
}

}  // namespace varn
